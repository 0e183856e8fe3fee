/*
 * Plays the authored gameplay scene to check that its traps and sound zones are placed and wired
 * where a walking player meets them. WalkIn sets the level, puts the player on a doorstep and
 * moves the capsule up the hall; the tests then read the doors, popup, sounds and blood effect.
 * The houses run in one scene, so each pass must quiet its leftovers before the next.
 */
#include <gtest/gtest.h>

#include "engine/physics/character_controller.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "interaction/door_controller.h"
#include "interaction/interact.h"
#include "tests/interaction/gameplay_scene_fixture.h"

namespace {
using engine::GameObject;

// Houses stand in a row along x: house 1 at 0, house 3 at 120.
constexpr float kHouseSpacing = 60.0f;
constexpr float kFrontWall = -7.5f;

// The player's own capsule walks in through each front door and down the hall.
class SequenceContentTest : public interact_test::GameplaySceneTest {
protected:
    void SetUp() override {
        GameplaySceneTest::SetUp();
        player = Object("/Player1");
        ASSERT_TRUE(player && player->activeInHierarchy());
    }

    // From the doorstep of house n up the hall to `toZ`, at walking pace.
    void WalkIn(int house, float toZ) {
        // Set before walking, because the trap picks its doors and message by the current level.
        GameManager::Instance().CurrentLevel = house;
        const float x = float(house - 1) * kHouseSpacing;
        player->transform().SetPosition({x, 0.05f, kFrontWall - 1.5f});
        Frames(2);
        auto* capsule = player->GetComponent<engine::CharacterController>();
        // The cap of 600 steps of 0.05 allows 30 units, while the longest walk, from -9 to 3,
        // needs 12. A blocked capsule therefore ends the loop instead of hanging the test.
        for (int frame = 0; frame < 600 && player->transform().position().z < toZ; ++frame) {
            // The x part steers the capsule back to the middle of the hall if it slides along
            // something.
            capsule->Move({x - player->transform().position().x, 0.0f, 0.05f});
            Frames(1);
        }
        ASSERT_GE(player->transform().position().z, toZ) << "walked up the hall of house " << house;
    }
    Interact& interact() { return *player->GetComponent<Interact>(); }
    std::string Popup() { return Object("/Canvas/MessagePopup")->GetComponent<engine::Text>()->text; }

    GameObject* player = nullptr;
};

TEST_F(SequenceContentTest, EveryHousesFrontDoorSlamsBehindThePlayer) {
    // Indexed by house - 1; each entry names the door list of one house.
    std::vector<DoorController*> Interact::*lists[] = {&Interact::doors1, &Interact::doors2, &Interact::doors3,
                                                       &Interact::doors4, &Interact::doors5, &Interact::doors6};
    for (int house = 1; house <= 6; ++house) {
        SCOPED_TRACE(house);
        GameObject* trap = Object("/Level" + std::to_string(house) + "/Hall/DoorCloseTrigger");
        ASSERT_NE(trap, nullptr);
        WalkIn(house, -3.5f);  // past the trap, short of where house 4 puts its dog
        EXPECT_FALSE(trap->activeSelf()) << "fired";
        const auto& doors = interact().*lists[house - 1];
        ASSERT_EQ(doors.size(), house == 1 ? 2u : 1u);
        for (DoorController* door : doors) EXPECT_EQ(door->state, DoorStates::Locked) << door->gameObject().path();
        EXPECT_EQ(Popup(), house == 1 ? "Oh no! door got locked. Find a way to get out"
                                      : "Not Again! door got locked. Find a way to get out");
        // House 4 cuts its slam sound short at once, so it is exempt.
        EXPECT_TRUE(interact().DoorCloseSound->activeSelf() || house == 4);
        // Just past the seven seconds after which the blood appears.
        Seconds(7.2f);
        ASSERT_NE(interact().BloodParticless, nullptr);
        EXPECT_TRUE(interact().BloodParticless->activeInHierarchy()) << "the blood shows where the player is";
        Seconds(2.0f);  // every trap sound silenced before the next house
        // Switched off so that the next house has to show it anew.
        interact().BloodParticless->SetActive(false);
    }
}

// With the trap out of the way, the zones' own sounds start as the player walks through.
TEST_F(SequenceContentTest, TheSoundZonesStartTheirSoundsOnTheWayDownTheHall) {
    struct Case {
        int house;
        const char* tag;
        GameObject* Interact::*sound;
    };
    for (Case c :
         {Case{2, "SoundChange", &Interact::AfterDoorCloseSound}, Case{5, "SoundChange2", &Interact::WalkingSound}}) {
        SCOPED_TRACE(c.tag);
        GameObject* zone = Object("/Level" + std::to_string(c.house) + "/Hall/" + c.tag + "Zone");
        ASSERT_NE(zone, nullptr);
        EXPECT_TRUE(zone->CompareTag(c.tag));
        // The trap also starts AfterDoorCloseSound, which would hide whether the zone did.
        Object("/Level" + std::to_string(c.house) + "/Hall/DoorCloseTrigger")->SetActive(false);
        ASSERT_FALSE((interact().*c.sound)->activeSelf());
        WalkIn(c.house, 3.0f);
        EXPECT_TRUE((interact().*c.sound)->activeSelf());
        // A zone's sound ends seven seconds after entry.
        Seconds(7.5f);
        EXPECT_FALSE((interact().*c.sound)->activeSelf());
    }
}

}  // namespace
