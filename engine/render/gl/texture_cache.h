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

// Pictures by name from <content>/pictures/<name>.png, loaded once. A name
// is plain (letters, digits, spaces, '_' and '-'): it never reaches outside
// that folder. A refused, missing or damaged picture gives one error line
// and then the plain white texture.
class TextureCache {
public:
    explicit TextureCache(std::filesystem::path contentDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture, or the white texture for an empty or failed name.
    const Texture& Get(std::string_view name);
    const Texture& white() const { return white_; }
    static bool IsPlainPictureName(std::string_view name);

private:
    Texture Load(const std::string& name);

    std::filesystem::path picturesDir_;
    std::map<std::string, Texture, std::less<>> textures_;
    Texture white_;
};

}  // namespace engine
