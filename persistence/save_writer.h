#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/failure.h"

namespace persistence {

// How one write ended; `ticket` is the one Submit returned.
struct WriteResult {
    std::uint64_t ticket = 0;
    std::string path;
    engine::Failure failure;
};

// One thread that puts the save file on disk, so a save never waits for the
// disk on the main thread. Only the newest snapshot waiting is written: a
// newer one replaces it, and the replaced one gets no result.
class SaveWriter {
public:
    SaveWriter() = default;
    // Writes what still waits before the thread ends, so a normal exit loses nothing.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    std::uint64_t Submit(std::string path, std::string bytes);
    // Forgets the snapshot waiting; a write under way still ends.
    void Drop();
    // Returns once nothing waits and nothing is being written.
    void WaitIdle();
    // The writes ended since the last call, oldest first.
    std::vector<WriteResult> TakeResults();

private:
    struct Snapshot {
        std::uint64_t ticket;
        std::string path;
        std::string bytes;
    };
    void Run();

    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable idle_;
    std::optional<Snapshot> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    std::uint64_t lastTicket_ = 0;
    std::vector<WriteResult> results_;
    std::thread thread_;  // started by the first snapshot
};

}  // namespace persistence
