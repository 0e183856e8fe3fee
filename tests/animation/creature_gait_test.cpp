// The creatures of the gameplay scene, their bodies and clips as the content
// generator wrote them, walked along the floor: their gaits move their legs.
#include <algorithm>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/animation/animation.h"
#include "tests/animation/animation_test_fixture.h"

namespace {
using nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;

const json* Child(const json& objects, const std::string& name) {
    for (const json& object : objects)
        if (object.value("name", "") == name) return &object;
    return nullptr;
}

// The object at `path` of the scene file, with only its clips and its
// children's places: the game's own components would chase and lead.
json Creature(const json& scene, const std::string& path) {
    const json* at = nullptr;
    const json* objects = &scene["objects"];
    for (size_t from = 1; objects && from < path.size();) {
        size_t end = std::min(path.find('/', from), path.size());
        at = Child(*objects, path.substr(from, end - from));
        objects = at && at->contains("children") ? &(*at)["children"] : nullptr;
        from = end + 1;
    }
    if (!at) return json();
    json creature = *at;
    creature["active"] = true;
    creature["position"] = {0, 0, 0};
    json clips = json::array();
    for (const json& component : creature["components"])
        if (component["type"] == "Animation") clips.push_back(component);
    creature["components"] = clips;
    return creature;
}

class CreatureGaitTest : public AnimationTest {
protected:
    static const json& Scene() {
        static const json scene = json::parse(std::ifstream(testing_support::ContentDir() / "scenes/GamePlay.json"));
        return scene;
    }
    engine::Animation& Open(const std::string& path) {
        json creature = Creature(Scene(), path);
        EXPECT_FALSE(creature.is_null()) << path;
        creature["name"] = "Creature";
        OpenJson(json{{"objects", json::array({creature})}});
        return *Object("/Creature")->GetComponent<engine::Animation>();
    }
    float Swing(const std::string& leg) {
        engine::GameObject* part = Object("/Creature/" + leg);
        return part ? glm::degrees(glm::angle(part->transform().localRotation)) : -1.0f;
    }
    // The widest and narrowest swing of `leg` over `seconds` going at `speed`.
    std::pair<float, float> Travel(const std::string& leg, float speed, float seconds) {
        float low = 360.0f, high = -360.0f;
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) {
            Object("/Creature")->transform().localPosition.z += speed * kFrame;
            engine->Step(kFrame);
            low = std::min(low, Swing(leg));
            high = std::max(high, Swing(leg));
        }
        return {low, high};
    }
};

TEST_F(CreatureGaitTest, EachGaitSwingsTheLegsAtItsSpeedAndHoldsThemStill) {
    const struct {
        const char *path, *clip, *leg;
    } creatures[] = {{"/Level1/Dog", "Walk", "LegFrontLeft"},
                     {"/EnemyTemplates/EnemyBug", "Run", "Body/LegLeft1"},
                     {"/EnemyTemplates/EnemyEvil", "Run", "Body/LegLeft"}};
    for (const auto& c : creatures) {
        SCOPED_TRACE(c.path);
        engine::Animation& clips = Open(c.path);
        ASSERT_TRUE(clips.Play(c.clip));
        const engine::AnimationClip& gait =
            *std::find_if(clips.clips.begin(), clips.clips.end(), [&](auto& clip) { return clip.name == c.clip; });
        ASSERT_GT(gait.groundSpeed, 0.0f) << "its pace follows its speed";
        ASSERT_NE(Swing(c.leg), -1.0f) << "no " << c.leg;

        Travel(c.leg, gait.groundSpeed, 0.5f);  // into its stride
        auto [low, high] = Travel(c.leg, gait.groundSpeed, gait.duration);
        EXPECT_GT(high - low, 15.0f) << "the leg swings over a round";

        Travel(c.leg, 0.0f, 0.5f);  // coming to a stop
        auto [stillLow, stillHigh] = Travel(c.leg, 0.0f, 1.0f);
        EXPECT_LT(stillHigh - stillLow, 0.5f) << "standing, it does not tread the air";
    }
}

// A bug's eight legs patter: its round is far shorter than the dog's trot.
TEST_F(CreatureGaitTest, TheBugRunsItsLegsFasterThanTheDogWalks) {
    auto duration = [&](const char* path, const char* name) {
        for (const auto& clip : Open(path).clips)
            if (clip.name == name) return clip.duration;
        return 0.0f;
    };
    const float dog = duration("/Level1/Dog", "Walk"), bug = duration("/EnemyTemplates/EnemyBug", "Run");
    EXPECT_GT(bug, 0.0f);
    EXPECT_LT(bug, 0.7f * dog);
}

}  // namespace
