/*
 * Drives audio sources, the listener and the audio system against a backend that records voices
 * instead of sounding them. Most tests open a small JSON scene, act on its source, let time pass
 * with Frames or Seconds, and then read which clips the backend holds and with what parameters.
 * The last test instead walks the shipped scene files and asks the audio system for each clip they
 * name.
 */
#include "engine/audio/audio_source.h"

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/application.h"
#include "tests/support/engine_fixture.h"

using engine::AudioListener;
using engine::AudioSource;
using engine::LogLevel;

namespace {

// The listener's volume and pause are process-wide: every test starts and
// ends with them back at their defaults.
class AudioTest : public testing_support::EngineTest {
protected:
    AudioTest() { ResetListener(); }
    // Runs even when a failed assertion ends a test early, so a volume of 0 or a pause cannot leak
    // into the next test.
    ~AudioTest() override { ResetListener(); }
    static void ResetListener() {
        AudioListener::SetVolume(1.0f);
        AudioListener::SetPause(false);
    }

    // The cast is to a reference, so an engine running on another backend throws std::bad_cast
    // here rather than giving a null to trip over later.
    engine::NullAudioBackend& backend() {
        return dynamic_cast<engine::NullAudioBackend&>(engine->GetSystem<engine::AudioSystem>().backend());
    }
    // Names come in the backend's order, with the newest voice last, and the tests compare that
    // order as well as the names.
    std::vector<std::string> Playing() {
        std::vector<std::string> clips;
        for (auto* r : backend().playing()) clips.push_back(r->clip);
        return clips;
    }
    // Parsed here: a std::string handed to OpenJson would become one JSON string, not a scene.
    AudioSource& OpenSource(const std::string& fields, bool active = true) {
        nlohmann::json source = {{"type", "AudioSource"}, {"fields", nlohmann::json::parse(fields)}};
        OpenJson(nlohmann::json{{"objects", {{{"name", "Sound"}, {"active", active}, {"components", {source}}}}}});
        // The reference belongs to the scene just opened; after another OpenSource, use the new
        // one.
        return *Object("/Sound")->GetComponent<AudioSource>();
    }
};

using Clips = std::vector<std::string>;

TEST_F(AudioTest, ActivationStartsAndDeactivationStopsAPlayOnAwakeSource) {
    // playOnAwake is not given, so its default is what starts the clip. The source is inactive at
    // first, and a frame passes without a sound.
    AudioSource& breath = OpenSource(R"({"clip": "breathing", "loop": true})", false);
    Frames(1);
    EXPECT_TRUE(Playing().empty());

    // No frame runs between SetActive and the check: the voice starts within the call, and stops
    // within it further down.
    Object("/Sound")->SetActive(true);
    EXPECT_EQ(Playing(), Clips{"breathing"});
    EXPECT_TRUE(breath.isPlaying());
    Seconds(5.0f);
    EXPECT_EQ(Playing(), Clips{"breathing"}) << "a loop plays on past its length";

    Object("/Sound")->SetActive(false);
    EXPECT_TRUE(Playing().empty());
    EXPECT_FALSE(breath.isPlaying());
    Object("/Sound")->SetActive(true);
    // The count covers every start so far, so 2 means that reactivation began a new voice.
    EXPECT_EQ(backend().StartCount("breathing"), 2);
}

TEST_F(AudioTest, OneShotPlaysOverAPlayingLoopAndEndsAfterItsLength) {
    AudioSource& source = OpenSource(R"({"clip": "music_drone_1", "loop": true})");
    source.PlayOneShot("door_open", 0.5f);  // 1.3 s long
    EXPECT_EQ(Playing(), (Clips{"music_drone_1", "door_open"}));
    // Index 1 is the one-shot, since the loop started before it.
    EXPECT_FLOAT_EQ(backend().playing()[1]->params.volume, 0.5f);

    // The 1.3 s one-shot is still there after 1.2 s and gone after 1.4 s, although game time
    // stands still throughout.
    engine->SetTimeScale(0.0f);  // a frozen game does not hold a device's sound
    Seconds(1.2f);
    EXPECT_EQ(Playing().size(), 2u);
    Seconds(0.2f);
    EXPECT_EQ(Playing(), Clips{"music_drone_1"});
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioTest, AOneShotsPitchIsKeptInBoundsAndShortensOrLengthensIt) {
    AudioSource& source = OpenSource(R"({"clip": ""})");
    struct Case {
        float pitch;
        float heard;
    };
    // Pitch is held between 0.25 and 4, so 10 is heard as 4 and 0 as 0.25. NaN has no nearest
    // bound and falls back to 1.
    for (auto c :
         {Case{2.0f, 2.0f}, Case{0.5f, 0.5f}, Case{10.0f, 4.0f}, Case{0.0f, 0.25f}, Case{std::nanf(""), 1.0f}}) {
        SCOPED_TRACE(c.pitch);
        source.PlayOneShot("door_open", 1.0f, c.pitch);  // 1.3 s long
        ASSERT_EQ(backend().playing().size(), 1u);
        EXPECT_FLOAT_EQ(backend().playing()[0]->params.pitch, c.heard);
        // The length is divided by the pitch that is heard, not the one asked for. At pitch 2 the
        // clip lasts 0.65 s, so it is checked at 0.6 s and 0.7 s; at 0.25 it lasts 5.2 s. The 0.05
        // s on either side leaves room for whole frames.
        Seconds(1.3f / c.heard - 0.05f);
        EXPECT_EQ(backend().playing().size(), 1u);
        Seconds(0.1f);
        EXPECT_TRUE(backend().playing().empty());
    }
}

TEST_F(AudioTest, MasterVolumeAndPauseReachTheBackend) {
    AudioSource& beep = OpenSource(R"({"clip": "countdown_beep"})");  // 0.25 s long
    AudioListener::SetVolume(0.0f);
    EXPECT_EQ(backend().masterVolume(), 0.0f);
    AudioListener::SetPause(true);
    EXPECT_TRUE(backend().paused());
    // One second is four times the beep's length, so only the pause can have kept it.
    Seconds(1.0f);
    EXPECT_TRUE(beep.isPlaying()) << "a paused listener holds every sound where it is";

    AudioListener::SetPause(false);
    AudioListener::SetVolume(1.0f);
    EXPECT_FALSE(backend().paused());
    EXPECT_EQ(backend().masterVolume(), 1.0f);
    // Even with the whole 0.25 s still to play after the pause, 0.3 s is enough to end it.
    Seconds(0.3f);
    EXPECT_FALSE(beep.isPlaying());

    // Too high a volume ends at 1 quietly, while NaN is refused, keeps the volume as it was and
    // logs. The single error counted below belongs to NaN.
    AudioListener::SetVolume(2.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::SetVolume(std::nanf(""));
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(LoggedContaining(LogLevel::Error, "AudioListener volume must be a number"), 1);
}

TEST_F(AudioTest, SourcePauseMuteAndVolumeAreSeenOnItsVoice) {
    AudioSource& source = OpenSource(R"({"clip": "heartbeat", "loop": true, "volume": 0.8})");
    source.Pause();
    source.mute = true;
    // The source's settings are carried to its voice by a frame; before that the backend may still
    // show the old values.
    Frames(1);
    ASSERT_EQ(backend().playing().size(), 1u);
    EXPECT_TRUE(backend().playing()[0]->params.paused);
    // Muting sends volume 0 to the voice but leaves the source's own 0.8 alone, which is how it
    // comes back below.
    EXPECT_EQ(backend().playing()[0]->params.volume, 0.0f);
    // A source paused by itself does not count as playing, though its voice is kept. Under a
    // listener pause, isPlaying stays true.
    EXPECT_FALSE(source.isPlaying());
    source.UnPause();
    source.mute = false;
    Frames(1);
    EXPECT_FALSE(backend().playing()[0]->params.paused);
    EXPECT_FLOAT_EQ(backend().playing()[0]->params.volume, 0.8f);
}

TEST_F(AudioTest, BadClipNamesLogOneErrorEachAndPlayNothing) {
    for (std::string name : {"no_such_sound", "../scenes/GamePlay"}) {
        log.Clear();
        // With playOnAwake off, the three calls below are the only attempts to play. They share
        // one error, so a clip that failed is not reported again.
        AudioSource& source = OpenSource(R"({"clip": ")" + name + R"(", "playOnAwake": false})");
        source.Play();
        source.Play();
        source.PlayOneShot(name);
        EXPECT_EQ(LoggedContaining(LogLevel::Error, "Audio clip \"" + name + "\" cannot be loaded"), 1) << name;
        EXPECT_TRUE(Playing().empty()) << name;
        EXPECT_FALSE(source.isPlaying()) << name;
    }
    // The log was cleared at the start of each pass, so this sees only the second name, whose dots
    // and slashes are refused.
    EXPECT_EQ(LoggedContaining(LogLevel::Error, "a clip name holds only"), 1);
}

// Two warnings for two calls: the inactive source's own start on awake adds none.
TEST_F(AudioTest, PlayingOnAnInactiveSourceIsRefusedWithAWarning) {
    AudioSource& source = OpenSource(R"({"clip": "lock_click"})", false);
    source.Play();
    source.PlayOneShot("lock_click");
    EXPECT_TRUE(Playing().empty());
    EXPECT_EQ(LoggedContaining(LogLevel::Warning, "Can not play a disabled audio source"), 2);
}

TEST_F(AudioTest, AFullMixerGivesWayToTheMoreImportantSound) {
    // A lower number matters more, so the alarm's 10 outranks the crowd's 200.
    OpenJson(R"({"objects": [{"name": "Crowd", "components": [{"type": "AudioSource", "fields": {"priority": 200}}]},
                             {"name": "Alarm", "components": [{"type": "AudioSource", "fields": {"priority": 10}}]}]})");
    auto& crowd = *Object("/Crowd")->GetComponent<AudioSource>();
    auto& alarm = *Object("/Alarm")->GetComponent<AudioSource>();
    const int full = engine::AudioSystem::kMaxVoices;
    for (int i = 0; i < full; ++i) crowd.PlayOneShot("footsteps");
    alarm.PlayOneShot("countdown_beep");  // takes the place of the oldest footsteps
    Clips playing = Playing();
    EXPECT_EQ(playing.size(), size_t(full));
    EXPECT_EQ(playing.back(), "countdown_beep");

