#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "persistence/save_data.h"
#include "tests/interaction/gameplay_scene_fixture.h"

// The houses as a new player plays them: walked, looked at and tapped
// through the real gameplay scene.
namespace {
using engine::GameObject;
using interact_test::HousePlayTest;

constexpr float kInnerWallFace = 6.05f;  // an outer wall's inner face, across the house from its middle

const char* const kTutorial = R"(
    {"at": 0.5, "tap": "/Level1/TutorialCanvas/Step1/Done"}, {"wait": 3.2},
    {"tap": "/Level1/TutorialCanvas/Step2/Done"}, {"wait": 3.2},
    {"tap": "/Level1/TutorialCanvas/Step3/Done"}, {"wait": 3.2},
    {"expect": {"path": "/Canvas/InstructionText", "text": "Search the rooms for a part of the letter."}})";

class HousePlay : public HousePlayTest {
protected:
    std::string Label(const std::string& path) { return Object(path)->GetComponent<engine::Text>()->text; }
    std::string Popup() { return Label("/Canvas/MessagePopup"); }
    bool Shown(const std::string& path) { return Object(path)->activeInHierarchy(); }
    glm::vec2 Centre(const std::string& widget) {
        auto rect = engine::LayoutRect(*Object(widget), engine->GetSystem<engine::EventSystem>().screenSize);
        EXPECT_TRUE(rect) << widget;
        return rect ? (rect->min + rect->max) * 0.5f : glm::vec2(0);
    }
    // House 1 past its tutorial, in front of the letter part with Use offered.
    void FaceTheFirstLetter() {
        Play(1);
        ASSERT_TRUE(Run(std::string("[") + kTutorial + R"(,
            {"walkTo": "Letter"}, {"lookAt": "Letter"}, {"wait": 0.1},
            {"expect": {"path": "/Canvas/Hud/ActionButton", "active": true}}])"));
    }
    // What the save file holds of the letter parts.
    static SaveData Saved() {
        SaveLoad::Flush();
        SaveLoad::ReloadProgress();
        return SaveData::Instance();
    }
};

// Facing an outer wall, plain or with a window, and dropping the house's key
// leaves it inside, where the player walks to it and takes it again.
TEST_F(HousePlay, AKeyDroppedFacingAnOuterWallStaysInsideAndIsTakenAgain) {
    struct Case {
        const char* where;
        float side;  // -1 the west wall, 1 the east
        float z;     // along it, from the house's middle
    };
    for (Case c : {Case{"plain wall", -1.0f, -3.5f}, Case{"window", 1.0f, -4.5f}}) {
        SCOPED_TRACE(c.where);
        Play(2);
        ASSERT_TRUE(Run(R"([{"walkTo": "/Level2/Hall/OriginalKey"}, {"lookAt": "/Level2/Hall/OriginalKey"},
            {"wait": 0.1}, {"tap": "/Canvas/Hud/PickButton"}, {"wait": 0.2},
            {"expect": {"path": "/Canvas/Hud/ObjectName", "text": "Key"}}])"));
        GameObject* key = interact().Hand;
        ASSERT_TRUE(key && key->name == "OriginalKey");

        const engine::Transform& house = Object("/Level2")->transform();
        // Up against the wall, as a walk into it ends.
        Player()->transform().SetPosition(house.TransformPoint({c.side * (kInnerWallFace - 0.45f), 0.0f, c.z}));
        Player()->transform().SetEulerAngles({0, c.side * 90.0f, 0});
        interact().cam->transform().localRotation = glm::quat(1, 0, 0, 0);
        ASSERT_TRUE(Run(R"([{"wait": 0.2}])"));
        ASSERT_GT(c.side * house.InverseTransformPoint(Player()->transform().position()).x, kInnerWallFace - 0.6f)
            << "close enough that the drop point lies beyond the wall";
        ASSERT_TRUE(Run(R"([{"tap": "/Canvas/Hud/DropButton"}, {"wait": 1.5}])"));

        ASSERT_TRUE(key->activeInHierarchy());
        const glm::vec3 local = house.InverseTransformPoint(key->transform().position());
        EXPECT_LT(c.side * local.x, kInnerWallFace) << "inside the house";
        EXPECT_GT(local.y, -0.05f) << "on the floor, not under it";
        ASSERT_TRUE(Run(R"([{"walkTo": "OriginalKey"}, {"lookAt": "OriginalKey"},
            {"wait": 0.1}, {"tap": "/Canvas/Hud/PickButton"}, {"wait": 0.2},
            {"expect": {"path": "/Canvas/Hud/ObjectName", "text": "Key"}}])"))
            << "walked to and taken again";
    }
}

