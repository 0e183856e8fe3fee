/*
 * Checks the WAV codec and the software mixer directly, without an engine or a device. The codec
 * tests encode small clips, damage the bytes and decode them again. The mixer tests start voices
 * of constant level and read the mixed frames. Output is interleaved stereo, so the left sample of
 * frame n is at 2 * n, and mixer time advances by the frames that Mix is asked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/audio/software_mixer.h"
#include "engine/audio/wav_codec.h"
#include "engine/core/files.h"
#include "tests/support/engine_fixture.h"

namespace {

engine::AudioClip Clip(std::vector<std::int16_t> samples, int channels = 1, int rate = 22050) {
    engine::AudioClip clip;
    clip.name = "test";
    clip.sampleRate = rate;
    clip.channels = channels;
    clip.samples = std::move(samples);
    return clip;
}

TEST(WavCodec, RoundTripsStereoSamples) {
    std::string error;
    // Four samples in two channels make two frames, and they include both ends of the 16-bit
    // range.
    auto decoded = engine::DecodeWav(engine::EncodeWav(Clip({1, -2, 32767, -32768}, 2, 44100)), error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->channels, 2);
    EXPECT_EQ(decoded->sampleRate, 44100);
    EXPECT_EQ(decoded->samples, (std::vector<std::int16_t>{1, -2, 32767, -32768}));
    EXPECT_EQ(decoded->frames(), 2);
}

TEST(WavCodec, DamagedFilesAreRefusedWithAReason) {
    const std::string good = engine::EncodeWav(Clip({10, 20, 30}));
    // Changes one byte in a copy, so each case below has a single defect. Offset 20 holds the
    // format code, 22 the channel count, 34 the bits per sample and 36 the start of the data
    // chunk's name.
    auto withByte = [&](size_t at, char value) {
        std::string bytes = good;
        bytes[at] = value;
        return bytes;
    };
    struct Case {
        std::string bytes, reason;
    } cases[] = {
        {"", "not a WAVE file"},
        {good.substr(0, 30), "format chunk is too short"},
        {good.substr(0, 36), "no data chunk"},
        {withByte(20, 3), "not plain PCM"},
        {withByte(34, 8), "8-bit samples"},
        {withByte(22, 6), "6 channels"},
        {withByte(36, 'x'), "no data chunk"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::DecodeWav(c.bytes, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // A data chunk cut off mid-way keeps the whole frames that are there.
    std::string error;
    // The three samples take six bytes. Five are left, so 10 and 20 survive and the half of 30 is
    // dropped.
    auto cut = engine::DecodeWav(good.substr(0, good.size() - 1), error);
    ASSERT_TRUE(cut) << error;
    EXPECT_EQ(cut->samples, (std::vector<std::int16_t>{10, 20}));
}

TEST(WavCodec, EveryShippedSoundDecodes) {
    const std::filesystem::path folder = testing_support::ContentDir() / "audio";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".wav") continue;
        // Counted so that an empty or wrong folder cannot pass as a success.
        ++count;
        std::string error;
        auto clip = engine::DecodeWav(engine::Files::ReadAll(entry.path()).value_or(""), error);
        ASSERT_TRUE(clip) << entry.path().filename() << ": " << error;
        EXPECT_EQ(clip->channels, 1) << entry.path().filename();
        EXPECT_GT(clip->length(), 0.05f) << entry.path().filename();
    }
    EXPECT_GE(count, 20);
}

class MixerTest : public ::testing::Test {
protected:
    // A clip holding one level throughout, so every mixed frame shows the gains.
    std::shared_ptr<const engine::AudioClip> Level(float level, int frames, int rate = 22050) {
        // 0.5 becomes 16384 and is mixed back as 0.5. The level must stay below 1, since 32768
        // does not fit in 16 bits.
        return std::make_shared<const engine::AudioClip>(
            Clip(std::vector<std::int16_t>(size_t(frames), std::int16_t(level * 32768.0f)), 1, rate));
    }
    std::vector<float> Mix(int frames, int rate = 22050) {
        // Filled with 99 so that a frame the mixer leaves unwritten shows up; silence has to be
        // written too.
        std::vector<float> out(size_t(2 * frames), 99.0f);
        mixer.Mix(out.data(), frames, rate);
        return out;
    }
    engine::SoftwareMixer mixer;
};

TEST_F(MixerTest, VoicesAddUpWithVolumeAndPan) {
    // A centred voice reaches both sides at full gain: 0.5 * 0.5 = 0.25 left and right. Pan 1 puts
    // the second voice on the right alone.
    mixer.Start(1, Level(0.5f, 100), {.volume = 0.5f}, 0.0f);
    mixer.Start(2, Level(0.25f, 100), {.pan = 1.0f}, 0.0f);
    auto out = Mix(10);
    EXPECT_NEAR(out[0], 0.25f, 1e-4f);          // left: only the centred voice
    EXPECT_NEAR(out[1], 0.25f + 0.25f, 1e-4f);  // right: both
}

TEST_F(MixerTest, MasterVolumeAndPauseSilenceTheOutput) {
    mixer.Start(1, Level(0.5f, 100), {}, 0.0f);
    mixer.SetMasterVolume(0.0f);
    EXPECT_NEAR(Mix(10)[0], 0.0f, 1e-6f);
    mixer.SetMasterVolume(1.0f);
    mixer.SetPaused(true);
    // 200 frames is twice the clip's length, so a voice that advanced during the pause would have
    // ended.
    EXPECT_EQ(Mix(200)[0], 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 1) << "a paused mixer holds its voices where they are";
    mixer.SetPaused(false);
    EXPECT_NEAR(Mix(10)[0], 0.5f, 1e-4f);
}

TEST_F(MixerTest, ClipsAreResampledAndEndUnlessLooping) {
    mixer.Start(1, Level(0.5f, 100, 11025), {}, 0.0f);  // 100 frames last 200 at 22050
    mixer.Start(2, Level(0.5f, 50), {.loop = true}, 0.0f);
    auto out = Mix(199);
    // Frame 198 is the last one mixed, and both voices still sound: 0.5 + 0.5. The first has one
    // frame left, so it ends within the next ten.
    EXPECT_NEAR(out[2 * 198], 1.0f, 1e-4f);
    EXPECT_EQ(mixer.voiceCount(), 2);
    out = Mix(10);
    EXPECT_NEAR(out[2 * 9], 0.5f, 1e-4f) << "only the loop is left";
    EXPECT_EQ(mixer.voiceCount(), 1);
}

TEST_F(MixerTest, PitchPlaysAClipFasterOrSlower) {
    mixer.Start(1, Level(0.5f, 100), {.pitch = 2.0f}, 0.0f);   // 100 frames over in 50
    mixer.Start(2, Level(0.25f, 100), {.pitch = 0.5f}, 0.0f);  // and in 200
    auto out = Mix(50);
    // Frame 49 is the fast voice's last: 0.5 + 0.25.
    EXPECT_NEAR(out[2 * 49], 0.75f, 1e-4f);
    out = Mix(140);
    EXPECT_NEAR(out[0], 0.25f, 1e-4f) << "the fast one is over";
    EXPECT_NEAR(out[2 * 139], 0.25f, 1e-4f);
    // This brings the total to 50 + 140 + 20 = 210 frames, past the slow voice's 200.
    Mix(20);
    EXPECT_EQ(mixer.voiceCount(), 0);
}
}  // namespace
