// Imports the chosen furniture models into content/models: each model part
// (one material) simplified to its share of the model's triangle budget and
// written in the engine's mesh format, its picture scaled down, and the
// manifest and CREDITS naming each model's creator and licence.
//
//   hf_import_models [--catalogues DIR] [--list FILE] [--out DIR]
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <meshoptimizer.h>
#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <assimp/Importer.hpp>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "content/import/catalogue.h"
#include "engine/render/model_mesh.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr int kTextureSize = 256;
// A model seen only in passing stays under this; story pieces looked at up close may say "closeUp".
constexpr int kMaxTriangles = 5000;

// One entry of the list. The id finds the model in the catalogues, name becomes its manifest key
// and the stem of its file names, and triangles is the budget its parts share.
struct Choice {
    std::string id, name;
    int triangles = 0;
    bool closeUp = false;
};

struct Part {
    engine::MeshData mesh;
    std::array<float, 4> color{1, 1, 1, 1};
    fs::path texture;
};

// Licences that let us ship a model: public domain or attribution only.
std::string LicenceKind(const std::string& licence) {
    if (licence.find("Public domain") != std::string::npos || licence.find("CC0") != std::string::npos) return "CC0";
    // The match is literal, so "Attribution-ShareAlike 3.0" does not pass. The empty answer that
    // follows makes main refuse the model.
    if (licence.find("Attribution 3.0") != std::string::npos) return "CC-BY 3.0";
    return "";
}

// The catalogue's frame (y up, front to +z, width along x, centimetres
// scaled to the listed size) turned into the game's: front to +x, width
// along z, metres, standing on its origin.
void ToGameFrame(std::vector<Part>& parts, const CatalogueModel& model) {
    glm::vec3 low(1e30f), high(-1e30f);
    auto rotate = [&](glm::vec3 p) {
        if (!model.rotation) return p;
        const auto& m = *model.rotation;
        return glm::vec3(m[0] * p.x + m[1] * p.y + m[2] * p.z, m[3] * p.x + m[4] * p.y + m[5] * p.z,
                         m[6] * p.x + m[7] * p.y + m[8] * p.z);
    };
    for (Part& part : parts)
        for (auto& v : part.mesh.vertices) {
            v.position = rotate(v.position);
            v.normal = rotate(v.normal);
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
        }
    // A flat model has no extent along one axis; the floor keeps the division below finite.
    glm::vec3 extent = glm::max(high - low, glm::vec3(1e-6f));
    glm::vec3 size = glm::vec3(model.width, model.height, model.depth) * 0.01f;
    // Each axis is fitted on its own: a model 180 units wide and listed at 90 cm gets 0.9 / 180 =
    // 0.005 along x.
    glm::vec3 scale = size / extent;
    // The middle in x and z but the bottom in y, so the model ends up resting on y = 0.
    glm::vec3 centre((low.x + high.x) / 2, low.y, (low.z + high.z) / 2);
    for (Part& part : parts)
        for (auto& v : part.mesh.vertices) {
            glm::vec3 p = (v.position - centre) * scale;
            // Normals take the inverse scale, or an uneven one would tilt them off the surface:
            // under scale (1, 2, 1), (1, 1, 0) becomes (1, 0.5, 0) before normalizing.
            glm::vec3 n = glm::normalize(v.normal / scale);
            // A quarter turn about y: the front (0, 0, 1) goes to (1, 0, 0), and (1, 0, 0) to (0,
            // 0, -1). It mirrors nothing, so triangle winding holds.
            v.position = {p.z, p.y, -p.x};
            v.normal = {n.z, n.y, -n.x};
        }
}

// Some materials name a picture by a path on its maker's disk: then its file
// name in the model's folder, or the folder's only picture.
fs::path FindPicture(const fs::path& folder, std::string named) {
    // Only / separates folders for filename() on Linux, so without this C:\maps\wood.jpg would
    // count as one long name.
    std::replace(named.begin(), named.end(), '\\', '/');
    for (fs::path candidate : {folder / named, folder / fs::path(named).filename()})
        if (fs::is_regular_file(candidate)) return candidate;
    std::vector<fs::path> pictures;
    for (const auto& file : fs::directory_iterator(folder)) {
        std::string ext = file.path().extension().string();
        if (ext == ".jpg" || ext == ".jpeg" || ext == ".png" || ext == ".JPG" || ext == ".PNG")
            pictures.push_back(file.path());
    }
    return pictures.size() == 1 ? pictures[0] : fs::path();
}

