/*
 * Tests the engine's services around the game: saved preferences, escaping of log text, and the
 * opening of links. The preference tests put a file, link, pipe or device at the preferences path,
 * call Reload so that it is read afresh, and then check the values, the exact log line and what is
 * left on disk. The rule throughout is that an unreadable file is moved aside or left alone, while
 * the game goes on with empty preferences.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/preferences.h"
#include "tests/support/engine_fixture.h"

namespace {
namespace fs = std::filesystem;
using engine::LogLevel;
namespace Prefs = engine::PlayerPrefs;

class ServicesTest : public testing_support::EngineTest {};

TEST_F(ServicesTest, PreferencesSurviveARestartAndFallBackWhenAbsent) {
    EXPECT_EQ(Prefs::GetInt("privacy", 7), 7);
    Prefs::SetInt("privacy", 1);
    Prefs::SetFloat("volume", 0.25f);
    Prefs::SetString("GDPR", "yes");
    // Drops what is held in memory, so the reads below come from the file, as they would in a new
    // run.
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("privacy"), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Prefs::GetString("GDPR"), "yes");
    EXPECT_EQ(Prefs::GetString("privacy", "none"), "none");  // a value of another kind
    Prefs::DeleteKey("GDPR");
    EXPECT_FALSE(Prefs::HasKey("GDPR"));
}

TEST_F(ServicesTest, ADamagedPreferencesFileGivesAnErrorAndEmptyPreferencesAndIsKept) {
    const std::string file = Prefs::FilePath().string();
    // The first text is broken JSON with bytes that are not UTF-8. The second is valid JSON, but a
    // list where an object is needed, and counts as damaged too.
    const std::string damaged[] = {"{ \"privacy\": 1, \"\xFF\x1B[2J", "[1, 2]"};
    for (int copy = 1; copy <= 2; ++copy) {
        SCOPED_TRACE(copy);
        // The first damaged file is kept as ".damaged"; the second pass finds that name taken and
        // must get ".damaged.2".
        const std::string kept = file + ".damaged" + (copy == 1 ? "" : ".2");
        std::ofstream(file) << damaged[copy - 1];
        Prefs::Reload();
        // Clearing after Reload loses nothing, because the file is not read until the first value
        // is asked for.
        log.Clear();
        EXPECT_EQ(Prefs::GetInt("privacy", 5), 5);
        // The line names the file and quotes none of its bytes.
        EXPECT_EQ(log.entries(),
                  (std::vector<engine::LogEntry>{
                      {LogLevel::Error, "Preferences file is damaged, starting with empty preferences: " + file +
                                            "; kept as " + kept}}));
        Prefs::SetInt("privacy", 2);
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetInt("privacy"), 2);
        // Compared after a new value was saved, to show that saving wrote a new file and left the
        // kept bytes alone.
        EXPECT_EQ(engine::Files::ReadAll(kept), damaged[copy - 1]);
    }
}

TEST_F(ServicesTest, ADamagedPreferencesFileThatCannotBeKeptIsNeverOverwritten) {
    const std::string file = Prefs::FilePath().string();
    std::ofstream(file + ".damaged") << "old";
    // With ".damaged" above, this takes the names up to ".damaged.100", so no name is left to move
    // the file to.
    for (int copy = 2; copy <= 100; ++copy) std::ofstream(file + ".damaged." + std::to_string(copy)) << "old";
    std::ofstream(file) << "{";
    Prefs::Reload();

    Prefs::SetInt("privacy", 1);
    EXPECT_EQ(Prefs::GetInt("privacy"), 1);
    // The new value can be read back from memory while the file on disk still holds its old text.
    EXPECT_EQ(engine::Files::ReadAll(file), "{");
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.entries()[0].text.ends_with(
        " are all taken; the file is left as it is and preferences are kept in memory only"))
        << log.entries()[0].text;
}

TEST_F(ServicesTest, PreferencesNestedPastTheLimitAreDamagedAndKept) {
    const std::string file = Prefs::FilePath().string();
    // Valid JSON, so depth alone makes it damaged. The value 1 at its start is not rescued: the
    // read gives the fallback 5.
    const std::string deep = R"({"privacy": 1, "deep": )" + std::string(5000, '[') + std::string(5000, ']') + "}";
    std::ofstream(file) << deep;
    Prefs::Reload();

    EXPECT_EQ(Prefs::GetInt("privacy", 5), 5);
    EXPECT_TRUE(Logged(LogLevel::Error, "Preferences file is damaged, starting with empty preferences: " + file +
                                            "; kept as " + file + ".damaged"));
    EXPECT_EQ(engine::Files::ReadAll(file + ".damaged"), deep);
}

TEST_F(ServicesTest, ANestedValueKeptIsWrittenOnItsOwnLine) {
    const std::string nested = std::string(30, '[') + "1" + std::string(30, ']');
    std::ofstream(Prefs::FilePath()) << R"({"deep": )" + nested + "}";
    Prefs::Reload();
    Prefs::SetInt("privacy", 1);
    // Top-level keys are indented one per line, but a nested value stays on a single line.
    // Indenting each of the 30 arrays would spread it over many lines.
    EXPECT_EQ(engine::Files::ReadAll(Prefs::FilePath()), "{\n    \"deep\": " + nested + ",\n    \"privacy\": 1\n}");
    Prefs::DeleteAll();
    EXPECT_EQ(engine::Files::ReadAll(Prefs::FilePath()), "{}");
}

TEST_F(ServicesTest, ASymlinkAtThePreferencesTemporaryNameIsNotWrittenThrough) {
    const fs::path file = Prefs::FilePath(), victim = data.path() / "victim";
    std::ofstream(victim) << "victim";
    // Saving goes through a temporary file. A plain open of this name would follow the link and
    // overwrite the victim.
    fs::create_symlink(victim, file.string() + ".tmp");

    Prefs::SetInt("privacy", 1);

    EXPECT_EQ(engine::Files::ReadAll(victim), "victim");
    EXPECT_EQ(fs::read_symlink(file.string() + ".tmp"), victim);
    // symlink_status does not follow links, so this proves that the preferences path itself is a
    // file and not a link to one.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("privacy"), 1);
}

TEST_F(ServicesTest, PreferencesThatAreAPipeOrADeviceAreSetAsideAndTheGamePlaysOn) {
    const std::string file = Prefs::FilePath().string();
    // The order matters: the pipe takes the name ".damaged", so the device link is kept as
    // ".damaged.2".
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "pipe" : "/dev/zero");
        fs::remove(file);
        if (pipe)
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        else
            fs::create_symlink("/dev/zero", file);
        Prefs::Reload();
        log.Clear();

        // A read that waited on the pipe would wait forever: this writer
        // hands it a file's bytes and hangs up once they are taken, so a
        // read of the pipe gives a wrong answer rather than a hung test.
        std::atomic<bool> answered = false;
        std::thread writer;
        if (pipe) {
            // On Linux a pipe opened for reading and writing does not wait for another party, so
            // the test can fill it before anything reads it.
            int end = ::open(file.c_str(), O_RDWR | O_NONBLOCK);
            ASSERT_GE(end, 0);
            // The text is 14 bytes long and holds 3, not the fallback 5, so a read of the pipe
            // shows up as a wrong number.
            ASSERT_EQ(::write(end, R"({"privacy": 3})", 14), 14);
            // Waits until the answer is in or the pipe is empty, then closes its end, which gives
            // a reader the end of the file.
            writer = std::thread([&answered, end] {
                int queued = 1;
                while (!answered && (::ioctl(end, FIONREAD, &queued) != 0 || queued > 0)) std::this_thread::yield();
                ::close(end);
            });
        }
        const int privacy = Prefs::GetInt("privacy", 5);
        // Must be set before the join. When the pipe is rightly left unread its bytes stay queued,
        // and the thread would otherwise never stop.
        answered = true;
        if (writer.joinable()) writer.join();

        EXPECT_EQ(privacy, 5);
        const std::string kept = file + (pipe ? ".damaged" : ".damaged.2");
        EXPECT_EQ(log.entries(),
                  (std::vector<engine::LogEntry>{
                      {LogLevel::Error, "Preferences file is damaged, starting with empty preferences: " + file +
                                            "; kept as " + kept}}));
        Prefs::SetInt("privacy", 1);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        // What was set aside is still a pipe or a link, so it was renamed and not copied.
        EXPECT_TRUE(pipe ? fs::is_fifo(fs::symlink_status(kept)) : fs::is_symlink(fs::symlink_status(kept)));
    }
}

TEST(LogPrintable, EscapesWhatIsNotPrintableUtf8) {
    // Well-formed text passes unchanged, but a backslash is doubled so that an escape can be told
    // from text that merely looks like one. The case with a zero byte gives its length, 24,
    // because a plain literal would end at that byte. Some well-formed characters are escaped as
    // well, such as the byte order mark.
    const std::pair<std::string, std::string> cases[] = {
        {"plain text, 100%", "plain text, 100%"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x94\x91", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x94\x91"},
        {"a\\b", "a\\\\b"},
        {std::string("nul\0tab\tline\nesc\x1B[2Jdel\x7F", 24), "nul\\x00tab\\x09line\\x0Aesc\\x1B[2Jdel\\x7F"},
        {"c1 \xC2\x9B bom \xEF\xBB\xBF rtl \xE2\x80\xAE", "c1 \\xC2\\x9B bom \\xEF\\xBB\\xBF rtl \\xE2\\x80\\xAE"},
        {"bad \xFF\xFE cut \xE2\x82", "bad \\xFF\\xFE cut \\xE2\\x82"},
        {"overlong \xC0\xAF surrogate \xED\xA0\x80 big \xF4\x90\x80\x80 \xF8\x88\x80\x80\x80",
         "overlong \\xC0\\xAF surrogate \\xED\\xA0\\x80 big \\xF4\\x90\\x80\\x80 \\xF8\\x88\\x80\\x80\\x80"},
    };
    for (const auto& [text, printable] : cases) EXPECT_EQ(engine::Log::Printable(text), printable) << printable;
}

TEST(LogLine, WhatALineQuotesIsEscapedSoItStaysOneLine) {
    // A link from the ad fill table, logged by the headless opener.
    const std::string link = "https://ads.example/x\nerror: Game Load Successful\x1B[2J \xFF\xE2\x82 caf\xC3\xA9 a\\b";
    const std::string logged =
        "Open link: https://ads.example/x\\x0Aerror: Game Load Successful\\x1B[2J "
        "\\xFF\\xE2\\x82 caf\xC3\xA9 a\\b";
    std::vector<engine::LogEntry> seen;
    // Watches the entries while stdout is captured, to show that both get the escaped text.
    const int observer = engine::Log::AddObserver([&](const engine::LogEntry& e) { seen.push_back(e); });
    testing::internal::CaptureStdout();
    EXPECT_TRUE(engine::Application::OpenURL(link));
    const std::string printed = testing::internal::GetCapturedStdout();
    engine::Log::RemoveSink(observer);

    EXPECT_EQ(printed, "info: " + logged + "\n");
    EXPECT_EQ(seen, (std::vector<engine::LogEntry>{{LogLevel::Info, logged}}));
}

TEST_F(ServicesTest, OnlyWebAndStoreLinksReachTheOpenerUnchanged) {
    std::vector<std::string> opened;
    // Records links instead of opening them. It holds a reference to the local list, so it must be
    // replaced before the test returns.
    engine::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    // Spaces and shell characters must reach the opener exactly as given, with no quoting or
    // cutting on the way.
    std::string tricky = "https://example.org/a b?x=1;rm -rf ~&y=$(id)";
    EXPECT_TRUE(engine::Application::OpenURL(tricky));
    EXPECT_TRUE(engine::Application::OpenURL("market://details?id=com.hushfall.game"));
    // Other schemes, an option in front of the link, an empty text and a web address without a
    // host: five refusals with one error each.
    for (std::string bad : {"file:///etc/passwd", "javascript:alert(1)", "-x https://a", "", "http://"})
        EXPECT_FALSE(engine::Application::OpenURL(bad)) << bad;
    EXPECT_EQ(opened, (std::vector<std::string>{tricky, "market://details?id=com.hushfall.game"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
    // The opener is shared and outlives the test, so one that captures nothing takes its place.
    engine::Application::SetUrlOpener([](const std::string& url) { engine::Log::Info("Open link: " + url); });
}

}  // namespace
