#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
constexpr auto EnumEntries(ImageType) {
    return std::array{std::pair{ImageType::Simple, "Simple"}, std::pair{ImageType::Filled, "Filled"}};
}

// A picture (a content path, or none for a plain panel) tinted by its
// colour. A filled image draws only the left `fillAmount` of itself.
// `uvRect` is the part of the picture stretched over the widget: x, y,
// width and height in fractions of the picture, from its bottom left, so a
// smaller rectangle zooms in and a moving one pans.
class Image : public Graphic {
    HF_COMPONENT(Image)
public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    void Reflect(Fields& f) override {
        Graphic::Reflect(f);
        f("sprite", sprite);
        f("type", type);
        f("fillAmount", fillAmount_, {0, 1});
        f("uvRect", uvRect);
    }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
