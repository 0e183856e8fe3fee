#include "engine/render/gl/texture_cache.h"

#include <stb_image.h>

#include "engine/core/log.h"

namespace engine {
namespace {
GLuint Upload(const unsigned char* rgba, int width, int height) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}
}  // namespace

TextureCache::TextureCache(std::filesystem::path contentDir) : picturesDir_(std::move(contentDir) / "pictures") {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = {Upload(white, 1, 1), 1, 1};
}

TextureCache::~TextureCache() {
    for (auto& [name, texture] : textures_)
        if (texture.id && texture.id != white_.id) glDeleteTextures(1, &texture.id);
    glDeleteTextures(1, &white_.id);
}

bool TextureCache::IsPlainPictureName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == ' ') return false;
    for (char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '-' || c == ' ';
        if (!plain) return false;
    }
    return true;
}

const Texture& TextureCache::Get(std::string_view name) {
    if (name.empty()) return white_;
    auto it = textures_.find(name);
    if (it == textures_.end()) it = textures_.emplace(std::string(name), Load(std::string(name))).first;
    return it->second.id ? it->second : white_;
}

Texture TextureCache::Load(const std::string& name) {
    if (!IsPlainPictureName(name)) {
        Log::Error("Picture name \"" + name + "\" is refused: only letters, digits, spaces, '_' and '-'");
        return {};
    }
    std::filesystem::path path = picturesDir_ / (name + ".png");
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        Log::Error("Picture \"" + name + "\" could not be loaded from pictures/" + name + ".png: " +
                   stbi_failure_reason());
        return {};
    }
    Texture texture{Upload(pixels, width, height), width, height};
    stbi_image_free(pixels);
    return texture;
}

}  // namespace engine
