// The scripted sequences: the door-close traps, the sound zones, and the
// timed effects and routines the story actions start.
#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "game/game_manager.h"
#include "interaction/companion_movement.h"
#include "interaction/door_controller.h"
#include "interaction/door_lists.h"
#include "interaction/house_trap.h"
#include "interaction/interact.h"

namespace {
constexpr float kBloodDelay = 7.0f;
constexpr float kAfterSlamDelay = 1.5f;
constexpr float kZoneSoundLength = 7.0f;
constexpr float kLetterBurnTime = 15.0f;
constexpr float kDogBurnTime = 15.0f;
constexpr float kPurifyStepTime = 0.1f;
constexpr float kPurifyStep = 0.01f;
constexpr int kDogTrapPoint = 1;
}  // namespace

// The three checks are made one after the other, each on its own.
void Interact::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& volume = other.gameObject();
    if (volume.name == "DoorCloseTrigger") {
        Invoke("BloodParticelStart", kBloodDelay);
        // Any other level leaves the volume standing.
        if (const HouseTrap* trap = HouseTrap::Of(GameManager::Instance().CurrentLevel)) SpringTrap(*trap, volume);
    }
    if (volume.CompareTag("SoundChange")) StartZoneSound(AfterDoorCloseSound, "AfterDoorCloseSound");
    if (volume.CompareTag("SoundChange2")) StartZoneSound(WalkingSound, "WalkingSound");
}

// A door missing from the list is reported and the rest of the trap still runs.
void Interact::SpringTrap(const HouseTrap& trap, engine::GameObject& volume) {
    const std::vector<DoorController*>& doors = this->*trap.doors;
    for (int i = 0; i < trap.doorCount; ++i)
        if (DoorEntry(doors, trap.field, i)) LockDoor(doors, i);
    volume.SetActive(false);  // so it fires once
    Show(DoorCloseSound, "DoorCloseSound", true);
    Invoke("AfterDoorClose", kAfterSlamDelay);
    Invoke("DoorCloseSoundOff", trap.soundOffDelay);
    if (trap.movesDog) MoveDogToExtraPoint();
    SendMessage(trap.message);
}

// The dog is put inside at once, then walks on to its point.
void Interact::MoveDogToExtraPoint() {
    if (!Assigned(dog4, "dog4")) return;
    if (Assigned(extraDogPoint, "extraDogPoint")) {
        const engine::Transform& point = extraDogPoint->transform();
        dog4->transform().SetPositionAndRotation(point.position(), point.rotation());
    }
    if (auto* companion = dog4->GetComponent<CompanionMovement>())
        companion->ChangePosition(kDogTrapPoint);
    else
        refs_.Error(*this, "dog4 carries no CompanionMovement to walk on");
}

void Interact::StartZoneSound(engine::GameObject* sound, std::string_view field) {
    Show(sound, field, true);
    Invoke("DoorCloseSoundOff", kZoneSoundLength);
}

DoorController* Interact::DoorEntry(const std::vector<DoorController*>& doors, std::string_view field, int index) {
    if (size_t(index) < doors.size() && doors[size_t(index)]) return doors[size_t(index)];
    refs_.Error(*this, std::string(field) + "[" + std::to_string(index) + "] has not been assigned in the inspector !");
    return nullptr;
}

// ---------------------------------------------------------------- timed callbacks

void Interact::BloodParticelStart() { Show(BloodParticless, "BloodParticless", true); }

void Interact::AfterDoorClose() { Show(AfterDoorCloseSound, "AfterDoorCloseSound", true); }

void Interact::LetterShow() { Show(letterFullPannel, "letterFullPannel", true); }

void Interact::Button_Sound() { Show(ButtonSound, "ButtonSound", false); }

// Silences whoever started them: the trap, the zones, the first house's way out, the skeleton.
void Interact::DoorCloseSoundOff() {
    Show(DoorCloseSound, "DoorCloseSound", false);
    Show(AfterDoorCloseSound, "AfterDoorCloseSound", false);
    Show(FirstHouseOut, "FirstHouseOut", false);
    Show(WalkingSound, "WalkingSound", false);
    Show(SkeletonSound, "SkeletonSound", false);
}

// ---------------------------------------------------------------- routines

engine::Routine Interact::StopLetterBurn() {
    co_await engine::WaitForSeconds{kLetterBurnTime};
    Show(letterClone, "letterClone", false);
}

engine::Routine Interact::StopDogBurn() {
    co_await engine::WaitForSeconds{kDogBurnTime};
    Show(DogClone, "DogClone", false);
    Show(meat4, "meat4", false);
    Fire(cageDoor4, "cageDoor4", "Open");
    Show(boneKey, "boneKey", true);
}

// The bar fills by a hundredth every tenth of a second; the fill is clamped,
// so the last step lands on exactly 1. Without a bar the same time passes.
engine::Routine Interact::StopPurification() {
    engine::GameObject* frame = nullptr;
    if (Assigned(purifyBar, "purifyBar")) {
        frame = purifyBar->gameObject().parent();
        if (frame)
            frame->SetActive(true);
        else
            refs_.Error(*this, "purifyBar has no parent to show as its frame");
    }
    float fill = purifyBar ? purifyBar->fillAmount() : 0.0f;
    while (fill != 1.0f) {
        co_await engine::WaitForSeconds{kPurifyStepTime};
        fill = std::clamp(fill + kPurifyStep, 0.0f, 1.0f);
        if (purifyBar) purifyBar->setFillAmount(fill);
    }
    if (frame) frame->SetActive(false);
    Show(purifyBody, "purifyBody", false);
    Show(purifiedBody, "purifiedBody", true);
    SendMessage("Body is purified. Find a place to bury it");
    ObjectiveDone();
}
