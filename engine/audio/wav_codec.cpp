/*
 * Turns the bytes of a RIFF/WAVE file into an AudioClip and back. Decoding walks the chunk list,
 * checks the format chunk as it meets it, and copies the samples out only after the walk, so
 * format and data chunks may come in either order. Encoding writes one format chunk and one data
 * chunk. Both directions handle numbers byte by byte, lowest first, so the machine's own byte
 * order does not matter.
 */
#include "engine/audio/wav_codec.h"

#include <algorithm>

namespace engine {
namespace {
// The caller makes sure four bytes exist at `at`. Each char passes through uint8_t because a
// negative one would otherwise widen with its upper bits set and spoil the bytes above it.
std::uint32_t Read32(std::string_view b, size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
std::uint16_t Read16(std::string_view b, size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& out, std::uint16_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
}

struct Format {
    int channels = 0, sampleRate = 0, bits = 0;
};

// Needs `error` empty on entry: an error still empty after the checks is what marks success.
std::optional<Format> ReadFormat(std::string_view chunk, std::string& error) {
    if (chunk.size() < 16) {
        error = "its format chunk is too short";
        return std::nullopt;
    }
    std::uint16_t tag = Read16(chunk, 0);
    Format f{Read16(chunk, 2), int(Read32(chunk, 4)), Read16(chunk, 14)};
    if (tag != 1)
        error = "it is not plain PCM (format " + std::to_string(tag) + ")";
    else if (f.bits != 16)
        error = "it has " + std::to_string(f.bits) + "-bit samples, not 16-bit";
    else if (f.channels != 1 && f.channels != 2)
        error = "it has " + std::to_string(f.channels) + " channels";
    else if (f.sampleRate < 1000 || f.sampleRate > 192000)
        error = "its sample rate " + std::to_string(f.sampleRate) + " is out of range";
    if (!error.empty()) return std::nullopt;
    return f;
}
}  // namespace

std::optional<AudioClip> DecodeWav(std::string_view bytes, std::string& error) {
    error.clear();
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "it is not a WAVE file";
        return std::nullopt;
    }
    std::optional<Format> format;
    std::string_view data;
    // Tells an empty data chunk, which decodes to a clip without samples, from a missing one,
    // which is an error.
    bool haveData = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string_view id = bytes.substr(at, 4);
        size_t size = Read32(bytes, at + 4);
        size_t body = at + 8;
        size_t available = std::min(size, bytes.size() - body);  // a cut-off last chunk keeps what is there
        if (id == "fmt ") {
            format = ReadFormat(bytes.substr(body, available), error);
            if (!format) return std::nullopt;
        } else if (id == "data") {
            data = bytes.substr(body, available);
            haveData = true;
        }
        if (size > bytes.size() - body) break;
        // A chunk of 5 bytes is followed by 1 pad byte, so the next header is at body + 6.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!format)
        error = "it has no format chunk";
    else if (!haveData)
        error = "it has no data chunk";
    if (!error.empty()) return std::nullopt;

    AudioClip clip;
    clip.sampleRate = format->sampleRate;
    clip.channels = format->channels;
    size_t frameBytes = size_t(2 * format->channels);
    // Only whole frames are kept: 10 bytes of stereo at 4 bytes a frame give 2 frames, so 4
    // samples, and the last 2 bytes are dropped.
    clip.samples.resize(data.size() / frameBytes * size_t(format->channels));
    for (size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = std::int16_t(Read16(data, 2 * i));
    return clip;
}

std::string EncodeWav(const AudioClip& clip) {
    auto dataBytes = std::uint32_t(clip.samples.size() * 2);
    auto channels = std::uint16_t(clip.channels);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts what follows this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header, then
    // the samples.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, std::uint32_t(clip.sampleRate));
    Put32(out, std::uint32_t(clip.sampleRate) * channels * 2);
    Put16(out, std::uint16_t(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (std::int16_t s : clip.samples) Put16(out, std::uint16_t(s));
    return out;
}

}  // namespace engine
