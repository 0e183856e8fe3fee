/*
 * Turns through the menu's credits screen with its own buttons and holds the text against the
 * model manifest in the content folder. A model added to the manifest therefore fails the test
 * until a page credits it. The second test covers the ends of the paging and what reopening shows.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/frontend/front_fixture.h"

namespace {

class CreditsTest : public front_test::FrontTest {
protected:
    void OpenMenu() {
        ASSERT_TRUE(OpenFile("MainMenu"));
        Seconds(2.0f);  // the fake loading cover lifts
    }
    // What the pages say, turned through with the screen's own buttons.
    std::string AllPages() {
        std::string seen = Label("/Canvas/CreditsScreen/Page1");
        // Pages must be numbered from 1 without a gap, as the loop ends at the first number Lookup
        // does not find. It leaves the screen on the last page.
        for (int page = 2; Lookup("/Canvas/CreditsScreen/Page" + std::to_string(page)); ++page) {
            Tap("/Canvas/CreditsScreen/Next");
            EXPECT_TRUE(Shown("/Canvas/CreditsScreen/Page" + std::to_string(page)));
            EXPECT_FALSE(Shown("/Canvas/CreditsScreen/Page" + std::to_string(page - 1)));
            seen += "\n" + Label("/Canvas/CreditsScreen/Page" + std::to_string(page));
        }
        return seen;
    }
    static nlohmann::json Models() {
        // If the manifest cannot be opened, parse meets an empty stream and throws, which fails
        // the test.
        std::ifstream in(testing_support::ContentDir() / "models" / "manifest.json");
        return nlohmann::json::parse(in)["models"];
    }
};

TEST_F(CreditsTest, TheMenusCreditsButtonListsEveryModelWithItsCreatorAndLicence) {
    OpenMenu();
    Tap("/Canvas/Main/Credits");
    ASSERT_TRUE(Shown("/Canvas/CreditsScreen"));
    EXPECT_EQ(Label("/Canvas/CreditsScreen/PageNumber").substr(0, 4), "1 / ");
    std::string pages = AllPages();
    nlohmann::json models = Models();
    ASSERT_FALSE(models.empty());
    for (const auto& [name, model] : models.items()) {
        // The whole line must appear as one run of text, "title, by creator (catalogue): licence",
        // so a line break inside an entry would fail the check.
        std::string line = model["title"].get<std::string>() + ", by " + model["creator"].get<std::string>() + " (" +
                           model["catalogue"].get<std::string>() + "): " + model["licenceKind"].get<std::string>();
        EXPECT_NE(pages.find(line), std::string::npos) << name << " is not credited as \"" << line << "\"";
        EXPECT_TRUE(model["licenceKind"] == "CC0" || model["licenceKind"] == "CC-BY 3.0") << name;
    }
}

TEST_F(CreditsTest, ThePagesStopAtEitherEndAndBackReturnsToTheMenuOnTheFirstPageNextTime) {
    OpenMenu();
    Tap("/Canvas/Main/Credits");
    Tap("/Canvas/CreditsScreen/Previous");
    EXPECT_TRUE(Shown("/Canvas/CreditsScreen/Page1")) << "no page before the first";
    // With n pages the end is reached after n - 1 taps, so twenty go past it as long as there are
    // no more than twenty pages.
    for (int i = 0; i < 20; ++i) Tap("/Canvas/CreditsScreen/Next");
    std::string number = Label("/Canvas/CreditsScreen/PageNumber");
    // Takes what follows the last space: "6 / 6" gives "6", from which the expected text is
    // rebuilt. The page count can change without touching the test.
    std::string last = number.substr(number.rfind(' ') + 1);
    EXPECT_EQ(number, last + " / " + last) << "past the last page it stays there";
    Tap("/Canvas/Main/Play");  // covered by the credits
    EXPECT_EQ(SceneName(), "MainMenu");
    Tap("/Canvas/CreditsScreen/Back");
    EXPECT_FALSE(Shown("/Canvas/CreditsScreen"));
    Tap("/Canvas/Main/Credits");
    EXPECT_TRUE(Shown("/Canvas/CreditsScreen/Page1"));
    EXPECT_EQ(Label("/Canvas/CreditsScreen/PageNumber").substr(0, 2), "1 ");
}

}  // namespace
