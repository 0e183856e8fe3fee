#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "interaction/held_view.h"
#include "interaction/house_story.h"
#include "interaction/scene_refs.h"
#include "inventory/items.h"

namespace engine {
class AudioSource;
class Button;
class Camera;
class Collider;
class Rigidbody;
class Image;
class Text;
}  // namespace engine
class DoorController;
struct HouseTrap;
class MessageSystem;

// The player's interaction controller, one on each playable character. Every
// frame it looks along the camera, decides what the player is aiming at and
// offers the pick, drop and action buttons; a press of the action button
// carries out the story step the target allows.
class Interact : public engine::Component {
    HF_COMPONENT(Interact)
public:
    // Targeting.
    engine::Camera* cam = nullptr;
    struct Ray {
        glm::vec3 origin{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
    } ray;
    // While the hand is empty: what the ray struck last. While holding: the held object.
    engine::GameObject* Hand = nullptr;
    bool ObjectInHandCheck = false;
    bool playerNear = false;

    // Buttons and hand display.
    engine::GameObject* PickButton = nullptr;
    engine::GameObject* DropButton = nullptr;
    engine::GameObject* ActionButton = nullptr;
    engine::Text* ObjectName = nullptr;
    engine::GameObject* RedKeyPng = nullptr;
    engine::GameObject* OrignalKeyPng = nullptr;
    engine::GameObject* WaterCanPng = nullptr;
    engine::GameObject* MeatPng = nullptr;
    engine::AudioSource* PickUpSound = nullptr;
    engine::GameObject* PickObjectLocation = nullptr;
    engine::GameObject* ObjectDropPosition = nullptr;

    // Sounds driven by what the player looks at.
    engine::GameObject* SoundSpider = nullptr;
    engine::GameObject* SkeletonSound = nullptr;
    engine::GameObject* DoorOpenSound = nullptr;
    // Process-wide on purpose: a request pending when the scene ends is seen by
    // the next gameplay scene.
    static inline bool DoorSoundEnable = false;

    // Set by the meat reaching the cage.
    bool meatPlaced = false;

    // The lockable doors of houses 1 to 6.
    std::vector<DoorController*> doors1, doors2, doors3, doors4, doors5, doors6;

    // What the actions show, hide and animate.
    std::vector<engine::GameObject*> heaterLights;  // [0] while off, [1] while on
    engine::GameObject* HeaterOn = nullptr;
    engine::GameObject* ButtonSound = nullptr;
    std::vector<engine::GameObject*> heaterLights4;
    engine::GameObject* cageDoor4 = nullptr;  // its parent also holds the "cage" target
    engine::GameObject* dog4 = nullptr;
    engine::GameObject* DogClone = nullptr;
    engine::GameObject* cover = nullptr;
    engine::GameObject* letterClone = nullptr;
    engine::GameObject* ScreamSound = nullptr;
    engine::GameObject* sinkBloodParticle = nullptr;
    engine::GameObject* purifyBody = nullptr;
    engine::GameObject* purifiedBody = nullptr;
    engine::GameObject* purifiedBody71 = nullptr;
    engine::GameObject* buryBody = nullptr;
    engine::GameObject* CompletePanel = nullptr;
    engine::GameObject* DummyDoor1 = nullptr;
    engine::GameObject* DummyDoor2 = nullptr;
    engine::GameObject* DummyDoor3 = nullptr;
    engine::GameObject* AnimatedDoor1 = nullptr;
    engine::GameObject* AnimatedDoor2 = nullptr;
    engine::GameObject* AnimatedDoor3 = nullptr;
    engine::GameObject* FirstHouseOut = nullptr;

    // What the traps and the timed sequences show, sound and move.
    engine::GameObject* BloodParticless = nullptr;
    engine::GameObject* DoorCloseSound = nullptr;
    engine::GameObject* AfterDoorCloseSound = nullptr;
    engine::GameObject* WalkingSound = nullptr;
    engine::GameObject* extraDogPoint = nullptr;
    engine::GameObject* letterFullPannel = nullptr;
    engine::GameObject* meat4 = nullptr;
    engine::GameObject* boneKey = nullptr;
    engine::Image* purifyBar = nullptr;  // its parent is the bar's frame

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // The house traps and the sound zones the player walks into.
    void OnTriggerEnter(engine::Collider& other) override;

    // Bound to the pick and drop buttons. Each character has its own
    // controller and the buttons reach both, so only the active one acts.
    void PickObjectFunction();
    void DropObjectFunction();

    // The action the button offers, empty while it offers none.
    const std::string& armedAction() const { return armedAction_; }

