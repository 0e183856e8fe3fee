// Saves as fast as it can into the data folder it is given, as the house
// timers do on every physics step, until it is killed. After every hundred
// saves it waits for the disk and prints "flushed N": the file then holds a
// GameTime of at least N.
#include <cstdio>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "persistence/save_load.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hf_save_storm DATA_DIR\n");
        return 2;
    }
    engine::Log::SetEcho(false);
    engine::Application::SetPersistentDataPath(argv[1]);
    SaveLoad::ReloadProgress();
    for (int save = 1;; ++save) {
        SaveData::Instance().GameTime = float(save);
        SaveData::Instance().HouseTime[save % 7] = float(save);
        SaveLoad::SaveProgress();
        if (save % 100 == 0) {
            SaveLoad::Flush();
            std::printf("flushed %d\n", save);
            std::fflush(stdout);
        }
    }
}