// Gathers the scene's triangles by material and returns them in the game's frame. An empty result
// means failure to the caller; error is filled only when Assimp could not read the file.
std::vector<Part> LoadParts(const CatalogueModel& model, std::string& error) {
    Assimp::Importer importer;
    // PreTransformVertices bakes the node transforms into the vertices, so the meshes can be read
    // below without walking the node tree. SortByPType splits points and lines into meshes of
    // their own, which the loop then skips whole.
    const aiScene* scene = importer.ReadFile(
        model.file.string(), aiProcess_Triangulate | aiProcess_JoinIdenticalVertices | aiProcess_GenSmoothNormals |
                                 aiProcess_PreTransformVertices | aiProcess_SortByPType | aiProcess_FlipUVs);
    if (!scene) {
        error = importer.GetErrorString();
        return {};
    }
    std::map<unsigned, Part> byMaterial;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        if (!(mesh->mPrimitiveTypes & aiPrimitiveType_TRIANGLE)) continue;
        Part& part = byMaterial[mesh->mMaterialIndex];
        // Several meshes can share a material, and the indices of each start at 0: after 100
        // earlier vertices, index 5 must become 105.
        auto base = std::uint32_t(part.mesh.vertices.size());
        for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
            engine::MeshVertex vertex{};
            vertex.position = {mesh->mVertices[v].x, mesh->mVertices[v].y, mesh->mVertices[v].z};
            if (mesh->mNormals) vertex.normal = {mesh->mNormals[v].x, mesh->mNormals[v].y, mesh->mNormals[v].z};
            // Straight up replaces a missing or degenerate normal, as normalizing a zero vector in
            // ToGameFrame would give NaN.
            if (!std::isfinite(vertex.normal.x) || glm::length(vertex.normal) < 1e-6f) vertex.normal = {0, 1, 0};
            if (mesh->mTextureCoords[0]) vertex.uv = {mesh->mTextureCoords[0][v].x, mesh->mTextureCoords[0][v].y};
            part.mesh.vertices.push_back(vertex);
        }
        for (unsigned f = 0; f < mesh->mNumFaces; ++f)
            if (mesh->mFaces[f].mNumIndices == 3)
                for (int k = 0; k < 3; ++k) part.mesh.indices.push_back(base + mesh->mFaces[f].mIndices[k]);
    }
    std::vector<Part> parts;
    for (auto& [index, part] : byMaterial) {
        if (part.mesh.indices.empty()) continue;
        const aiMaterial* material = scene->mMaterials[index];
        aiColor4D diffuse(1, 1, 1, 1);
        // Get leaves its target untouched when the material lacks the value, so the white and the
        // full opacity set beforehand stand.
        material->Get(AI_MATKEY_COLOR_DIFFUSE, diffuse);
        float opacity = 1.0f;
        material->Get(AI_MATKEY_OPACITY, opacity);
        part.color = {diffuse.r, diffuse.g, diffuse.b, std::clamp(opacity, 0.0f, 1.0f)};
        aiString texture;
        if (material->GetTexture(aiTextureType_DIFFUSE, 0, &texture) == AI_SUCCESS) {
            fs::path file = FindPicture(model.file.parent_path(), texture.C_Str());
            if (!file.empty()) {
                part.texture = file;
                part.color = {1, 1, 1, part.color[3]};  // the picture gives the colour
            }
        }
        parts.push_back(std::move(part));
    }
    // Done once for all parts together, because the fit needs the bounds of the whole model.
    ToGameFrame(parts, model);
    return parts;
}

