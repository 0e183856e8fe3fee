#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {
class Text;
}

// The Credits screen's list, a page at a time: Next and Previous turn the
// pages (stopping at either end), and each opening starts on the first.
class CreditsPages : public engine::Component {
    HF_COMPONENT(CreditsPages)
public:
    std::vector<engine::GameObject*> pages;
    engine::Text* PageNumber = nullptr;  // "2 / 3"

    void OnEnable() override { ShowPage(0); }
    void NextPage() { ShowPage(page_ + 1); }
    void PreviousPage() { ShowPage(page_ - 1); }

    void Reflect(engine::Fields& f) override {
        f("pages", pages);
        f("PageNumber", PageNumber);
    }
    static void RegisterOperations(engine::OperationRegistrar<CreditsPages>& r) {
        r("NextPage", &CreditsPages::NextPage);
        r("PreviousPage", &CreditsPages::PreviousPage);
    }

private:
    void ShowPage(int page);
    int page_ = 0;
};
