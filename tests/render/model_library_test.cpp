/*
 * Checks the mesh file format and the library that serves model parts from a content folder. The
 * first tests encode one triangle, read it back, then damage copies of the bytes and match the
 * decoder's message. The library tests write a small manifest with mesh files into a temporary
 * folder and ask for parts by model name and number. A part that cannot be had comes back as a box
 * with one error line, so callers still get something to draw.
 */
#include "engine/render/model_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/render/model_mesh.h"
#include "tests/support/temp_dir.h"

namespace {
using engine::LogCapture;
using engine::LogLevel;
using engine::MeshData;
using engine::ModelLibrary;

// The smallest mesh that decodes: one triangle, with differing positions and texture coordinates
// so that mixed-up vertices would show.
MeshData Triangle() {
    MeshData mesh;
    mesh.vertices = {{{0, 0, 0}, {0, 1, 0}, {0, 0}}, {{1, 0, 0}, {0, 1, 0}, {1, 0}}, {{0, 0, 1}, {0, 1, 0}, {0, 1}}};
    mesh.indices = {0, 1, 2};
    return mesh;
}

TEST(ModelMeshTest, AMeshReadsBackAsItWasWritten) {
    std::string error;
    auto read = engine::DecodeModelMesh(engine::EncodeModelMesh(Triangle()), error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->vertices.size(), 3u);
    EXPECT_EQ(read->vertices[1].position, glm::vec3(1, 0, 0));
    EXPECT_EQ(read->vertices[2].uv, glm::vec2(0, 1));
    EXPECT_EQ(read->indices, (std::vector<std::uint32_t>{0, 1, 2}));
}

// Offsets within the file: the header is the magic, the version, the counts.
constexpr std::size_t kVersionAt = 8, kVertexCountAt = 12, kFirstFloatAt = 20;

// Overwrites four bytes in place in the machine's own byte order; the string must already reach at
// least four bytes past the offset.
void PutU32(std::string& bytes, std::size_t at, std::uint32_t value) { std::memcpy(&bytes[at], &value, 4); }

TEST(ModelMeshTest, DamagedFilesAreRefusedWithTheirFault) {
    const std::string good = engine::EncodeModelMesh(Triangle());
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* says;
    };
    // Every entry damages a fresh copy of the good bytes, and its last field is a part of the
    // message expected, so a refusal for another reason fails too.
    const Case cases[] = {
        {"empty", [](std::string& b) { b.clear(); }, "not a mesh file"},
        {"other magic", [](std::string& b) { b[0] = 'X'; }, "not a mesh file"},
        {"newer version", [](std::string& b) { PutU32(b, kVersionAt, 2); }, "version 2"},
        {"cut short", [](std::string& b) { b.resize(b.size() - 1); }, "its counts say"},
        {"bytes past the end", [](std::string& b) { b += "x"; }, "its counts say"},
        {"huge vertex count", [](std::string& b) { PutU32(b, kVertexCountAt, 0xFFFFFFFFu); }, "out of range"},
        {"no triangles",
         [](std::string& b) {
             // The file is cut to its 20-byte header and both counts are set to zero, so the
             // length agrees with the counts and the fault left to find is the lack of triangles.
             b.resize(kFirstFloatAt);
             PutU32(b, kVertexCountAt, 0);
             PutU32(b, kVertexCountAt + 4, 0);
         },
         "no triangles"},
        {"index past the vertices", [](std::string& b) { PutU32(b, b.size() - 4, 3); }, "past its 3 vertices"},
        {"not a number",
         [](std::string& b) {
             // The size and the counts stay right, so the value itself has to be looked at.
             float nan = std::numeric_limits<float>::quiet_NaN();
             std::memcpy(&b[kFirstFloatAt], &nan, 4);
         },
         "not finite"},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        c.damage(bytes);
        std::string error;
        EXPECT_FALSE(engine::DecodeModelMesh(bytes, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
}

// True if an error entry contains the text; entries of other levels are passed over.
bool ErrorSays(const LogCapture& log, std::string_view text) {
    for (const auto& e : log.entries())
        if (e.level == LogLevel::Error && e.text.find(text) != std::string::npos) return true;
    return false;
}

class ModelLibraryTest : public ::testing::Test {
protected:
    void Write(const std::string& name, const std::string& bytes) {
        // The folder is made on demand, so a test that writes nothing leaves no models folder at
        // all.
        std::filesystem::create_directories(content.path() / "models");
        std::ofstream(content.path() / "models" / name, std::ios::binary) << bytes;
    }
    // Part 0 is good, part 1 has a damaged file and part 2 a path that climbs out of the folder.
    // The bounds are uneven on purpose: a fallback box of a fixed size would not match them.
    void WriteManifest() {
        Write("manifest.json", R"({"version": 1, "models": {"stool": {
            "bounds": {"min": [-0.2, 0, -0.3], "max": [0.2, 0.5, 0.3]},
            "parts": [{"mesh": "stool_0.mesh", "color": [0.5, 0.4, 0.3, 1], "texture": "stool_0.png"},
                      {"mesh": "stool_1.mesh"},
                      {"mesh": "../../outside.mesh"}]}}})");
        Write("stool_0.mesh", engine::EncodeModelMesh(Triangle()));
        // Six bytes, fewer than the eight that come before the version, so it is refused as no
        // mesh file.
        Write("stool_1.mesh", "HFMESH");
    }
    // Compares the corners of the part's vertices with the given ones. The check for an empty mesh
    // comes first, since without vertices the corners would keep their huge starting values.
    static void ExpectBox(const ModelLibrary::Part& part, glm::vec3 low, glm::vec3 high) {
        ASSERT_FALSE(part.mesh.vertices.empty());
        glm::vec3 min(1e9f), max(-1e9f);
        for (const auto& v : part.mesh.vertices) {
            min = glm::min(min, v.position);
            max = glm::max(max, v.position);
        }
        EXPECT_LT(glm::length(min - low), 1e-5f);
        EXPECT_LT(glm::length(max - high), 1e-5f);
    }
    testing_support::TempDir content;
};

