#include "inventory/object_spawner.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace {
std::string EntryName(int houseIndex, int entryIndex) {
    return "house[" + std::to_string(houseIndex) + "].objectData[" + std::to_string(entryIndex) + "]";
}

// Size along the object's own axes, whatever its parents.
glm::vec3 WorldScale(const engine::Transform& transform) {
    const glm::mat4 m = transform.localToWorldMatrix();
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

// The object takes the marker's spot and follows it from then on, keeping its
// world rotation and size: a marker's own scale must not resize what stands on it.
void PlaceOn(engine::GameObject& object, engine::GameObject& marker) {
    const glm::vec3 size = WorldScale(object.transform());
    object.transform().SetPosition(marker.transform().position());
    object.SetParent(&marker, true);
    const glm::vec3 sizeOnMarker = WorldScale(object.transform());
    for (int axis = 0; axis < 3; ++axis) {
        if (sizeOnMarker[axis] > 0.0f) {
            object.transform().localScale[axis] *= size[axis] / sizeOnMarker[axis];
        } else if (size[axis] > 0.0f) {
            engine::Log::Error("ObjectSpawner: marker \"" + marker.name + "\" has no size, so \"" + object.name +
                               "\" cannot keep its scale on it");
            return;
        }
    }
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

// An entry without its object or its marker neither moves nor takes an object,
// so it is left out of the draw altogether.
std::vector<int> ObjectSpawner::CompleteEntries(int houseIndex) const {
    std::vector<int> complete;
    for (int i = 0; i < int(house[houseIndex].objectData.size()); ++i)
        if (EntryComplete(houseIndex, i)) complete.push_back(i);
    return complete;
}

// Each marker takes its object's authored spot and becomes its sibling, so
// moving the object later leaves the marker where it was.
void ObjectSpawner::SetUpMarkers() {
    for (int h = 0; h < int(house.size()); ++h) {
        for (int i : CompleteEntries(h)) {
            ObjectData& entry = house[h].objectData[i];
            entry.objPosition->transform().SetPosition(entry.obj->transform().position());
            entry.objPosition->SetParent(entry.obj->parent(), true);
        }
    }
}

void ObjectSpawner::RandomizeObjPos() {
    for (int h = 0; h < int(house.size()); ++h) {
        const auto& entries = house[h].objectData;
        const std::vector<int> dealt = CompleteEntries(h);
        const std::vector<int> order = DrawDistinct(int(dealt.size()), int(dealt.size()));
        for (int i = 0; i < int(dealt.size()); ++i)
            PlaceOn(*entries[dealt[i]].obj, *entries[dealt[order[i]]].objPosition);
    }
}

std::vector<int> ObjectSpawner::GetRandomNumbers(int houseIndex, int objectLength) {
    if (houseIndex < 0 || houseIndex >= int(house.size())) {
        engine::Log::Error("ObjectSpawner: GetRandomNumbers has no group " + std::to_string(houseIndex) + " (" +
                           std::to_string(house.size()) + " groups)");
        return {};
    }
    const int groupSize = int(house[houseIndex].objectData.size());
    if (objectLength > groupSize) {
        // More distinct indexes than the group holds can never be drawn.
        engine::Log::Error("ObjectSpawner: GetRandomNumbers asked for " + std::to_string(objectLength) +
                           " indexes of group " + std::to_string(houseIndex) + ", which has only " +
                           std::to_string(groupSize) + "; drawing " + std::to_string(groupSize));
        objectLength = groupSize;
    }
    return DrawDistinct(groupSize, objectLength);
}

// count distinct whole numbers below range, each drawn again until it is new;
// count must not exceed range.
std::vector<int> ObjectSpawner::DrawDistinct(int range, int count) {
    std::vector<int> numbers;
    for (int n = 0; n < count; ++n) {
        int drawn = engine::Random::Range(0, range);
        while (std::find(numbers.begin(), numbers.end(), drawn) != numbers.end())
            drawn = engine::Random::Range(0, range);
        numbers.push_back(drawn);
    }
    return numbers;
}