// Reduces the mesh in place and reorders it for drawing. The mesh must have vertices, as the
// address of the first is taken; LoadParts drops parts without triangles. A target of 100
// triangles means 300 indices, and the cluster pass runs when more than 375 remain.
void Simplify(engine::MeshData& mesh, std::size_t targetTriangles) {
    const float* positions = &mesh.vertices[0].position.x;
    std::size_t stride = sizeof(engine::MeshVertex), target = targetTriangles * 3;
    if (mesh.indices.size() > target) {
        std::vector<std::uint32_t> out(mesh.indices.size());
        out.resize(meshopt_simplify(out.data(), mesh.indices.data(), mesh.indices.size(), positions,
                                    mesh.vertices.size(), stride, target, 0.05f, 0, nullptr));
        // Seams can hold it above its share: then clusters, which always reach it.
        if (out.size() > target + target / 4)
            out.resize(meshopt_simplifySloppy(out.data(), out.data(), out.size(), positions, mesh.vertices.size(),
                                              stride, target, 0.2f, nullptr));
        mesh.indices = std::move(out);
    }
    meshopt_optimizeVertexCache(mesh.indices.data(), mesh.indices.data(), mesh.indices.size(), mesh.vertices.size());
    std::vector<engine::MeshVertex> vertices(mesh.vertices.size());
    // Runs last, as it lays vertices out in the order the final indices use them. It rewrites the
    // indices to match and drops vertices no triangle uses, hence the resize.
    vertices.resize(meshopt_optimizeVertexFetch(vertices.data(), mesh.indices.data(), mesh.indices.size(),
                                                mesh.vertices.data(), mesh.vertices.size(), stride));
    mesh.vertices = std::move(vertices);
}

bool WriteTexture(const fs::path& from, const fs::path& to) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(from.c_str(), &w, &h, &channels, 4);
    if (!pixels) return false;
    // Capped at 1 so that small pictures are not enlarged: 1024x512 gives 0.25 and 256x128. A very
    // thin picture could round down to 0, so each side is at least 1.
    float shrink = std::min(1.0f, float(kTextureSize) / float(std::max(w, h)));
    int tw = std::max(1, int(float(w) * shrink)), th = std::max(1, int(float(h) * shrink));
    std::vector<unsigned char> scaled(std::size_t(tw) * th * 4);
    stbir_resize_uint8(pixels, w, h, 0, scaled.data(), tw, th, 0, 4);
    stbi_image_free(pixels);
    return stbi_write_png(to.c_str(), tw, th, 4, scaled.data(), tw * 4) != 0;
}

// A missing file, bad JSON or an entry without id, name or triangles throws. main calls this
// before it deletes old output, so such a run leaves that untouched.
std::vector<Choice> ReadList(const fs::path& file) {
    std::ifstream in(file);
    json list = json::parse(in);
    std::vector<Choice> choices;
    for (const json& entry : list.at("models"))
        choices.push_back({entry.at("id"), entry.at("name"), entry.at("triangles"), entry.value("closeUp", false)});
    return choices;
}

// Unpacks, loads, simplifies and writes one model, and returns its manifest entry, or null with
// error set. The model is a copy because Unpack fills in its file.
json ImportModel(const Choice& choice, CatalogueModel model, const Catalogue& catalogue, const fs::path& work,
                 const fs::path& out, std::string& error) {
    if (!catalogue.Unpack(model, work, error)) return nullptr;
    std::vector<Part> parts = LoadParts(model, error);
    if (parts.empty()) {
        error = "no triangles (" + error + ")";
        return nullptr;
    }
    std::size_t total = 0;
    for (const Part& part : parts) total += part.mesh.indices.size() / 3;
    json entry = {{"id", model.id},           {"title", model.name},
                  {"creator", model.creator}, {"catalogue", model.catalogue},
                  {"licence", model.licence}, {"licenceKind", LicenceKind(model.licence)},
                  {"parts", json::array()}};
    glm::vec3 low(1e30f), high(-1e30f);
    std::size_t triangles = 0;
    std::map<fs::path, std::string> textures;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Part& part = parts[i];
        // Multiplied before dividing to keep integer precision: 3000 of 12000 triangles with a
        // budget of 2000 get 500. Tiny parts can come to 0, so Simplify is asked for at least 4.
        // The total was counted before the loop, since Simplify shrinks the parts one by one.
        std::size_t share =
            part.mesh.indices.size() / 3 * std::size_t(choice.triangles) / std::max<std::size_t>(total, 1);
        Simplify(part.mesh, std::max<std::size_t>(share, 4));
        if (part.mesh.indices.empty()) continue;
        for (const auto& v : part.mesh.vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
        }
        triangles += part.mesh.indices.size() / 3;
        std::string meshFile = choice.name + "_" + std::to_string(entry["parts"].size()) + ".mesh";
        std::ofstream(out / meshFile, std::ios::binary) << engine::EncodeModelMesh(part.mesh);
        json listed = {{"mesh", meshFile}, {"color", part.color}, {"triangles", part.mesh.indices.size() / 3}};
        if (!part.texture.empty()) {
            // Parts sharing a picture share one PNG: fresh is true just for the first. A picture
            // that fails leaves an empty name in the map, so later parts neither retry nor warn
            // again.
            auto [it, fresh] =
                textures.emplace(part.texture, choice.name + "_" + std::to_string(textures.size()) + ".png");
            if (fresh && !WriteTexture(part.texture, out / it->second)) {
                std::cerr << "warning: " << choice.name << ": picture " << part.texture.filename()
                          << " could not be read; its part keeps its colour\n";
                it->second.clear();
            }
            if (!it->second.empty()) listed["texture"] = it->second;
        }
        entry["parts"].push_back(listed);
    }
    entry["triangles"] = triangles;
    entry["bounds"] = {{"min", {low.x, low.y, low.z}}, {"max", {high.x, high.y, high.z}}};
    return entry;
}

