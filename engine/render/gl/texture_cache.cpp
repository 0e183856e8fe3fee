/*
 * Loads PNG pictures into GL textures on first request and owns them until the cache is destroyed.
 * Get and GetSprite each check their own map through Cached, which calls Load on a miss, and Load
 * hands the decoded pixels to Upload. Failures are stored with id 0 and answered with the white
 * texture. Map entries don't move, so returned references last as long as the cache. A GL context
 * must be current throughout.
 */
#include "engine/render/gl/texture_cache.h"

#include <stb_image.h>

#include "engine/core/log.h"

namespace engine {
namespace {
// Expects tightly packed RGBA rows, and leaves the new texture bound on the active unit.
GLuint Upload(const unsigned char* rgba, int width, int height) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The minifying filter reads mip levels; without the full chain a picture larger than one
    // pixel would be incomplete and could not be sampled properly.
    glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}
}  // namespace

TextureCache::TextureCache(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = {Upload(white, 1, 1), 1, 1};
}

TextureCache::~TextureCache() {
    // Failed entries hold id 0 rather than the white texture's id, so white is deleted just once,
    // below.
    for (Textures* textures : {&pictures_, &sprites_})
        for (auto& [name, texture] : *textures)
            if (texture.id) glDeleteTextures(1, &texture.id);
    glDeleteTextures(1, &white_.id);
}

bool TextureCache::IsPlainPictureName(std::string_view name) {
    // Bytes are compared with ASCII ranges, so accented letters are refused whatever the locale.
    if (name.empty() || name.size() > 128 || name.front() == ' ') return false;
    for (char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '-' || c == ' ';
        if (!plain) return false;
    }
    return true;
}

// For "icons/lock.png" the suffix goes first, then "icons" and "lock" are checked. Dots are not
// plain, so ".." fails, and a leading, doubled or trailing slash leaves an empty part, which fails
// too.
bool TextureCache::IsPlainContentPath(std::string_view path) {
    if (path.size() > 4 && path.substr(path.size() - 4) == ".png") path.remove_suffix(4);
    while (true) {
        size_t slash = path.find('/');
        if (!IsPlainPictureName(path.substr(0, slash))) return false;
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

const Texture& TextureCache::Get(std::string_view name) {
    if (name.empty()) return white_;
    // The name is checked inside the loader, so only a first request pays for it.
    return Cached(pictures_, name, [&] { return Load("pictures/" + std::string(name), IsPlainPictureName(name)); });
}

const Texture& TextureCache::GetSprite(std::string_view contentPath) {
    if (contentPath.empty()) return white_;
    return Cached(sprites_, contentPath,
                  [&] { return Load(std::string(contentPath), IsPlainContentPath(contentPath)); });
}

template <class LoadFn>
const Texture& TextureCache::Cached(Textures& textures, std::string_view key, LoadFn&& load) {
    auto it = textures.find(key);
    // A failed load is kept as well, which gives one error line per name and no further attempts
    // at the file.
    if (it == textures.end()) it = textures.emplace(std::string(key), load()).first;
    return it->second.id ? it->second : white_;
}

Texture TextureCache::Load(const std::string& relativePath, bool plain) {
    if (!plain) {
        Log::Error("Picture \"" + relativePath +
                   "\" is refused: only letters, digits, spaces, '_' and '-' between the slashes");
        return {};
    }
    std::string file = relativePath.ends_with(".png") ? relativePath : relativePath + ".png";
    std::filesystem::path path = contentDir_ / file;
    int width = 0, height = 0, channels = 0;
    // The final 4 makes the decoder deliver RGBA whatever the file holds, as Upload expects;
    // channels receives the file's own count.
    unsigned char* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        Log::Error("Picture " + file + " could not be loaded: " + stbi_failure_reason());
        return {};
    }
    Texture texture{Upload(pixels, width, height), width, height};
    stbi_image_free(pixels);
    return texture;
}

}  // namespace engine
