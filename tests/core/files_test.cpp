/*
 * Checks how files are written and read under hostile or leftover conditions, and how JSON text is
 * held to limits of size and nesting. The file tests put links, pipes and old temporary files in a
 * folder of their own, call the function and look at what remains. WriteAtomic gives a result that
 * is false on success, hence the ASSERT_FALSE around it.
 */
#include "engine/core/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/core/limited_json.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
namespace Files = engine::Files;

TEST(Files, ASymlinkAtATemporaryNameIsNeitherFollowedNorTouched) {
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "SavedGame.json", victim = dir.path() / "victim";
    std::ofstream(victim) << "victim";
    // The link sits at the plain ".tmp" name, so a writer that opened that name would overwrite
    // the victim. The folder should end with three entries: link, victim and saved file.
    fs::create_symlink(victim, file.string() + ".tmp");

    ASSERT_FALSE(Files::WriteAtomic(file, "new"));
    ASSERT_FALSE(Files::WriteAtomic(file, "newer"));

    EXPECT_EQ(Files::ReadAll(victim), "victim");
    EXPECT_EQ(fs::read_symlink(file.string() + ".tmp"), victim);
    // symlink_status looks at the entry itself; a status that follows links would also accept a
    // link to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(Files::ReadAll(file), "newer");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}

TEST(Files, TemporaryFilesAKilledRunLeftAreClearedByTheFirstWrite) {
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "preferences.json";
    const std::string left = file.string() + ".tmp.k1lled00", other = file.string() + ".tmp.notours-at-all";
    std::ofstream(left) << "half";
    std::ofstream(other) << "other";
    // "symlink0" is as long as "k1lled00", so this entry is spared for being a link, not for its
    // name.
    fs::create_symlink(file, file.string() + ".tmp.symlink0");

    ASSERT_FALSE(Files::WriteAtomic(file, "new"));

    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(other));                                                    // not a name of ours
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file.string() + ".tmp.symlink0")));  // only files go
    EXPECT_EQ(Files::ReadAll(file), "new");
}

TEST(Files, OnlyARegularFileWithinItsLimitIsRead) {
    testing_support::TempDir dir;
    const fs::path regular = dir.path() / "regular", pipe = dir.path() / "pipe", zeros = dir.path() / "zeros",
                   folder = dir.path() / "folder", linked = dir.path() / "linked";
    std::ofstream(regular) << "0123456789";
    // Nobody writes to this pipe, so an ordinary blocking open for reading would hang the test.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // /dev/zero never ends. Reached through a link it is still refused, while the link to a
    // regular file is read: what counts is the target's kind.
    fs::create_symlink("/dev/zero", zeros);
    fs::create_directory(folder);
    fs::create_symlink(regular, linked);

    EXPECT_EQ(Files::ReadRegular(regular, 10).bytes, "0123456789");
    EXPECT_EQ(Files::ReadRegular(linked, 10).bytes, "0123456789");
    const std::pair<fs::path, std::string> refused[] = {
        {pipe, "it is not a regular file"},
        {zeros, "it is not a regular file"},
        {folder, "it is not a regular file"},
        {dir.path() / "absent", "it cannot be opened: No such file or directory"},
    };
    for (const auto& [path, failure] : refused) {
        SCOPED_TRACE(path.filename().string());
        // The limit is far above anything here, so each refusal is about the kind of file or its
        // absence.
        auto read = Files::ReadRegular(path, 1 << 20);
        EXPECT_FALSE(read.bytes);
        EXPECT_EQ(read.failure, failure);
    }
    // The file has ten bytes: a limit of 10 lets it through, 9 does not.
    auto large = Files::ReadRegular(regular, 9);
    EXPECT_FALSE(large.bytes);
    EXPECT_EQ(large.failure, "it is larger than the 9 bytes a file of its kind may have");
}

TEST(LimitedJson, NestingIsCountedOutsideStringsAndRefusedPastTheLimit) {
    const engine::JsonLimits limits{100, 3};
    // Brackets inside strings do not count, an escaped quote does not end a string, and an escaped
    // backslash does not escape the quote after it. Four opening brackets with five closing ones
    // are reported as too deep, not as bad JSON, because the limits are checked without parsing.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"a": [[1]]})", ""},
        {R"({"a": "[[[[[[", "b": ["\"[[[[", "\\"]})", ""},
        {R"([[[[]]]])", "it nests 4 levels deep, more than the 3 a file of its kind may have"},
        {R"({"a": [{"b": [1]}]})", "it nests 4 levels deep, more than the 3 a file of its kind may have"},
        {"[[[[" + std::string(5, ']'), "it nests 4 levels deep, more than the 3 a file of its kind may have"},
        {std::string(101, ' '), "it is 101 bytes, more than the 100 a file of its kind may have"},
    };
    for (const auto& [text, failure] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(engine::PastJsonLimits(text, limits).reason(), failure);
    }
    std::string failure;
    // Within both limits but cut short, so here the parser refuses it.
    EXPECT_FALSE(engine::ParseLimitedJson("[1,", limits, failure));
    EXPECT_EQ(failure, "it is not JSON");
}

}  // namespace
