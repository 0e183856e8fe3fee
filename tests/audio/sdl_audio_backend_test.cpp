/*
 * Runs the SDL backend with a driver that cannot open and with SDL's silent dummy driver, so no
 * sound hardware is needed. A test picks the driver through the environment before it makes the
 * backend, then moves the backend into the audio system and runs frames on it.
 */
#ifdef HF_HAVE_SDL_AUDIO
#include "engine/audio/sdl/sdl_audio_backend.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "tests/support/engine_fixture.h"

using engine::LogLevel;
using engine::SdlAudioBackend;

namespace {

// Picks SDL's audio driver for the backends a test makes, and puts the old choice back after.
class SdlAudioTest : public testing_support::EngineTest {
protected:
    // The environment is process-wide. A variable that was not set before is removed, not left
    // behind with some value.
    ~SdlAudioTest() override {
        if (saved_)
            setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    void UseDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }

private:
    // Read while the fixture is built, before a test can call UseDriver. It is copied because
    // setenv may invalidate the pointer from getenv.
    std::optional<std::string> saved_ =
        std::getenv("SDL_AUDIODRIVER") ? std::optional<std::string>(std::getenv("SDL_AUDIODRIVER")) : std::nullopt;
};

TEST_F(SdlAudioTest, NoDeviceGivesOneLogLineAndSilence) {
    UseDriver("none");
    auto backend = std::make_unique<SdlAudioBackend>();
    EXPECT_FALSE(backend->open());
    EXPECT_EQ(LoggedContaining(LogLevel::Warning, "No sound: "), 1);
    EXPECT_EQ(LoggedContaining(LogLevel::Error, ""), 0);

    // The game plays on as if it had sound.
    auto clip = std::make_shared<engine::AudioClip>();
    // 16384 of 32768 is 0.5, the level expected in the mix.
    clip->samples.assign(100, 16384);
    backend->StartVoice(1, clip, {}, 0.0f);
    float out[2 * 10];
    backend->Mix(out, 10, 22050);
    EXPECT_NEAR(out[0], 0.5f, 1e-3f);
    // The backend is given away here, so direct calls on it must come earlier.
    engine->GetSystem<engine::AudioSystem>().SetBackend(std::move(backend));
    Frames(2);
}

TEST_F(SdlAudioTest, ADeviceThatOpensTakesTheVoices) {
    UseDriver("dummy");
    auto backend = std::make_unique<SdlAudioBackend>();
    ASSERT_TRUE(backend->open()) << "SDL's dummy driver should open a silent device";
    EXPECT_GT(backend->sampleRate(), 0);
    EXPECT_EQ(LoggedContaining(LogLevel::Error, ""), 0);

    OpenJson(R"({"objects": [{"name": "Radio", "components": [{"type": "AudioSource",
        "fields": {"clip": "radio", "loop": true}}]}]})");
    // The looping radio already plays on the old backend, and must still be playing after the
    // swap.
    engine->GetSystem<engine::AudioSystem>().SetBackend(std::move(backend));
    Frames(3);
    EXPECT_TRUE(Object("/Radio")->GetComponent<engine::AudioSource>()->isPlaying());
    Object("/Radio")->SetActive(false);
    Frames(1);
}

}  // namespace
#endif
