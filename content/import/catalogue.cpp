/*
 * Reads furniture catalogues straight from their zip archives. Opening one decodes its properties
 * text to UTF-8, builds a record for each numbered model and remembers where the model's OBJ file
 * lies; the archive is closed again before the result is returned. Unpacking a model reopens the
 * archive and copies out the OBJ's folder. An archive that cannot be read gives an empty or false
 * result, with a message in the caller's error string.
 */
#include "content/import/catalogue.h"

#include <zip.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {
// Encodes one code up to 0xFFFF as one to three bytes. For 0xE9 the top bits give 0xC0 | 3 = 0xC3
// and the low six give 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// One logical line: continuation lines joined, escapes resolved.
std::string Unescape(const std::string& raw) {
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        unsigned char c = raw[i];
        // A backslash that ends the text has nothing to escape and is kept. Plain bytes go through
        // AppendUtf8 too, because a Latin-1 byte from 0x80 up needs two bytes in UTF-8.
        if (c != '\\' || i + 1 == raw.size()) {
            AppendUtf8(out, c);
            continue;
        }
        char e = raw[++i];
        if (e == 'u' && i + 4 < raw.size()) {
            AppendUtf8(out, unsigned(std::stoul(raw.substr(i + 1, 4), nullptr, 16)));
            i += 4;
        } else {
            out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        }
    }
    return out;
}

std::string Trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t\r\f"), b = s.find_last_not_of(" \t\r\f");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;

Zip OpenZip(const std::filesystem::path& archive, std::string& error) {
    int code = 0;
    Zip zip(zip_open(archive.c_str(), ZIP_RDONLY, &code));
    if (!zip) error = archive.string() + " is not a readable zip archive (libzip error " + std::to_string(code) + ")";
    return zip;
}

std::optional<std::string> ReadEntry(zip_t* zip, zip_uint64_t index) {
    zip_stat_t stat;
    if (zip_stat_index(zip, index, 0, &stat) != 0) return std::nullopt;
    zip_file_t* file = zip_fopen_index(zip, index, 0);
    if (!file) return std::nullopt;
    std::string bytes(stat.size, '\0');
    zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    // A short read counts as a failure, so a caller never gets a truncated entry padded with zero
    // bytes.
    if (read != zip_int64_t(stat.size)) return std::nullopt;
    return bytes;
}
}  // namespace

std::map<std::string, std::string> ParseProperties(const std::string& latin1) {
    std::map<std::string, std::string> values;
    std::istringstream in(latin1);
    std::string line, logical;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string trimmed = logical.empty() ? Trim(line)
                                              : line.substr(line.find_first_not_of(" \t") == std::string::npos
                                                                ? line.size()
                                                                : line.find_first_not_of(" \t"));
        // Only the start of a logical line can be blank or a comment; a continuation that begins
        // with # is part of the value.
        if (logical.empty() && (trimmed.empty() || trimmed[0] == '#' || trimmed[0] == '!')) continue;
        std::size_t backslashes = 0;
        while (backslashes < trimmed.size() && trimmed[trimmed.size() - 1 - backslashes] == '\\') ++backslashes;
        // An odd run of backslashes leaves one unescaped, which joins the next line: one or three
        // continue, while two are an escaped backslash and end the line.
        if (backslashes % 2 == 1) {
            logical += trimmed.substr(0, trimmed.size() - 1);
            continue;
        }
        logical += trimmed;
        std::size_t split = logical.find_first_of("=:");
        // A separator behind a backslash belongs to the key: a\:b=c passes over the colon, splits
        // at the equals sign and gives key a:b with value c.
        while (split != std::string::npos && split > 0 && logical[split - 1] == '\\')
            split = logical.find_first_of("=:", split + 1);
        std::string key = split == std::string::npos ? logical : logical.substr(0, split);
        std::string value = split == std::string::npos ? std::string() : logical.substr(split + 1);
        // Trimming comes before unescaping, so blanks written as escapes survive. A repeated key
        // keeps its last value.
        values[Unescape(Trim(key))] = Unescape(Trim(value));
        logical.clear();
    }
    return values;
}

std::optional<Catalogue> Catalogue::Open(const std::filesystem::path& archive, std::string& error) {
    Zip zip = OpenZip(archive, error);
    if (!zip) return std::nullopt;
    zip_int64_t index = zip_name_locate(zip.get(), "PluginFurnitureCatalog.properties", 0);
    std::optional<std::string> text = index < 0 ? std::nullopt : ReadEntry(zip.get(), zip_uint64_t(index));
    if (!text) {
        error = archive.string() + " holds no readable PluginFurnitureCatalog.properties";
        return std::nullopt;
    }
    auto properties = ParseProperties(*text);
    Catalogue catalogue;
    catalogue.archive_ = archive;
    auto get = [&](const std::string& key) {
        auto it = properties.find(key);
        return it == properties.end() ? std::string() : it->second;
    };
    // Models are numbered from 1 and the first missing or empty id ends the list: with id#1, id#2
    // and id#4, only two are read.
    for (int n = 1;; ++n) {
        std::string suffix = "#" + std::to_string(n);
        std::string id = get("id" + suffix);
        if (id.empty()) break;
        CatalogueModel model;
        model.id = id;
        model.name = get("name" + suffix);
        model.creator = get("creator" + suffix);
        std::string own = get("license" + suffix);
        model.licence = own.empty() ? get("license") : own;
        model.catalogue = get("name");
        // The leading 0 lets a missing size parse as 0, where stof would throw on empty text; 45.5
        // becomes 045.5, still 45.5.
        model.width = std::stof("0" + get("width" + suffix));
        model.depth = std::stof("0" + get("depth" + suffix));
        model.height = std::stof("0" + get("height" + suffix));
        if (std::string rotation = get("modelRotation" + suffix); !rotation.empty()) {
            std::istringstream numbers(rotation);
            std::vector<float> m(9);
            for (float& v : m) numbers >> v;
            // Fewer than nine readable numbers leave the model unrotated.
            if (numbers) model.rotation = m;
        }
        std::string path = get("model" + suffix);
        // Entry names in the zip carry no leading slash, so it goes before the path is compared
        // with them.
        if (!path.empty() && path[0] == '/') path.erase(0, 1);
        catalogue.modelPaths_[id] = path;
        catalogue.models_[id] = model;
    }
    return catalogue;
}

bool Catalogue::Unpack(CatalogueModel& model, const std::filesystem::path& into, std::string& error) const {
    auto path = modelPaths_.find(model.id);
    if (path == modelPaths_.end() || path->second.empty()) {
        error = "no model file for " + model.id;
        return false;
    }
    // Everything in the folder of the OBJ file: its materials and textures.
    std::string folder = std::filesystem::path(path->second).parent_path().string() + "/";
    Zip zip = OpenZip(archive_, error);
    if (!zip) return false;
    zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        std::string name = zip_get_name(zip.get(), zip_uint64_t(i), 0);
        // The slash at the end of folder keeps bed/ from also matching bed2/. Names with .. are
        // skipped, since they could lead outside into.
        if (!name.starts_with(folder) || name.ends_with("/") || name.find("..") != std::string::npos) continue;
        std::optional<std::string> bytes = ReadEntry(zip.get(), zip_uint64_t(i));
        if (!bytes) {
            error = "could not unpack " + name;
            return false;
        }
        std::filesystem::path out = into / name;
        std::filesystem::create_directories(out.parent_path());
        std::ofstream(out, std::ios::binary) << *bytes;
    }
    model.file = into / path->second;
    if (!std::filesystem::exists(model.file)) {
        error = path->second + " is not in the archive";
        return false;
    }
    return true;
}
