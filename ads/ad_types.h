/*
 * Declares two banner enums and, beside each, a constexpr function that pairs its values with
 * their spellings.
 */
#pragma once
#include <array>
#include <utility>

namespace Vendrelis {

enum class BannerAdType { BANNER = 0, BANNER_1 = 1, MEDIUM_RECTANGLE = 2 };
// The unnamed argument only picks the overload, so EnumEntries(BannerAdType{}) lists all three
// values. A value added to the enum needs its pair here too.
constexpr auto EnumEntries(BannerAdType) {
    using enum BannerAdType;
    return std::array{std::pair{BANNER, "BANNER"}, std::pair{BANNER_1, "BANNER_1"},
                      std::pair{MEDIUM_RECTANGLE, "MEDIUM_RECTANGLE"}};
}

enum class BannerAdPosition {
    TOP_LEFT = 0,
    TOP_CENTER = 1,
    TOP_RIGHT = 2,
    BOTTOM_LEFT = 3,
    BOTTOM_CENTER = 4,
    BOTTOM_RIGHT = 5
};
constexpr auto EnumEntries(BannerAdPosition) {
    using enum BannerAdPosition;
    return std::array{std::pair{TOP_LEFT, "TOP_LEFT"},           std::pair{TOP_CENTER, "TOP_CENTER"},
                      std::pair{TOP_RIGHT, "TOP_RIGHT"},         std::pair{BOTTOM_LEFT, "BOTTOM_LEFT"},
                      std::pair{BOTTOM_CENTER, "BOTTOM_CENTER"}, std::pair{BOTTOM_RIGHT, "BOTTOM_RIGHT"}};
}

}  // namespace Vendrelis
