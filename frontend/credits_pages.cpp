/*
 * Shows one page object of the list and hides the others.
 */
#include "frontend/credits_pages.h"

#include <algorithm>

#include "engine/ui/text.h"
#include "game/flow_helpers.h"

void CreditsPages::ShowPage(int page) {
    if (pages.empty()) return;
    // Next on the last of 3 pages asks for 3, gets 2 and still reads "3 / 3".
    page_ = std::clamp(page, 0, int(pages.size()) - 1);
    for (int i = 0; i < int(pages.size()); ++i) flow::SetShown(pages[std::size_t(i)], i == page_);
    if (PageNumber) PageNumber->text = std::to_string(page_ + 1) + " / " + std::to_string(pages.size());
}
