#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

// RIFF/WAVE files of 16-bit PCM, mono or stereo. Damaged or other files give
// nothing and the reason in `error`.
std::optional<AudioClip> DecodeWav(std::string_view bytes, std::string& error);
std::string EncodeWav(const AudioClip& clip);

}  // namespace engine
