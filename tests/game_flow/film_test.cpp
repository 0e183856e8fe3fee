// The opening film as the player sees it in the gameplay scene: each shot's
// picture drifting under its caption, each shot fading in over the one before.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/input/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_layout.h"
#include "game/cut_scene.h"
#include "tests/game_flow/flow_scene.h"

namespace flow_test {
namespace {

const std::string kFilm = "/CutScene";

class FilmTest : public FlowTest {
protected:
    // A failed assertion in SetUp makes GoogleTest skip the test body, so no test goes on without
    // the scene.
    void SetUp() override { ASSERT_TRUE(OpenFile("GamePlay")); }
    std::string Shot(int n) { return kFilm + "/Shot" + std::to_string(n); }
    // The path must name an existing object, since the result of Object is dereferenced at once.
    engine::Image* Picture(const std::string& path) { return Object(path)->GetComponent<engine::Image>(); }
    float Alpha(int n) { return Object(Shot(n))->GetComponent<engine::CanvasGroup>()->alpha; }
    // The player's tap on the middle of where it is drawn.
    void Tap(const std::string& path) {
        // The rectangle is worked out for the current screen size, and the tap lands on the
        // midpoint of its corners. Press and release are sent with no frame between them, so the
        // caller runs frames afterwards before it looks for an effect.
        auto rect = engine::LayoutRect(*Object(path), engine->GetSystem<engine::EventSystem>().screenSize);
        ASSERT_TRUE(rect) << path;
        auto& input = engine->GetSystem<engine::Input>();
        input.PressPointer(engine::Input::kMouseId, (rect->min + rect->max) * 0.5f);
        input.ReleasePointer(engine::Input::kMouseId, (rect->min + rect->max) * 0.5f);
    }
};

TEST_F(FilmTest, EveryShotShowsAPictureOfTheGameUnderItsCaption) {
    const auto& shots = Object(kFilm)->GetComponent<CutScene>()->CutScenes;
    ASSERT_EQ(shots.size(), 13u);
    // A set keeps one entry for each sprite name, so 13 shots that share pictures come down to 5.
    std::set<std::string> pictures;
    for (engine::GameObject* shot : shots) {
        SCOPED_TRACE(shot->path());
        auto* picture = Picture(shot->path() + "/Picture");
        ASSERT_TRUE(picture);
        EXPECT_TRUE(std::filesystem::exists(testing_support::ContentDir() / (picture->sprite + ".png")))
            << picture->sprite;
        EXPECT_FALSE(picture->raycastTarget) << "would catch the taps meant for Skip";
        EXPECT_NE(Label(shot->path() + "/Caption"), "");
        pictures.insert(picture->sprite);
    }
    EXPECT_EQ(pictures.size(), 5u) << "the road, the dog, the hall, the photo and the cemetery";
}

// Shots 2 and 3 hold different pictures: the road, then the dog.
TEST_F(FilmTest, EachShotFadesInOverThePictureOfTheOneBeforeWhichKeepsDrifting) {
    const std::string outgoing = kFilm + "/Outgoing";
    // The alphas in this test fit a linear fade of 1.5 s: 1.0 / 1.5 is about 0.67 here, and 0.5 /
    // 1.5 is about 0.33 for the third shot. The tolerance of 0.03 leaves room for whole frames.
    Seconds(1.0f);
    EXPECT_TRUE(Shown(Shot(1)));
    EXPECT_NEAR(Alpha(1), 0.66f, 0.03f) << "the first shot comes in out of black";
    EXPECT_FALSE(Shown(outgoing));
    Seconds(11.0f);  // just before the third shot
    ASSERT_TRUE(Shown(Shot(2)));
    EXPECT_EQ(Alpha(2), 1.0f);
    // Read at about 12 s, as the last view of the road in its own shot; the outgoing picture is
    // compared with it half a second later.
    const glm::vec4 leaving = Picture(Shot(2) + "/Picture")->uvRect;
    EXPECT_EQ(Picture(Shot(2) + "/Picture")->sprite, "pictures/film_road");

    Seconds(0.5f);
    EXPECT_FALSE(Shown(Shot(2)));
    ASSERT_TRUE(Shown(Shot(3)));
    EXPECT_NEAR(Alpha(3), 0.33f, 0.03f);
    EXPECT_EQ(Picture(Shot(3) + "/Picture")->sprite, "pictures/film_dog");
    ASSERT_TRUE(Shown(outgoing)) << "the road stays under the dog while it fades in";
    EXPECT_EQ(Picture(outgoing)->sprite, "pictures/film_road");
    const glm::vec4 held = Picture(outgoing)->uvRect;
    // Half a second of drift apart; starting the move again would jump by ten times that.
    EXPECT_LT(glm::distance(held, leaving), 0.02f) << "went on from where it was";
    EXPECT_NE(held, leaving) << "and still moves";

    // Now 1.6 s into the third shot, just past its fade, so the dog is opaque and the picture
    // beneath is no longer needed.
    Seconds(1.1f);
    EXPECT_EQ(Alpha(3), 1.0f);
    EXPECT_FALSE(Shown(outgoing));
}

TEST_F(FilmTest, PicturesDriftSlowlyAndStayWithinTheirEdges) {
    for (int shot = 0; shot < 4; ++shot) {
        SCOPED_TRACE(shot);
        // The ages run from early in the move to 60 s, far past its end, so the edges are checked
        // while the picture rests as well.
        for (float age : {0.5f, 3.0f, 6.0f, 7.5f, 60.0f}) {
            glm::vec4 uv = CutScene::Drift(shot, age);
            EXPECT_GE(uv.x, 0.0f);
            EXPECT_GE(uv.y, 0.0f);
            // The rectangle holds an origin in x and y and a size in z and w, so x + z is the
            // right edge and y + w the far vertical one. The small allowance absorbs float
            // rounding.
            EXPECT_LE(uv.x + uv.z, 1.0f + 1e-5f);
            EXPECT_LE(uv.y + uv.w, 1.0f + 1e-5f);
            EXPECT_LT(uv.z, 1.0f) << "zoomed in, with room to move";
        }
        // 7.5 s is the 6 s from one shot to the next plus the 1.5 s a picture stays beneath the
        // following fade. The exact comparison at 60 s below needs Drift to hold its end value,
        // not merely come near it.
        const glm::vec4 start = CutScene::Drift(shot, 0.0f), end = CutScene::Drift(shot, 7.5f);
        EXPECT_GT(glm::distance(start, end), 0.05f) << "moves across the frame";
        EXPECT_LT(glm::distance(start, end), 0.3f) << "slowly";
        EXPECT_EQ(CutScene::Drift(shot, 60.0f), end) << "and rests at the end";
    }
    EXPECT_NE(CutScene::Drift(0, 7.5f), CutScene::Drift(1, 7.5f)) << "one after another, not all alike";
}

TEST_F(FilmTest, SkipTappedWhileOneShotFadesIntoTheNextEndsTheFilm) {
    // Half a second into the third shot two pictures lie on top of each other, and the tap must
    // still reach Skip.
    Seconds(12.5f);
    ASSERT_TRUE(Shown(kFilm + "/Outgoing"));
    Tap(kFilm + "/Skip");
    Frames(2);
    EXPECT_FALSE(Object(kFilm)->activeInHierarchy());
    EXPECT_TRUE(Shown("/Canvas/Hud"));
}

// The closing film's form: captions alone, no pictures to hold.
TEST_F(FlowTest, AFilmOfCaptionsAloneFadesThemInWithNothingBeneath) {
    // Shots start inactive and fully transparent, so one that shows with some alpha was opened and
    // faded by the film.
    auto shot = [](int n) {
        return Node("Shot" + std::to_string(n), json::array({{{"type", "CanvasGroup"}, {"fields", {{"alpha", 0}}}}}),
                    json::array({Node("Caption", json::array({{{"type", "Text"}}}))}), false);
    };
    // Held is wired as the outgoing picture although neither shot has a Picture child, so the film
    // has an object it could show and must leave hidden. The paths in the fields have to match the
    // node names below them.
    json film =
        Node("Film",
             json::array({{{"type", "CutScene"},
                           {"fields", {{"CutScenes", {"/Film/Shot1", "/Film/Shot2"}}, {"Outgoing", "/Film/Held"}}}}}),
             json::array({Node("Held", json::array({{{"type", "Image"}}}), json::array(), false), shot(1), shot(2)}));
    OpenJson(json{{"objects", json::array({film})}});
    // The second shot starts at 6 s, so this is 0.5 s into its fade and 0.5 / 1.5 gives the
    // expected 0.33.
    Seconds(6.5f);
    EXPECT_TRUE(Shown("/Film/Shot2"));
    EXPECT_NEAR(Object("/Film/Shot2")->GetComponent<engine::CanvasGroup>()->alpha, 0.33f, 0.03f);
    EXPECT_FALSE(Shown("/Film/Held"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

}  // namespace
}  // namespace flow_test
