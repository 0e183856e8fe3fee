#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A furniture catalogue (.sh3f): a zip archive of OBJ models with their
// materials and textures, and a properties file naming each model.
struct CatalogueModel {
    std::string id, name, creator, licence, catalogue;
    std::filesystem::path file;                  // the OBJ file, once unpacked
    float width = 0, depth = 0, height = 0;      // centimetres
    std::optional<std::vector<float>> rotation;  // 3x3, row by row
};

class Catalogue {
public:
    // Reads the archive's properties; nothing is unpacked yet.
    static std::optional<Catalogue> Open(const std::filesystem::path& archive, std::string& error);

    const std::map<std::string, CatalogueModel>& models() const { return models_; }
    // Unpacks the model's folder under `into`, and sets where its OBJ file is.
    bool Unpack(CatalogueModel& model, const std::filesystem::path& into, std::string& error) const;

private:
    std::filesystem::path archive_;
    std::map<std::string, CatalogueModel> models_;   // by id
    std::map<std::string, std::string> modelPaths_;  // id to the OBJ's path in the archive
};

// Java properties text (ISO-8859-1 with \uXXXX escapes) as UTF-8 keys and values.
std::map<std::string, std::string> ParseProperties(const std::string& latin1);