// Built from the same entries as the manifest, so failed models are absent. json objects are
// sorted by key, which lists the models by name.
std::string Credits(const json& models) {
    std::string text =
        "Furniture and props: models from the Sweet Home 3D furniture libraries (Debian's\n"
        "sweethome3d-furniture), simplified for this game. Each is listed with its creator,\n"
        "its catalogue and its licence. CC-BY 3.0: https://creativecommons.org/licenses/by/3.0/\n\n";
    for (const auto& [name, model] : models.items())
        text += model["title"].get<std::string>() + " (" + name + ") by " + model["creator"].get<std::string>() + ", " +
                model["catalogue"].get<std::string>() + ", " + model["licence"].get<std::string>() + "\n";
    return text;
}
}  // namespace

// Imports what it can and returns 1 if any model failed, with the rest still written. Flags come
// in pairs with their value; a lone last argument is ignored.
int main(int argc, char** argv) {
    fs::path catalogues = "/usr/share/sweethome3d/furniture", list = "content/import/models.json",
             out = "content/models";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        (flag == "--catalogues" ? catalogues : flag == "--list" ? list : out) = argv[i + 1];
    }
    std::vector<Choice> choices = ReadList(list);
    std::vector<Catalogue> opened;
    for (const auto& file : fs::directory_iterator(catalogues)) {
        if (file.path().extension() != ".sh3f") continue;
        std::string error;
        if (auto catalogue = Catalogue::Open(file.path(), error))
            opened.push_back(std::move(*catalogue));
        else
            std::cerr << "warning: " << error << "\n";
    }
    fs::path work = fs::temp_directory_path() / ("hf_import_" + std::to_string(::getpid()));
    fs::create_directories(out);
    // Old meshes and pictures go first, or those of models no longer in the list would stay
    // behind. Other files are left alone.
    for (const auto& old : fs::directory_iterator(out))
        if (old.path().extension() == ".mesh" || old.path().extension() == ".png") fs::remove(old.path());
    json models = json::object();
    int failed = 0;
    for (const Choice& choice : choices) {
        // Points into opened, which no longer changes. When several catalogues hold the id, the
        // last one opened wins.
        const Catalogue* from = nullptr;
        for (const Catalogue& c : opened)
            if (c.models().contains(choice.id)) from = &c;
        std::string error;
        // Stays null when a check below refuses the model, so one test covers refusals and failed
        // imports alike.
        json entry;
        if (!from)
            error = "not in any catalogue";
        else if (LicenceKind(from->models().at(choice.id).licence).empty())
            error = "licence \"" + from->models().at(choice.id).licence + "\" is neither CC0 nor CC-BY";
        else if (choice.triangles > kMaxTriangles && !choice.closeUp)
            error = "a budget above " + std::to_string(kMaxTriangles) + " triangles is for close-up pieces only";
        else
            entry = ImportModel(choice, from->models().at(choice.id), *from, work, out, error);
        if (entry.is_null()) {
            std::cerr << "error: " << choice.name << " (" << choice.id << "): " << error << "\n";
            ++failed;
            continue;
        }
        std::cout << choice.name << ": " << entry["triangles"] << " triangles in " << entry["parts"].size()
                  << " parts\n";
        models[choice.name] = entry;
    }
    fs::remove_all(work);
    std::ofstream(out / "manifest.json") << json{{"version", 1}, {"models", models}}.dump(1) << "\n";
    std::ofstream(out / "CREDITS") << Credits(models);
    return failed ? 1 : 0;
}
