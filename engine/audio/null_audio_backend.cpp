/*
 * Keeps records in place of sound: a start appends one, an update overwrites its parameters and a
 * stop writes the end time that marks it finished. Each start also trims the oldest finished
 * records, so pointers from playing() may be stale after it.
 */
#include "engine/audio/null_audio_backend.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {
namespace {
constexpr size_t kMaxFinished = 1000;

// Times are 0 when no engine exists.
double Now() { return Engine::exists() ? Engine::current().unscaledTime() : 0.0; }
}  // namespace

void NullAudioBackend::StartVoice(VoiceId id, std::shared_ptr<const AudioClip> clip, const VoiceParams& params, float) {
    history_.push_back({id, clip ? clip->name : std::string(), params, Now()});
    Trim();
}

void NullAudioBackend::UpdateVoice(VoiceId id, const VoiceParams& params) {
    if (Record* r = Find(id)) r->params = params;
}

void NullAudioBackend::StopVoice(VoiceId id) {
    // Find sees only playing records, so a second stop leaves the first end time alone.
    if (Record* r = Find(id)) r->stopped = Now();
}

// Writes silence over the whole stereo buffer; a negative frame count writes nothing.
void NullAudioBackend::Mix(float* out, int frames, int) { std::fill(out, out + 2 * std::max(frames, 0), 0.0f); }

std::vector<const NullAudioBackend::Record*> NullAudioBackend::playing() const {
    std::vector<const Record*> found;
    for (const Record& r : history_)
        if (r.playing()) found.push_back(&r);
    return found;
}

int NullAudioBackend::StartCount(std::string_view clip) const {
    return int(std::count_if(history_.begin(), history_.end(), [&](const Record& r) { return r.clip == clip; }));
}

NullAudioBackend::Record* NullAudioBackend::Find(VoiceId id) {
    for (Record& r : history_)
        if (r.voice == id && r.playing()) return &r;
    return nullptr;
}

// A long headless run plays thousands of sounds; the record keeps the recent ones.
void NullAudioBackend::Trim() {
    // With 1002 finished records the two oldest go; playing ones are stepped over however old they
    // are.
    size_t finished = size_t(std::count_if(history_.begin(), history_.end(), [](auto& r) { return !r.playing(); }));
    for (auto it = history_.begin(); finished > kMaxFinished && it != history_.end();) {
        if (it->playing()) {
            ++it;
            continue;
        }
        // Erasing from a deque invalidates iterators, so the loop goes on from the one erase
        // returns.
        it = history_.erase(it);
        --finished;
    }
}

}  // namespace engine
