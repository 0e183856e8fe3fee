#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The progress record: everything that must survive a restart of the game.
// One instance is current at any time; the save file holds its members.
class SaveData {
public:
    // A new record: the values of a game that has just begun.
    SaveData();
    // Starts from a new record; ExtraTime, HouseFixedTime and hashOfSaveData
    // keep their new-record values.
    SaveData(int levels, int coins, float gameTime, const std::array<float, 7>& houseTime, int savedSessionStatus,
             const std::array<bool, 10>& inventoryFound, int letterCount, bool inventoryInitialized, bool soundCheck,
             bool modeSelected, std::string modes, int modeIndexValue);

    // The current record. Always reach it through here: the reload step and a
    // failed integrity check replace it.
    static SaveData& Instance();
    // Replaces the current record. It is assigned in place, so a reference
    // taken earlier sees the new values instead of dangling.
    static void SetInstance(SaveData record);

    std::int32_t Level = 1;
    std::int32_t Coins = 0;
    float GameTime = 2705.0f;
    float ExtraTime = 905.0f;
    std::array<float, 7> HouseFixedTime{905, 905, 950, 930, 930, 330, 330};
    std::array<float, 7> HouseTime{605, 305, 950, 930, 930, 330, 330};
    std::int32_t SavedSessionStatus = 0;
    bool InventoryInitialized = false;
    std::array<bool, 10> InventoryFound{};
    std::int32_t LetterCount = 1;
    bool SoundCheck = true;
    bool ModeSelected = true;
    std::string Modes = "Easy";
    std::int32_t ModeIndexValue = 1;
    // The house whose clocks run and the game time when it began: what a
    // retry goes back to. Absent until a house begins, so that files from
    // before them keep their digest.
    std::optional<std::int32_t> StartedHouse;
    std::optional<float> GameTimeAtHouseStart;
    // Empty until the first save: the file writes "" for it.
    std::string hashOfSaveData;

    // Whether the digest covers a member: the clocks' fixed values and the
    // digest itself stay out of it.
    enum class Digest { covered, left_out };

    // The members in file order, the one list the save file is printed,
    // read and digested from: visit(name, pointer to member, Digest).
    template <class Visit>
    static void Reflect(Visit&& visit) {
        visit("Level", &SaveData::Level, Digest::covered);
        visit("Coins", &SaveData::Coins, Digest::covered);
        visit("GameTime", &SaveData::GameTime, Digest::covered);
        visit("ExtraTime", &SaveData::ExtraTime, Digest::left_out);
        visit("HouseFixedTime", &SaveData::HouseFixedTime, Digest::left_out);
        visit("HouseTime", &SaveData::HouseTime, Digest::covered);
        visit("SavedSessionStatus", &SaveData::SavedSessionStatus, Digest::covered);
        visit("InventoryInitialized", &SaveData::InventoryInitialized, Digest::covered);
        visit("InventoryFound", &SaveData::InventoryFound, Digest::covered);
        visit("LetterCount", &SaveData::LetterCount, Digest::covered);
        visit("SoundCheck", &SaveData::SoundCheck, Digest::covered);
        visit("ModeSelected", &SaveData::ModeSelected, Digest::covered);
        visit("Modes", &SaveData::Modes, Digest::covered);
        visit("ModeIndexValue", &SaveData::ModeIndexValue, Digest::covered);
        visit("StartedHouse", &SaveData::StartedHouse, Digest::covered);
        visit("GameTimeAtHouseStart", &SaveData::GameTimeAtHouseStart, Digest::covered);
        visit("hashOfSaveData", &SaveData::hashOfSaveData, Digest::left_out);
    }
};
