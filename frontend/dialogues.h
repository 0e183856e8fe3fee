#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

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
        Show(BoyDialogue, false);
        Show(GirlDialogue, false);
    }
    void BoyDialogueS() { Show(BoyDialogue, true); }
    void GirlDialogueS() {
        Show(BoyDialogue, false);
        Show(GirlDialogue, true);
    }

    void Reflect(engine::Fields& f) override {
        f("BoyDialogue", BoyDialogue);
        f("GirlDialogue", GirlDialogue);
    }
    static void RegisterOperations(engine::OperationRegistrar<Self>& r) {
        r("BoyDialogueS", &Self::BoyDialogueS);
        r("GirlDialogueS", &Self::GirlDialogueS);
    }

private:
    static void Show(engine::GameObject* o, bool shown) {
        if (o) o->SetActive(shown);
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
    void Show() {
        if (revealed) revealed->SetActive(true);
    }
    void OnDisable() override {
        if (revealed) revealed->SetActive(false);
    }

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
