#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "game/flow_helpers.h"

// A two-line exchange played each time its panel opens: the boy's line
// after 2 s, then the girl's alone after 4 s.
template <class Self>
class DialogueExchange : public engine::Component {
public:
    engine::GameObject* BoyDialogue = nullptr;
    engine::GameObject* GirlDialogue = nullptr;

    void OnEnable() override {
        this->Invoke("BoyDialogueS", 2.0f);
        this->Invoke("GirlDialogueS", 4.0f);
    }
    // Steps still waiting from an earlier opening would show both lines at
    // once after a quick reopening.
    void OnDisable() override {
        this->CancelInvoke();
        flow::SetShown(BoyDialogue, false);
        flow::SetShown(GirlDialogue, false);
    }
    void BoyDialogueS() { flow::SetShown(BoyDialogue, true); }
    void GirlDialogueS() {
        flow::SetShown(BoyDialogue, false);
        flow::SetShown(GirlDialogue, true);
    }

    void Reflect(engine::Fields& f) override {
        f("BoyDialogue", BoyDialogue);
        f("GirlDialogue", GirlDialogue);
    }
    static void RegisterOperations(engine::OperationRegistrar<Self>& r) {
        r("BoyDialogueS", &Self::BoyDialogueS);
        r("GirlDialogueS", &Self::GirlDialogueS);
    }
};

class Dialogues_ : public DialogueExchange<Dialogues_> {
    HF_COMPONENT(Dialogues_)
};

class Talking : public DialogueExchange<Talking> {
    HF_COMPONENT(Talking)
};

// Shows an object a fixed time after it starts, once per life of the
// component; hides it again when its own object is hidden.
template <class Self>
class TimedReveal : public engine::Component {
public:
    engine::GameObject* revealed = nullptr;  // the scene field Self::kField

    void Start() override { this->Invoke("Show", Self::kDelay); }
    void Show() { flow::SetShown(revealed, true); }
    void OnDisable() override { flow::SetShown(revealed, false); }

    void Reflect(engine::Fields& f) override { f(Self::kField, revealed); }
    static void RegisterOperations(engine::OperationRegistrar<Self>& r) { r("Show", &Self::Show); }
};

class girlswalking : public TimedReveal<girlswalking> {
    HF_COMPONENT(girlswalking)
public:
    static constexpr float kDelay = 2.4f;
    static constexpr const char* kField = "Girl";
};

class AndScript : public TimedReveal<AndScript> {
    HF_COMPONENT(AndScript)
public:
    static constexpr float kDelay = 5.3f;
    static constexpr const char* kField = "AndText";
};

// A note on a scene object for whoever edits the scene; does nothing.
class Info : public engine::Component {
    HF_COMPONENT(Info)
public:
    std::string Text;
    void Reflect(engine::Fields& f) override { f("Text", Text); }
};