    // StartCount stays at the full number because the refused sound is never started, not started
    // and then cut off.
    crowd.priority = 256;  // now matters less than anything playing: not heard
    crowd.PlayOneShot("footsteps");
    EXPECT_EQ(backend().StartCount("footsteps"), full);
    EXPECT_EQ(Playing(), playing);
}

// Sources name their clip in "clip"; the gameplay controller's sounds sit in fields ending in "SFX".
// An animation's "clip" names one of its own moves, not a sound.
void CollectClipNames(const nlohmann::json& node, std::set<std::string>& names) {
    if (node.is_array())
        for (const auto& item : node) CollectClipNames(item, names);
    // The order of the tests matters: value() throws on anything but an object, so is_object must
    // come first. Returning here also skips all that is nested in an Animation.
    if (!node.is_object() || node.value("type", "") == "Animation") return;
    for (const auto& [key, value] : node.items()) {
        bool namesAClip = key == "clip" || key.ends_with("SFX");
        if (namesAClip && value.is_string() && !value.get<std::string>().empty())
            names.insert(value.get<std::string>());
        // Goes into every value, whatever its key, because names sit deeper: an AudioSource holds
        // its clip under "fields".
        CollectClipNames(value, names);
    }
}

TEST_F(AudioTest, EverySoundTheScenesNameIsShipped) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Application::contentPath() / "scenes")) {
        std::ifstream file(entry.path());
        // With exceptions off, a file that is not JSON gives a discarded value. That is neither
        // array nor object, so it adds no names.
        CollectClipNames(nlohmann::json::parse(file, nullptr, false), names);
    }
    // Guards against a walk that finds next to nothing, which would let the loop below pass
    // without checking much.
    ASSERT_GE(names.size(), 5u);
    auto& audio = engine->GetSystem<engine::AudioSystem>();
    for (const std::string& name : names) EXPECT_TRUE(audio.Clip(name)) << name;
    EXPECT_EQ(LoggedContaining(LogLevel::Error, ""), 0);
}

}  // namespace