// The shovel, the body and the photo in any order: the grave and its lid are
// still offered, and no message asks for a step already done.
TEST_F(HousePlay, TheCemeteryIsFinishedWhateverOrderItsThingsAreTakenIn) {
    struct Pickup {
        const char* path;
        const char* message;  // "" when none; the body's depends on the shovel
    };
    const std::array<Pickup, 3> pickups = {
        {{"Shovel", "Shovel picked. Go to the cemetry for the burial"}, {"PurifiedBody71", ""}, {"Photo", ""}}};
    std::array<int, 3> order = {0, 1, 2};
    do {
        SCOPED_TRACE(std::string(pickups[size_t(order[0])].path) + ", " + pickups[size_t(order[1])].path + ", " +
                     pickups[size_t(order[2])].path);
        Play(7);
        bool shovel = false, body = false;
        for (int index : order) {
            const Pickup& p = pickups[size_t(index)];
            ASSERT_TRUE(Run(std::string(R"([{"walkTo": ")") + p.path + R"("}, {"lookAt": ")" + p.path +
                            R"("}, {"wait": 0.1}, {"tap": "/Canvas/Hud/ActionButton"}, {"wait": 0.1}])"));
            EXPECT_EQ(scene().Find(p.path), nullptr) << "taken";
            shovel |= index == 0;
            body |= index == 1;
            if (index == 1) {
                EXPECT_EQ(Popup(), shovel ? "Lay the body in the grave" : "You need a shovel to bury the body");
            } else if (*p.message) {
                EXPECT_EQ(Popup(), p.message);
            }
            ASSERT_TRUE(Run(R"([{"walkTo": "/Level7/Graveyard/Grave/coffinEnd"},
                {"lookAt": "/Level7/Graveyard/Grave/coffinEnd"}, {"wait": 0.1}])"));
            EXPECT_EQ(Popup(), !shovel ? "Find the shovel first"
                               : !body ? "Bring the purified body to the grave"
                                       : "You can use it to bury someone");
            EXPECT_EQ(Shown("/Canvas/Hud/ActionButton"), shovel && body);
        }
        ASSERT_TRUE(Run(R"([{"tap": "/Canvas/Hud/ActionButton"}, {"wait": 0.1},
            {"expect": {"path": "/Canvas/MessagePopup", "text": "Close the lid of coffin"}},
            {"lookAt": "/Level7/Graveyard/Grave/coffinLid"}, {"wait": 0.1},
            {"tap": "/Canvas/Hud/ActionButton"}, {"wait": 1.2},
            {"expect": {"path": "/ClosingFilm", "active": true}}])"));
        EXPECT_EQ(GameManager::Instance().Objectives, 0);
    } while (std::next_permutation(order.begin(), order.end()));
}

