#pragma once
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
class Image : public Graphic {
    HF_COMPONENT(Image)
public:
    std::string sprite;
    ImageType type = ImageType::Simple;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    void Reflect(Fields& f) override {
        Graphic::Reflect(f);
        f("sprite", sprite);
        f("type", type);
        f("fillAmount", fillAmount_, {0, 1});
    }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
