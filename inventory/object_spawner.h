#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

// One object that changes places, and the marker of its authored spot.
struct ObjectData {
    engine::GameObject* obj = nullptr;
    engine::GameObject* objPosition = nullptr;

    void Reflect(engine::Fields& f) {
        f("obj", obj);
        f("objPosition", objPosition);
    }
};

// The objects of one group (as a rule, one house); they trade places only
// among themselves.
struct HouseObjects {
    std::vector<ObjectData> objectData;

    void Reflect(engine::Fields& f) { f("objectData", objectData); }
};

// Deals each group's objects over that group's authored spots at random when
// the scene starts, so a house is not the same on every play.
class ObjectSpawner : public engine::Component {
    HF_COMPONENT(ObjectSpawner)
public:
    std::vector<HouseObjects> house;

    void Start() override;
    void RandomizeObjPos();
    // objectLength distinct entry indexes of group houseIndex, in random order.
    std::vector<int> GetRandomNumbers(int houseIndex, int objectLength);

    void Reflect(engine::Fields& f) override { f("house", house); }
    static void RegisterOperations(engine::OperationRegistrar<ObjectSpawner>& r) {
        r("RandomizeObjPos", &ObjectSpawner::RandomizeObjPos);
    }

private:
    void SetUpMarkers();
    bool EntryComplete(int houseIndex, int entryIndex) const;
    std::vector<int> CompleteEntries(int houseIndex) const;
    static std::vector<int> DrawDistinct(int range, int count);
};
