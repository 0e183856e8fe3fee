/*
 * Passes snapshots from Submit through the single waiting_ slot to a background thread and queues
 * the outcomes for TakeResults. mutex_ guards the shared state; Run lets go of it during the disk
 * write, when writing_ keeps WaitIdle from returning.
 */
#include "persistence/save_writer.h"

#include <utility>

#include "engine/core/files.h"

namespace persistence {

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so Run cannot miss it between testing its condition and going to
        // sleep.
        stopping_ = true;
    }
    work_.notify_one();
    if (thread_.joinable()) thread_.join();
}

std::uint64_t SaveWriter::Submit(std::string path, std::string bytes) {
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock(mutex_);
        ticket = ++lastTicket_;
        waiting_ = Snapshot{ticket, std::move(path), std::move(bytes)};
        if (!thread_.joinable()) thread_ = std::thread(&SaveWriter::Run, this);
    }
    work_.notify_one();
    return ticket;
}

void SaveWriter::Drop() {
    std::lock_guard lock(mutex_);
    waiting_.reset();
}

void SaveWriter::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return !waiting_ && !writing_; });
}

std::vector<WriteResult> SaveWriter::TakeResults() {
    std::lock_guard lock(mutex_);
    return std::exchange(results_, {});
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        work_.wait(lock, [&] { return waiting_ || stopping_; });
        if (!waiting_) return;  // stopping, and everything is written
        Snapshot snapshot = std::move(*waiting_);
        // Moving the value out leaves the optional engaged; the reset frees the slot for a Submit
        // during the write.
        waiting_.reset();
        writing_ = true;
        lock.unlock();
        auto failure = engine::Files::WriteAtomic(snapshot.path, snapshot.bytes);
        lock.lock();
        writing_ = false;
        // Queued before the waiters wake, so TakeResults after WaitIdle finds it.
        results_.push_back({snapshot.ticket, std::move(snapshot.path), std::move(failure)});
        if (!waiting_) idle_.notify_all();
    }
}

}  // namespace persistence
