#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/gl/gl_api.h"

namespace engine {

struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;
};

// Pictures loaded once: materials name one of <content>/pictures/ (a plain
// name), UI sprites give a path within the content folder ("icons/lock",
// ".png" optional). Every part of a name is plain (letters, digits, spaces,
// '_' and '-'), so it never reaches outside the content folder. A refused,
// missing or damaged picture gives one error line and then the plain white
// texture.
class TextureCache {
public:
    explicit TextureCache(std::filesystem::path contentDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture, or the white texture for an empty or failed name.
    const Texture& Get(std::string_view name);
    const Texture& GetSprite(std::string_view contentPath);
    // What a picture that is not there is drawn with.
    GLuint white() const { return white_.id; }
    static bool IsPlainPictureName(std::string_view name);
    static bool IsPlainContentPath(std::string_view path);

private:
    using Textures = std::map<std::string, Texture, std::less<>>;
    template <class LoadFn>
    const Texture& Cached(Textures& textures, std::string_view key, LoadFn&& load);
    Texture Load(const std::string& relativePath, bool plain);

    std::filesystem::path contentDir_;
    Textures pictures_, sprites_;  // by material picture name, by sprite path
    Texture white_;
};

}  // namespace engine
