/*
 * Mixes voices into an interleaved stereo float buffer. Each voice holds a fractional frame
 * position; Mix turns sample rates and pitch into a step per output frame, and MixVoice adds the
 * voice in and reports whether it goes on. Nothing here locks, so callers on several threads must
 * do so themselves.
 */
#include "engine/audio/software_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Maps 16-bit samples to -1..1: -32768 becomes exactly -1.
constexpr float kSampleScale = 1.0f / 32768.0f;

// Balance rather than constant power: a centred sound keeps its full level.
void PanGains(float pan, float& left, float& right) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    // A pan of 0.5 gives left 0.5 and right 1; a pan of 0 gives 1 and 1.
    left = std::min(1.0f, 1.0f - pan);
    right = std::min(1.0f, 1.0f + pan);
}
}  // namespace

void SoftwareMixer::Start(VoiceId id, std::shared_ptr<const AudioClip> clip, const VoiceParams& params, float offset) {
    if (!clip || clip->frames() == 0) return;
    // A repeated id replaces its voice rather than sounding twice.
    Stop(id);
    // Seconds become clip frames: 0.5 s at 22050 Hz is frame 11025. A negative offset starts at 0.
    double position = std::max(0.0, double(offset) * clip->sampleRate);
    if (params.loop)
        position = std::fmod(position, double(clip->frames()));
    else if (position >= clip->frames())
        return;
    voices_.push_back({id, std::move(clip), params, position});
}

void SoftwareMixer::Update(VoiceId id, const VoiceParams& params) {
    for (Voice& v : voices_)
        if (v.id == id) v.params = params;
}

void SoftwareMixer::Stop(VoiceId id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void SoftwareMixer::Mix(float* out, int frames, int sampleRate) {
    if (frames <= 0) return;
    // Cleared before the pause check, so a paused mixer gives silence and not old buffer contents.
    std::fill(out, out + 2 * frames, 0.0f);
    if (paused_ || sampleRate <= 0) return;
    std::erase_if(voices_, [&](Voice& v) {
        if (v.params.paused) return false;
        // A 22050 Hz clip in a 44100 Hz output steps 0.5 frames at pitch 1, and 1 frame at pitch
        // 2.
        double step = double(v.clip->sampleRate) / sampleRate * double(v.params.pitch);
        return !MixVoice(v, out, frames, step, v.params.volume * masterVolume_);
    });
    // Clamped only after all voices are summed, since several loud ones can exceed 1 together.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Linear interpolation between neighbouring frames; false once a
// non-looping voice has run out.
bool SoftwareMixer::MixVoice(Voice& v, float* out, int frames, double step, float gain) {
    const AudioClip& clip = *v.clip;
    const int length = clip.frames(), channels = clip.channels;
    const std::int16_t* s = clip.samples.data();
    float left, right;
    PanGains(v.params.pan, left, right);
    left *= gain * kSampleScale;
    right *= gain * kSampleScale;
    for (int i = 0; i < frames; ++i) {
        if (v.position >= length) {
            if (!v.params.loop) return false;
            // fmod keeps the fraction, so the loop has no timing slip, and copes with a step
            // longer than the clip.
            v.position = std::fmod(v.position, double(length));
        }
        int a = int(v.position);
        // The last frame blends into the first in a loop, and otherwise into itself, so no read
        // goes past the end.
        int b = a + 1 < length ? a + 1 : (v.params.loop ? 0 : a);
        float t = float(v.position - a);
        // At position 2.25, with 100 in frame 2 and 200 in frame 3, this gives 125.
        float l = float(s[a * channels]) + t * float(s[b * channels] - s[a * channels]);
        float r = channels == 2 ? float(s[a * 2 + 1]) + t * float(s[b * 2 + 1] - s[a * 2 + 1]) : l;
        out[2 * i] += l * left;
        out[2 * i + 1] += r * right;
        v.position += step;
    }
    // A voice that ends exactly with the buffer is dropped now, not at the next Mix.
    return v.params.loop || v.position < length;
}

}  // namespace engine