TEST_F(ModelLibraryTest, APartIsReadOnceWithItsColourAndPicture) {
    WriteManifest();
    ModelLibrary library(content.path());
    const ModelLibrary::Part& part = library.Get("stool", 0);
    EXPECT_EQ(part.mesh.indices.size(), 3u);
    EXPECT_EQ(part.color, (engine::Color{0.5f, 0.4f, 0.3f, 1.0f}));
    EXPECT_EQ(part.texture, "models/stool_0.png");
    // With the file gone, a second read could not give the triangle, and the equal address shows
    // that the reference handed out earlier still holds.
    std::filesystem::remove(content.path() / "models" / "stool_0.mesh");
    EXPECT_EQ(&library.Get("stool", 0), &part) << "kept, not read again";
}

// Each fault logs one line naming the part and draws a box over the model's bounds.
TEST_F(ModelLibraryTest, AMissingOrDamagedPartIsABoxFillingTheModelsBounds) {
    WriteManifest();
    ModelLibrary library(content.path());
    struct Case {
        const char* model;
        int part;
        const char* says;
    };
    // The manifest lists parts 0 to 2, so 3 is just past the end and -1 just before the start.
    for (const Case& c :
         {Case{"stool", 1, "could not be read (not a mesh file)"}, Case{"stool", 2, "names no plain mesh file"},
          Case{"stool", 3, "is not in the manifest"}, Case{"stool", -1, "is not in the manifest"}}) {
        // A new capture for every case starts the count at zero, while the library is shared by
        // them all.
        LogCapture log;
        const ModelLibrary::Part& part = library.Get(c.model, c.part);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.part;
        EXPECT_TRUE(ErrorSays(log, c.says)) << c.part;
        ExpectBox(part, {-0.2f, 0, -0.3f}, {0.2f, 0.5f, 0.3f});
        EXPECT_TRUE(part.texture.empty());
        // The box is kept like a good part, so asking again adds no second error line.
        library.Get(c.model, c.part);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << "said once";
    }
}

TEST_F(ModelLibraryTest, WithoutAReadableManifestEveryModelIsAStandingUnitBox) {
    for (const char* manifest : {"", "{not json", R"({"models": 3})", R"([1, 2])"}) {
        // An entry with no characters writes no file. Such an entry has to come before the others,
        // because the folder is shared by all rounds and a manifest once written stays there.
        if (*manifest) Write("manifest.json", manifest);
        ModelLibrary library(content.path());
        // The capture starts after the library is built, so the error line has to come from asking
        // for the part.
        LogCapture log;
        // Without a manifest there are no bounds to fill, so the box is one unit a side, with its
        // base at y = 0 and its middle over the origin.
        ExpectBox(library.Get("stool", 0), {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f});
        EXPECT_TRUE(ErrorSays(log, "model manifest models/manifest.json could not be read")) << manifest;
    }
}

}  // namespace
