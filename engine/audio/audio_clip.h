#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Decoded 16-bit samples of one sound, interleaved when stereo.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    int channels = 1;
    std::vector<std::int16_t> samples;

    int frames() const { return channels > 0 ? int(samples.size()) / channels : 0; }
    float length() const { return sampleRate > 0 ? float(frames()) / float(sampleRate) : 0.0f; }
};

}  // namespace engine