    void Reflect(engine::Fields& f) override;
    static void RegisterOperations(engine::OperationRegistrar<Interact>& r) {
        r("PickObjectFunction", &Interact::PickObjectFunction);
        r("DropObjectFunction", &Interact::DropObjectFunction);
        r("DoorSoundEnableFalse", &Interact::DoorSoundEnableFalse);
        r("Button_Sound", &Interact::Button_Sound);
        r("LetterShow", &Interact::LetterShow);
        r("DoorCloseSoundOff", &Interact::DoorCloseSoundOff);
        r("BloodParticelStart", &Interact::BloodParticelStart);
        r("AfterDoorClose", &Interact::AfterDoorClose);
    }

    // What the target rules read, once per frame.
    struct Situation;

private:
    // What the ray struck last. Held by references that notice destruction,
    // so a press after the target is gone acts on nothing rather than on
    // freed memory.
    struct RayTarget {
        engine::ObjectRef colliderObject;
        engine::ObjectRef bodyObject;
        engine::Collider* collider = nullptr;
        engine::Collider* liveCollider() const;
    };
    struct TargetRule;
    static const std::vector<TargetRule>& TargetRules();

    // The frame pass, in its order.
    void BeginHouseWhenChanged();
    void PlayDoorOpenSound();
    void ShowWaterHint();
    bool CastRay();
    void UpdateHand(engine::GameObject& body);
    void ChooseDoorSide(engine::GameObject& door);
    void ApplyTargetRules(engine::GameObject& body);
    void MarkBottleFound();
    void StartSkeletonSound();
    void HideActionButton();

    // The action button: one listener at a time.
    void ArmAction(std::string action, engine::GameObject* door = nullptr);
    enum class ActsOn { Collider, Body, Door };
    struct Action;
    static const Action* FindAction(const std::string& name);
    engine::GameObject* ObjectFor(const std::string& action, const engine::ObjectRef& door) const;
    void ActionFunction(const std::string& action, engine::GameObject* obj);

    // The actions' shared steps (interact_actions.cpp).
    void TakeClue(ItemIndex item, const char* message);
    void TakeLetter(engine::GameObject* obj);
    void PourBlood();
    void SwitchHeater3();
    void SwitchHeater4();
    void BurnLetter();
    void BurnDog();
    void PurifyBody();
    void OpenLock1(engine::GameObject* obj);
    void OpenHouseLock(engine::GameObject* obj, int house, const char* message);
    void OpenLockAndDrop(engine::GameObject* obj, const std::vector<DoorController*>& doors, std::string_view field);
    void UnlockAndOpen(const std::vector<DoorController*>& doors, std::string_view field);
    bool HoldingOriginalKey() const;
    void CompleteHouse();
    void TurnDoor(engine::GameObject* obj, void (DoorController::*turn)(), int toState);
    void SetCageCollider(bool enabled);
    void SwapLights(const std::vector<engine::GameObject*>& lights, std::string_view field, bool on);
    void FindItem(ItemIndex item);
    void ObjectiveDone();
    void ColliderOff();
    void HideBody();
    void Fire(engine::GameObject* target, std::string_view field, std::string_view trigger);

    // The door-close traps and the sound zones (interact_sequences.cpp).
    void SpringTrap(const HouseTrap& trap, engine::GameObject& volume);
    void MoveDogToExtraPoint();
    void StartZoneSound(engine::GameObject* sound, std::string_view field);
    // A door list's entry, or nullptr with an error line naming it.
    DoorController* DoorEntry(const std::vector<DoorController*>& doors, std::string_view field, int index);

    // Timed callbacks and routines.
    void DoorSoundEnableFalse();
    void Button_Sound();
    void LetterShow();
    void DoorCloseSoundOff();
    void BloodParticelStart();
    void AfterDoorClose();
    engine::Routine StopLetterBurn();
    engine::Routine StopDogBurn();
    engine::Routine StopPurification();

    // Editor references, each missing one reported once.
    bool Assigned(const void* reference, std::string_view field) { return refs_.Assigned(*this, reference, field); }
    void Show(engine::GameObject* target, std::string_view field, bool active);
    void SendMessage(const std::string& text);
    engine::Button* ButtonOf(engine::GameObject* object, std::string_view field);
    engine::GameObject* LiveHand() const { return handRef_.get(); }
    void SetHand(engine::GameObject* object);
    engine::Rigidbody* BodyOfHand() const;
    void SetObjectName(const std::string& text);
    void PlayPickUpSound();
    glm::vec3 DropPointInReach() const;
    static float FreeShare(const glm::vec3& from, const glm::vec3& to, const engine::GameObject* dropped);
    void ShowIconFor(const std::string& name);

    RayTarget hit;
    engine::ObjectRef handRef_;
    HeldView heldView_;
    MessageSystem* messageSystem = nullptr;
    HouseStory story_;
    engine::RoutineHandle co, co4, co6;
    std::string armedAction_;  // this controller's listener is on the action button
    int actedInFrame_ = -1;    // the frame the action button last acted in
    interaction::ReportOnce refs_;
};