// Presses handled before the view is looked at again (two taps in a slow
// frame, and the E key) take the letter once: one letter part, one objective.
TEST_F(HousePlay, PressesInOneFrameTakeTheLetterOnce) {
    FaceTheFirstLetter();
    auto& input = engine->GetSystem<engine::Input>();
    const glm::vec2 use = Centre("/Canvas/Hud/ActionButton");
    for (int tap = 0; tap < 2; ++tap) {
        input.PressPointer(engine::Input::kMouseId, use);
        input.ReleasePointer(engine::Input::kMouseId, use);
    }
    input.PressKey('e');
    Frames(2);
    const SaveData saved = Saved();
    EXPECT_EQ(saved.LetterCount, 2);
    EXPECT_TRUE(saved.InventoryFound[1]);
    EXPECT_FALSE(saved.InventoryFound[2]);
    EXPECT_EQ(Label("/Canvas/InstructionText"), "Find a way to fill the water can.");
}

// The house retried after its letter part was taken: taking it again marks no further part.
TEST_F(HousePlay, TheLetterTakenAgainAfterARetryMarksNoFurtherPart) {
    FaceTheFirstLetter();
    ASSERT_TRUE(Run(R"([{"tap": "/Canvas/Hud/ActionButton"}, {"wait": 0.2},
        {"expect": {"path": "/Canvas/MessagePopup", "text": "Find THE NEXT PART OF THE LETTER"}}])"));
    for (int retry = 0; retry < 2; ++retry) {
        SCOPED_TRACE(retry);
        ASSERT_TRUE(Run(R"([{"tap": "/Canvas/Hud/PauseButton"}, {"wait": 0.2}, {"tap": "/Canvas/PauseMenu/Retry"},
            {"wait": 1.0}])"));
        ASSERT_TRUE(Run(std::string("[") + kTutorial + R"(,
            {"walkTo": "Letter"}, {"lookAt": "Letter"}, {"wait": 0.1}, {"tap": "/Canvas/Hud/ActionButton"},
            {"wait": 0.2}, {"expect": {"path": "/Canvas/InstructionText", "text": "Find a way to fill the water can."}}])"));
        const SaveData saved = Saved();
        EXPECT_EQ(saved.LetterCount, 2);
        EXPECT_TRUE(saved.InventoryFound[1]);
        EXPECT_FALSE(saved.InventoryFound[2]);
        EXPECT_FALSE(saved.InventoryFound[3]);
    }
}

// Use is offered only where it does something: not on the dustbin after the
// heater, where a tap would switch the heater off again, nor at house 2's sink.
TEST_F(HousePlay, ATargetWithOnlyAMessageOffersNoUse) {
    Play(3);
    ASSERT_TRUE(Run(R"([{"walkTo": "/Level3/LivingRoom/Dustbin"}, {"walkTo": "/Level3/LivingRoom/Heater"},
        {"lookAt": "/Level3/LivingRoom/Heater"}, {"wait": 0.1}, {"tap": "/Canvas/Hud/ActionButton"}, {"wait": 0.1},
        {"expect": {"path": "/Canvas/MessagePopup", "text": "Heater is On Now"}},
        {"lookAt": "/Level3/LivingRoom/Dustbin"}, {"wait": 0.1},
        {"expect": {"path": "/Canvas/MessagePopup",
                    "text": "The dustbin is used to burn things. Find something to burn"}},
        {"expect": {"path": "/Canvas/Hud/ActionButton", "active": false}},
        {"tap": "/Canvas/Hud/ActionButton"}, {"wait": 0.1}])"));
    EXPECT_TRUE(Shown("/Level3/LivingRoom/HeaterOn")) << "the heater stays on";

    Play(2);
    ASSERT_TRUE(Run(R"([{"walkTo": "/Level2/Kitchen/water_can"}, {"lookAt": "/Level2/Kitchen/water_can"},
        {"wait": 0.1}, {"tap": "/Canvas/Hud/PickButton"}, {"wait": 0.2},
        {"walkTo": "/Level2/Kitchen/Sink"}, {"lookAt": "/Level2/Kitchen/Sink"}, {"wait": 0.1},
        {"expect": {"path": "/Canvas/Hud/ActionButton", "active": false}}])"));
}

}  // namespace
