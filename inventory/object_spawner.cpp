#include "inventory/object_spawner.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace {
std::string EntryName(int houseIndex, int entryIndex) {
    return "house[" + std::to_string(houseIndex) + "].objectData[" + std::to_string(entryIndex) + "]";
}
}  // namespace

void ObjectSpawner::Start() {
    SetUpMarkers();
    RandomizeObjPos();
}

bool ObjectSpawner::EntryComplete(int houseIndex, int entryIndex) const {
    const ObjectData& entry = house[houseIndex].objectData[entryIndex];
    if (entry.obj && entry.objPosition) return true;
    engine::Log::Error("ObjectSpawner: " + EntryName(houseIndex, entryIndex) + " has no " +
                       (entry.obj ? "objPosition" : "obj") + " assigned in the inspector !");
    return false;
}

// Each marker takes its object's authored spot and becomes its sibling, so
// moving the object later leaves the marker where it was.
void ObjectSpawner::SetUpMarkers() {
    for (int h = 0; h < int(house.size()); ++h) {
        for (int i = 0; i < int(house[h].objectData.size()); ++i) {
            if (!EntryComplete(h, i)) continue;
            ObjectData& entry = house[h].objectData[i];
            entry.objPosition->transform().SetPosition(entry.obj->transform().position());
            entry.objPosition->SetParent(entry.obj->parent(), true);
        }
    }
}

void ObjectSpawner::RandomizeObjPos() {
    for (int h = 0; h < int(house.size()); ++h) {
        auto& entries = house[h].objectData;
        std::vector<int> order = GetRandomNumbers(h, int(entries.size()));
        for (int i = 0; i < int(order.size()); ++i) {
            if (!EntryComplete(h, i) || !EntryComplete(h, order[i])) continue;
            engine::GameObject& object = *entries[i].obj;
            engine::GameObject& marker = *entries[order[i]].objPosition;
            object.transform().SetPosition(marker.transform().position());
            object.SetParent(&marker, true);
        }
    }
}

std::vector<int> ObjectSpawner::GetRandomNumbers(int houseIndex, int objectLength) {
    std::vector<int> numbers;
    if (houseIndex < 0 || houseIndex >= int(house.size())) {
        engine::Log::Error("ObjectSpawner: GetRandomNumbers has no group " + std::to_string(houseIndex) + " (" +
                           std::to_string(house.size()) + " groups)");
        return numbers;
    }
    const int groupSize = int(house[houseIndex].objectData.size());
    if (objectLength > groupSize) {
        // More distinct indexes than the group holds can never be drawn.
        engine::Log::Error("ObjectSpawner: GetRandomNumbers asked for " + std::to_string(objectLength) +
                           " indexes of group " + std::to_string(houseIndex) + ", which has only " +
                           std::to_string(groupSize) + "; drawing " + std::to_string(groupSize));
        objectLength = groupSize;
    }
    for (int n = 0; n < objectLength; ++n) {
        int drawn = engine::Random::Range(0, groupSize);
        while (std::find(numbers.begin(), numbers.end(), drawn) != numbers.end())
            drawn = engine::Random::Range(0, groupSize);
        numbers.push_back(drawn);
    }
    return numbers;
}
