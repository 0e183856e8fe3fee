/*
 * Tests how scene text becomes live objects and what happens when that text is wrong. A test
 * component with many kinds of field is registered with the engine, loaded from JSON built in the
 * test, and its members and the log are then compared. Other tests write scene files into the
 * fixture's data folder and point the engine at it, to cover names, nesting limits and
 * asynchronous loading. The rest covers very deep object chains, the JSON dump of a scene, and
 * references that turn null when their object goes.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/scene_file.h"
#include "engine/core/fields.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/probe.h"

namespace {
using engine::LogLevel;
using nlohmann::json;

// The values jump from 1 to 5, so a loader that took the position in the list for the value would
// get Panic wrong.
enum class Mood { Calm = 0, Scared = 1, Panic = 5 };
// The parameter has no name because it only selects the overload for this enum type.
constexpr auto EnumEntries(Mood) {
    return std::array{std::pair{Mood::Calm, "Calm"}, std::pair{Mood::Scared, "Scared"},
                      std::pair{Mood::Panic, "Panic"}};
}

// A struct that reflects its own fields, so a list of them loads entry by entry and an error can
// name the exact spot, such as bands[0].MinTime.
struct Band {
    int MinTime = 1;
    int MaxTime = 100;
    void Reflect(engine::Fields& f) {
        f("MinTime", MinTime, {1, 100});
        f("MaxTime", MaxTime, {1, 100});
    }
};

// One field of every kind a scene file can set.
class Sampler : public engine::Component {
    HF_COMPONENT(Sampler)
public:
    bool flag = false;
    int count = 0;
    float weight = 0;
    std::string text;
    Mood mood = Mood::Calm;
    std::vector<int> levels;
    // A fixed array must be given exactly its own length: a list of two entries is an error here,
    // while the levels vector takes any list it is given in these tests.
    std::array<float, 3> times{};
    std::vector<bool> found;
    glm::vec3 offset{0};
    engine::Color tint;
    std::vector<Band> bands;
    engine::GameObject* target = nullptr;
    // In the file this is the path of an object, and loading resolves it to the component of this
    // type on that object.
    testing_support::Probe* probe = nullptr;
    // The names given here are the keys of the "fields" object in a scene file and of the dump as
    // well, so renaming one changes both.
    void Reflect(engine::Fields& f) override {
        f("flag", flag);
        // The braces hold the allowed range. A count of 70 is reported and stored as 60.
        f("count", count, {0, 60});
        f("weight", weight);
        f("text", text);
        f("mood", mood);
        f("levels", levels);
        f("times", times);
        f("found", found);
        f("offset", offset);
        f("tint", tint);
        f("bands", bands);
        f("target", target);
        f("probe", probe);
    }
};

class SceneTest : public testing_support::EngineTest {
protected:
    // Must come before a scene that uses the type is opened, or the loader reports an unknown
    // component type and skips it.
    SceneTest() { engine->registry().Register<Sampler>(); }
    // Opens a scene named "Test" with a Sampler on Root and a Probe on its child Target, so that
    // "/Root/Target" can be resolved both as an object and as a component. The reference belongs
    // to the scene opened here, so fetch a new one after each Load.
    Sampler& Load(const json& fields) {
        OpenJson(json{{"objects",
                       {{{"name", "Root"},
                         {"components", {{{"type", "Sampler"}, {"fields", fields}}}},
                         {"children", {{{"name", "Target"}, {"components", {{{"type", "Probe"}}}}}}}}}}});
        return *Object("/Root")->GetComponent<Sampler>();
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a test opens it. Writing the same name again replaces the scene.
    void WriteScene(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(data.path() / "content" / "scenes");
        std::ofstream(data.path() / "content" / "scenes" / (name + ".json")) << text;
    }
    void UseFixtureContent() {
        // From here scenes are read from the test's own folder. Files may still be written after
        // this call, as the nesting test does.
        engine->SetSceneSource(std::make_unique<engine::FileSceneSource>(data.path() / "content", engine->registry()));
    }
};

TEST_F(SceneTest, EveryKindOfFieldLoads) {
    Sampler& s = Load({{"flag", true},
                       {"count", 7},
                       {"weight", 2.5},
                       {"text", {"first line", "second line"}},
                       {"mood", "Panic"},
                       {"levels", {1, 2}},
                       {"times", {605, 305, 950}},
                       {"found", {true, false, true}},
                       {"offset", {1, 2, 3}},
                       {"tint", "#ff000080"},
                       {"bands", {{{"MinTime", 34}, {"MaxTime", 66}}}},
                       {"target", "/Root/Target"},
                       {"probe", "/Root/Target"}});
    EXPECT_TRUE(s.flag);
    EXPECT_EQ(s.count, 7);
    EXPECT_FLOAT_EQ(s.weight, 2.5f);
    // Text given as a list of strings is joined with line breaks.
    EXPECT_EQ(s.text, "first line\nsecond line");
    EXPECT_EQ(s.mood, Mood::Panic);
    EXPECT_EQ(s.levels, (std::vector<int>{1, 2}));
    EXPECT_EQ(s.times[2], 950.0f);
    EXPECT_EQ(s.found, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(s.offset, glm::vec3(1, 2, 3));
    // The last two digits of "#ff000080" are the alpha: hex 80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(s.tint.a, 128 / 255.0f, 1e-6f);
    ASSERT_EQ(s.bands.size(), 1u);
    EXPECT_EQ(s.bands[0].MaxTime, 66);
    EXPECT_EQ(s.target, Object("/Root/Target"));
    EXPECT_EQ(s.probe, Object("/Root/Target")->GetComponent<testing_support::Probe>());
    // Correct data must also load without a single error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The number is the enum's value, so 1 gives Scared.
TEST_F(SceneTest, EnumsLoadByNumberToo) { EXPECT_EQ(Load({{"mood", 1}}).mood, Mood::Scared); }

TEST_F(SceneTest, BadDataGivesOneErrorEachNamingSceneObjectAndFieldAndTheRestLoads) {
    struct Case {
        json fields;
        std::string expected;
    };
    std::vector<Case> cases = {
        {{{"count", "seven"}}, "field \"count\": expected a whole number"},
        {{{"count", 70}}, "field \"count\": value 70 is outside 0..60, clamped to 60"},
        {{{"bands", {{{"MinTime", 0}}}}}, "field \"bands[0].MinTime\": value 0 is outside 1..100"},
        {{{"mood", "Bored"}}, "field \"mood\": unknown value \"Bored\""},
        {{{"times", {1, 2}}}, "field \"times\": expected a list of 3 entries"},
        {{{"target", "/Nowhere"}}, "field \"target\": no object at \"/Nowhere\""},
        {{{"colour", 1}}, "field \"colour\": unknown field"},
    };
    for (auto& c : cases) {
        log.Clear();
        json fields = c.fields;
        // A good field goes along with each bad one, to show that one error does not stop the
        // others from loading.
        fields["weight"] = 4;
        Sampler& s = Load(fields);
        EXPECT_EQ(s.weight, 4.0f) << c.expected;
        // An assertion that ends the test, since the next line reads the first entry and would
        // fail on an empty log.
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.expected;
        const std::string& line = log.entries()[0].text;
        EXPECT_NE(line.find("Scene \"Test\", object \"/Root\""), std::string::npos) << line;
        EXPECT_NE(line.find(c.expected), std::string::npos) << line;
    }
    log.Clear();
    // The unknown type comes first in the list, so finding the Probe afterwards shows that loading
    // carried on past it.
    OpenJson(R"({"objects": [{"name": "X", "components": [{"type": "Nope"}, {"type": "Probe"}]}]})");
    EXPECT_TRUE(Logged(LogLevel::Error, "Scene \"Test\", object \"/X\": unknown component type \"Nope\""));
    EXPECT_NE(Object("/X")->GetComponent<testing_support::Probe>(), nullptr);
}

TEST_F(SceneTest, TextQuotedFromTheFileIsEscapedInErrorLines) {
    // The control codes must reach the log as visible text. U+202E, which reverses the reading
    // direction, takes three bytes in UTF-8 and so appears as three escapes.
    OpenJson(
        json{{"objects", {{{"name", "Lamp\x1b[2J"}, {"colour\n\u202e", 1}, {"components", {{{"type", "No\x7f"}}}}}}}});
    EXPECT_TRUE(
        Logged(LogLevel::Error,
               "Scene \"Test\", object \"/Lamp\\x1B[2J\", field \"colour\\x0A\\xE2\\x80\\xAE\": unknown field"));
    EXPECT_TRUE(
        Logged(LogLevel::Error, "Scene \"Test\", object \"/Lamp\\x1B[2J\": unknown component type \"No\\x7F\""));
}

TEST_F(SceneTest, ScenesOpenByPlainNameOnly) {
    WriteScene("Cellar", R"({"objects": [{"name": "Lamp"}]})");
    WriteScene("Broken", R"({"objects": [ nope )");
    UseFixtureContent();
    EXPECT_TRUE(OpenFile("Cellar"));
    EXPECT_EQ(scene().name(), "Cellar");
    // A path, a file extension, an empty name, a name without a file and a folder prefix are
    // refused alike. Two of them lead to the real Cellar file, so being able to reach a file is
    // not enough.
    for (std::string bad : {"../Cellar", "Cellar.json", "", "Attic", "scenes/Cellar"}) {
        log.Clear();
        EXPECT_FALSE(engine->LoadScene(bad)) << bad;
        EXPECT_EQ(LoggedContaining(LogLevel::Error, "is not a scene of the game"), 1) << bad;
    }
    EXPECT_FALSE(OpenFile("Broken"));
    EXPECT_TRUE(Logged(LogLevel::Error, "Scene \"Broken\": the file is not valid JSON"));
    // A scene that fails to parse leaves the open one in place.
    EXPECT_EQ(scene().name(), "Cellar");
}

// Objects nested `depth` deep, as a hand-made or fuzzed file could hold them.
std::string NestedObjects(int depth) {
    std::string text = R"({"objects": [)";
    // Each pass opens an object and an array, two levels. The outer object and array add two and
    // the leaf one, so depth 2000 gives 2 * 2000 + 3 = 4003 levels.
    for (int i = 0; i < depth; ++i) text += R"({"name": "A", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

TEST_F(SceneTest, AFileNestedPastTheLimitIsRefusedWithTheSceneAndItsDepth) {
    // The second text has six levels around the value of "x" and 100000 arrays inside it, hence
    // 100006. That depth sits in a component's field, so the limit has to cover the whole file and
    // not just the object tree.
    const std::pair<std::string, std::string> files[] = {
        {NestedObjects(2000), "it nests 4003 levels deep"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"x": )" + std::string(100000, '[') +
             std::string(100000, ']') + "}}]}]}",
         "it nests 100006 levels deep"},
    };
    WriteScene("Cellar", R"({"objects": [{"name": "Lamp"}]})");
    UseFixtureContent();
    ASSERT_TRUE(OpenFile("Cellar"));
    for (const auto& [text, depth] : files) {
        SCOPED_TRACE(depth);
        WriteScene("Deep", text);
        log.Clear();
        EXPECT_FALSE(OpenFile("Deep"));
        EXPECT_TRUE(Logged(LogLevel::Error,
                           "Scene \"Deep\" is refused: " + depth + ", more than the 128 a file of its kind may have"));
        EXPECT_EQ(scene().name(), "Cellar");
    }
    // The real scenes nest far less, and load.
    WriteScene("Deep", NestedObjects(50));
    EXPECT_TRUE(OpenFile("Deep"));
}

// A chain deeper than any stack holds frames for, walked and freed in loops.
TEST(GameObjectTree, ADeepChainIsWalkedAndFreedWithoutRecursion) {
    constexpr int depth = 200000;
    auto scene = std::make_unique<engine::Scene>("Deep");
    engine::GameObject* root = scene->CreateObject("o");
    engine::GameObject* leaf = root;
    // Starts at 1 because the root already counts as one of the objects.
    for (int i = 1; i < depth; ++i) leaf = scene->CreateObject("o", leaf);
    auto* probe = leaf->AddComponent<testing_support::Probe>();

    std::string expected;
    for (int i = 0; i < depth; ++i) expected += "/o";
    EXPECT_EQ(leaf->path(), expected);
    EXPECT_EQ(scene->AllObjects().size(), size_t(depth));
    EXPECT_EQ(root->GetComponentInChildren<testing_support::Probe>(true), probe);
    // Frees the whole chain at once. A destructor that called itself for each child would need
    // 200000 nested calls here.
    scene.reset();
}

TEST_F(SceneTest, AsynchronousLoadReportsProgressAndKeepsSurvivors) {
    WriteScene("MainMenu", R"({"objects": [{"name": "Menu"}]})");
    WriteScene("GamePlay", R"({"objects": [{"name": "House"}]})");
    UseFixtureContent();
    ASSERT_TRUE(OpenFile("MainMenu"));
    // The scene text holds no index, so the 1 here and the 4 further down come from somewhere
    // other than these files.
    EXPECT_EQ(scene().buildIndex, 1);
    engine::GameObject* kit = scene().CreateObject("AdKit");
    // The kit is created inside MainMenu, so without this mark it would go when that scene closes.
    engine->DontDestroyOnLoad(*kit);

    auto op = engine->LoadSceneAsync("GamePlay");
    // Holds the loaded scene back. Progress then stops at 0.9 and MainMenu stays open however many
    // frames run, until the flag is set again.
    op->allowSceneActivation = false;
    float last = -1;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(scene().name(), "MainMenu");
    op->allowSceneActivation = true;
    Frames(2);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(scene().name(), "GamePlay");
    EXPECT_EQ(scene().buildIndex, 4);
    EXPECT_NE(engine->Find("AdKit"), nullptr);
    // Menu had no such mark and went with its scene, unlike the kit.
    EXPECT_EQ(engine->Find("Menu"), nullptr);
}

TEST_F(SceneTest, DumpListsObjectsInSceneOrderWithTheirFields) {
    Sampler& s = Load({{"target", "/Root/Target"}});
    // Changed after loading, so the dump must read the live component and not repeat the file.
    s.count = 3;
    Object("/Root/Target")->SetActive(false);
    json dump = engine::DumpScene(scene());
    EXPECT_EQ(dump["scene"], "Test");
    // The list is flat: Target is a child of Root, yet it stands beside it as the second entry.
    ASSERT_EQ(dump["objects"].size(), 2u);
    const json& root = dump["objects"][0];
    EXPECT_EQ(root["path"], "/Root");
    EXPECT_EQ(root["components"][0]["type"], "Sampler");
    EXPECT_EQ(root["components"][0]["fields"]["count"], 3);
    // The pointer is written as a path, the same form a scene file uses.
    EXPECT_EQ(root["components"][0]["fields"]["target"], "/Root/Target");
    EXPECT_EQ(dump["objects"][1]["activeSelf"], false);
}

}  // namespace

namespace {
// A reference kept across frames turns null when its object, or an object
// above it, is destroyed, and when the scene it lived in is closed.
TEST_F(SceneTest, ObjectReferencesNoticeDestruction) {
    engine->OpenScene(std::make_unique<engine::Scene>("Refs"));
    engine::GameObject* parent = scene().CreateObject("Parent");
    engine::GameObject* child = scene().CreateObject("Child", parent);
    engine::GameObject* other = scene().CreateObject("Other");
    // Two references to one object, since both must turn null and not just the first or the last
    // one taken.
    engine::ObjectRef toChild = child->ref(), again = child->ref(), toOther = other->ref();
    EXPECT_EQ(toChild.get(), child);
    // Only the parent is destroyed; the child goes with it.
    engine->Destroy(*parent);
    EXPECT_EQ(toChild.get(), child) << "destruction waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(toChild.get(), nullptr);
    EXPECT_EQ(again.get(), nullptr);
    EXPECT_FALSE(engine::ObjectRef{});
    // Other hangs under no destroyed object, so its reference holds until its scene is replaced
    // below.
    EXPECT_EQ(toOther.get(), other);
    engine->OpenScene(std::make_unique<engine::Scene>("Next"));
    EXPECT_EQ(toOther.get(), nullptr);
}
}  // namespace
