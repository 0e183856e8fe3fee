/*
 * Taps the menu's link buttons and checks which link reaches the opener program, what the popup
 * then says, and that no ended child process is left behind. The fixture makes a temporary
 * directory the whole PATH, so only a script written there can be found as the opener. A test
 * writes that script or leaves it out, opens the menu, taps a button, runs frames until no opener
 * is running, and only then reads the script's output file and the popup. The last test needs no
 * engine and checks the link mapping alone.
 */
#include "app/desktop/link_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/application.h"
#include "engine/core/preferences.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

// The desktop's link opener behind the menu's buttons, with a stand-in for
// the system's opener program on the PATH.
namespace {

// Empty when it cannot be read: a process of the machine's may end, and its
// files go, while they are read.
std::string ReadAll(const std::filesystem::path& file) {
    try {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    } catch (const std::ios_base::failure&) {
        return {};
    }
}

// Children of this process that have ended and were never reaped.
int Zombies() {
    int zombies = 0;
    for (auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Processes are the entries named by digits alone; others, such as "self" or "meminfo",
        // are passed over.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string stat = ReadAll(entry.path() / "stat");
        // The line reads "pid (name) state parent ...", and the name may itself hold spaces and
        // brackets. From "812 (a) b) Z 700" the last bracket leaves " Z 700", so state is Z and
        // parent is 700. An empty read has no bracket and is skipped.
        auto afterName = stat.rfind(')');
        if (afterName == std::string::npos) continue;
        char state = 0;
        int parent = 0;
        if (std::sscanf(stat.c_str() + afterName + 1, " %c %d", &state, &parent) == 2 && parent == getpid() &&
            state == 'Z')
            ++zombies;
    }
    return zombies;
}

class LinkOpenerTest : public testing_support::EngineTest {
protected:
    // PATH is copied into a string before the body replaces it, so the destructor can put it back.
    LinkOpenerTest() : path_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        setenv("PATH", bin.path().c_str(), 1);
        engine::Application::SetUrlOpener(app::LinkOpener::OpenInCurrentEngine);
        engine::Application::TakeLinkFailure();
    }
    // The environment and the URL opener outlast the fixture, so both are set again for whatever
    // test runs next in this process.
    ~LinkOpenerTest() override {
        setenv("PATH", path_.c_str(), 1);
        engine::Application::SetUrlOpener([](const std::string& url) { engine::Log::Info("Open link: " + url); });
    }
    // An opener that notes the link it was given and ends with `status`.
    void FakeOpener(int status) {
        const auto program = bin.path() / app::LinkOpener::kProgram;
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it can be run. Its printf adds no newline, which lets Opened() be compared with
        // the link exactly.
        std::ofstream(program) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (bin.path() / "opened").string() << "'\nexit "
                               << status << "\n";
        // A newly written file has no execute permission, and without it the script could not be
        // started.
        chmod(program.c_str(), 0755);
    }
    void OpenMenu() {
        engine::PlayerPrefs::SetInt("privacy", 1);
        ASSERT_TRUE(OpenFile("MainMenu"));
        Seconds(3.0f);  // the loading cover goes
    }
    void Tap(const std::string& path) {
        auto rect = engine::LayoutRect(*Object(path), engine->GetSystem<engine::EventSystem>().screenSize);
        ASSERT_TRUE(rect) << path;
        // The middle of the rectangle: corners (100, 40) and (300, 80) give (200, 60).
        const glm::vec2 at = (rect->min + rect->max) * 0.5f;
        auto& input = engine->GetSystem<engine::Input>();
        input.PressPointer(engine::Input::kMouseId, at);
        input.ReleasePointer(engine::Input::kMouseId, at);
        Frames(1);
    }
    // Frames go on while the opener runs; the frames' count only bounds it.
    void UntilTheOpenerIsDone() {
        auto& opener = engine->GetSystem<app::LinkOpener>();
        // Leaves early once nothing is running; if the bound is reached instead, the assertion
        // below fails rather than the test hanging.
        for (int frame = 0; frame < 200000 && opener.running() > 0; ++frame) Frames(1);
        ASSERT_EQ(opener.running(), 0u);
        Frames(1);
    }
    std::string Popup() { return Object("/MessageCanvas/MessagePopup")->GetComponent<engine::Text>()->text; }
    std::string Opened() { return ReadAll(bin.path() / "opened"); }

    testing_support::TempDir bin;

private:
    std::string path_;
};

TEST_F(LinkOpenerTest, TheRateLinkOpensTheStoresWebPageAndTheOpenerIsReaped) {
    FakeOpener(0);
    OpenMenu();
    Tap("/Canvas/Options/Rate");
    UntilTheOpenerIsDone();
    EXPECT_EQ(Opened(),
              "https://play.google.com/store/apps/details?id=" + std::string(engine::Application::identifier()));
    EXPECT_EQ(Zombies(), 0);
    EXPECT_EQ(Popup(), "");
    // The script overwrites its output file, so the second link can appear only if the opener ran
    // again.
    Tap("/Canvas/Options/MoreFun");
    UntilTheOpenerIsDone();
    EXPECT_EQ(Opened(), "https://vendrelis.example/games") << "web links unchanged";
    EXPECT_EQ(Zombies(), 0);
}

TEST_F(LinkOpenerTest, AnOpenerThatFailsOrIsMissingIsToldInThePopup) {
    for (bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "no opener" : "failing opener");
        // Clears the failing script left by the first round; in that first round there is nothing
        // to remove, which is no error.
        std::filesystem::remove(bin.path() / app::LinkOpener::kProgram);
        if (!missing) FakeOpener(3);
        OpenMenu();
        Tap("/Canvas/Options/Rate");
        UntilTheOpenerIsDone();
        EXPECT_EQ(Popup(), "This link could not be opened: https://play.google.com/store/apps/details?id=" +
                               std::string(engine::Application::identifier()));
        EXPECT_EQ(Zombies(), 0);
    }
}

TEST(LinkOpenerMapping, StoreLinksBecomeTheStoresWebPagesAndOthersStayAsTheyAre) {
    // The last row has the market scheme but neither the details nor the search form, so it stays
    // unchanged.
    for (auto [link, page] : {std::pair{"market://details?id=com.vendrelis.tideglass",
                                        "https://play.google.com/store/apps/details?id=com.vendrelis.tideglass"},
                              {"market://search?q=hushfall", "https://play.google.com/store/search?q=hushfall"},
                              {"https://vendrelis.example/games", "https://vendrelis.example/games"},
                              {"market://other", "market://other"}})
        EXPECT_EQ(app::LinkOpener::ForDesktop(link), page);
}

}  // namespace
