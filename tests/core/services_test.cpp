#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/application.h"
#include "engine/core/preferences.h"
#include "tests/support/engine_fixture.h"

namespace {
using engine::LogLevel;
namespace Prefs = engine::PlayerPrefs;

class ServicesTest : public testing_support::EngineTest {};

TEST_F(ServicesTest, PreferencesSurviveARestartAndFallBackWhenAbsent) {
    EXPECT_EQ(Prefs::GetInt("privacy", 7), 7);
    Prefs::SetInt("privacy", 1);
    Prefs::SetFloat("volume", 0.25f);
    Prefs::SetString("GDPR", "yes");
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("privacy"), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Prefs::GetString("GDPR"), "yes");
    EXPECT_EQ(Prefs::GetString("privacy", "none"), "none");  // a value of another kind
    Prefs::DeleteKey("GDPR");
    EXPECT_FALSE(Prefs::HasKey("GDPR"));
}

TEST_F(ServicesTest, ADamagedPreferencesFileGivesAnErrorAndEmptyPreferences) {
    std::ofstream(Prefs::FilePath()) << "{ \"privacy\": 1, ";
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("privacy", 5), 5);
    EXPECT_EQ(LoggedContaining(LogLevel::Error, "Preferences file is damaged"), 1);
    Prefs::SetInt("privacy", 2);
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("privacy"), 2);
}

TEST_F(ServicesTest, OnlyWebAndStoreLinksReachTheOpenerUnchanged) {
    std::vector<std::string> opened;
    engine::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    std::string tricky = "https://example.org/a b?x=1;rm -rf ~&y=$(id)";
    EXPECT_TRUE(engine::Application::OpenURL(tricky));
    EXPECT_TRUE(engine::Application::OpenURL("market://details?id=com.hushfall.game"));
    for (std::string bad : {"file:///etc/passwd", "javascript:alert(1)", "-x https://a", "", "http://"})
        EXPECT_FALSE(engine::Application::OpenURL(bad)) << bad;
    EXPECT_EQ(opened, (std::vector<std::string>{tricky, "market://details?id=com.hushfall.game"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
    engine::Application::SetUrlOpener([](const std::string& url) { engine::Log::Info("Open link: " + url); });
}

}  // namespace
