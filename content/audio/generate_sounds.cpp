// Synthesises the game's sounds as 16-bit mono WAV files:
//   hf_make_sounds <content>/audio
// The output is committed; running it again gives the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/wav_codec.h"
#include "engine/core/files.h"

namespace {

// Filters and tones at this rate must stay below half of it, 11025 Hz. It is the default
// throughout, so a sound made at another rate has to pass that rate to each helper it calls.
constexpr int kRate = 22050;
constexpr int kDroneRate = 11025;  // the drones hold nothing high; half the rate keeps them small
constexpr double kTau = 2.0 * std::numbers::pi;

using Wave = std::vector<float>;

// Rounds to the nearest sample, halves away from zero: 0.25 s at 22050 Hz is 5512.5, which gives
// 5513.
int Samples(double seconds, int rate = kRate) { return int(std::lround(seconds * rate)); }

// Seeded white noise in [-1, 1], the same on every machine.
class Noise {
public:
    // A state of zero would stay zero through the shifts and xors below, so seed 0 is replaced by
    // 1 and gives the same sequence as seed 1.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The top 24 bits fit a float exactly. Divided by 2^23 they span 0 to just under 2, so the
        // result runs from -1 to just under 1; a state of 0x80000000 gives 0.
        return float(state_ >> 8) / float(1u << 23) - 1.0f;
    }
    // Maps one draw to 0 up to just under 1. It advances the same sequence as Next, so adding or
    // moving a call changes all the noise after it.
    float Unit() { return 0.5f * (Next() + 1.0f); }

private:
    std::uint32_t state_;
};

// Second-order filter (the audio cookbook's forms).
class Biquad {
public:
    static Biquad BandPass(double freq, double q, int rate = kRate) { return Make(freq, q, rate, 0); }
    static Biquad LowPass(double freq, double q = 0.707, int rate = kRate) { return Make(freq, q, rate, 1); }
    static Biquad HighPass(double freq, double q = 0.707, int rate = kRate) { return Make(freq, q, rate, 2); }

    // Each output depends on the two inputs and two outputs before it, so a filter must be fed one
    // signal, in time order. A sound that needs a fresh start takes a new Biquad.
    float operator()(float x) {
        double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // The older value is overwritten first; the other way round, both history slots would hold
        // the newest sample.
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return float(y);
    }

private:
    // Kind 0 is band-pass, 1 low-pass, 2 high-pass. The band-pass passes its centre at gain 1 and
    // a band about freq / q wide, so a high q rings longer. `rate` must be that of the samples fed
    // in, or the corner shifts in proportion.
    static Biquad Make(double freq, double q, int rate, int kind) {
        double w = kTau * freq / rate, alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
        double b0, b1, b2;
        if (kind == 0)
            b0 = alpha, b1 = 0.0, b2 = -alpha;
        else if (kind == 1)
            b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
        else
            b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
        double a0 = 1 + alpha;
        Biquad f;
        // Dividing everything by a0 here leaves the per-sample formula without a division.
        f.b0_ = b0 / a0, f.b1_ = b1 / a0, f.b2_ = b2 / a0, f.a1_ = -2 * c / a0, f.a2_ = (1 - alpha) / a0;
        return f;
    }
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// ---------------------------------------------------------------- wave tools

void Add(Wave& into, const Wave& part, double at, float gain = 1.0f, int rate = kRate) {
    // `into` keeps its length, and whatever part of `part` runs past its end is dropped. Callers
    // lean on this to cut long tails. Both waves must be at the same rate, since samples are added
    // one to one.
    int start = Samples(at, rate);
    for (size_t i = 0; i < part.size() && start + i < into.size(); ++i) into[start + i] += gain * part[i];
}

// Scales up as well as down: a wave topping out at 0.25 with peak 0.8 is multiplied by 3.2.
// Silence is left alone, as it would divide by zero.
void Normalize(Wave& w, float peak) {
    float top = 0.0f;
    for (float s : w) top = std::max(top, std::abs(s));
    if (top > 0.0f)
        for (float& s : w) s *= peak / top;
}

// Soft saturation: lifts the quiet ringing of impulsive sounds towards their peaks.
void Compress(Wave& w, float drive) {
    // Brought to full scale first, so `drive` bends the wave equally whatever level it came in at.
    // With drive 4, a sample at 0.1 becomes 0.38 while one at 1.0 stays just under 1.
    Normalize(w, 1.0f);
    for (float& s : w) s = std::tanh(drive * s);
}

// Short fades so no sound starts or ends with a click.
void Fade(Wave& w, double in, double out, int rate = kRate) {
    // Capped at the wave's length, so that a fade longer than the sound can't index outside it. In
    // a short sound the two fades may overlap, and then both apply.
    int a = std::min<int>(Samples(in, rate), int(w.size())), b = std::min<int>(Samples(out, rate), int(w.size()));
    for (int i = 0; i < a; ++i) w[size_t(i)] *= float(i) / float(a);
    for (int i = 0; i < b; ++i) w[w.size() - 1 - size_t(i)] *= float(i) / float(b);
}

// `w` runs `fade` seconds past the loop's end; that tail is blended into the head.
Wave Loop(const Wave& w, double fade, int rate = kRate) {
    // The result is `fade` seconds shorter than `w`, so callers render that much extra. `w` must
    // be at least twice the fade long, because the head that is blended has to fit in what
    // remains.
    int f = Samples(fade, rate);
    Wave out(w.begin(), w.end() - f);
    size_t n = out.size();
    for (int i = 0; i < f; ++i) {
        float a = float(i) / float(f);
        // At i = 0 this is w[n], the sample that followed the loop's last one, so the jump back
        // carries straight on. The weight then moves over to the head's own samples.
        out[size_t(i)] = a * w[size_t(i)] + (1.0f - a) * w[n + size_t(i)];
    }
    return out;
}

// A wave from a function of time in seconds.
Wave Render(double seconds, const std::function<float(double)>& f, int rate = kRate) {
    // Calls `f` once per sample in rising time. Many of the functions passed in carry a phase, a
    // noise source or filter history from call to call, and depend on that order.
    Wave w(size_t(Samples(seconds, rate)));
    for (size_t i = 0; i < w.size(); ++i) w[i] = f(double(i) / rate);
    return w;
}

// Falls to about 0.37 after `time` seconds, 0.018 after four times that and 0.0025 after six,
// which is why the builders below render four or six decay times.
float Decay(double t, double time) { return float(std::exp(-t / time)); }

// ---------------------------------------------------------------- building blocks

// Wood or metal under strain: stick-slip impulses ringing a few resonances.
Wave Creak(double seconds, double fromRate, double toRate, const std::vector<double>& resonances, double q,
           std::uint32_t seed) {
    // The slip rate slides from `fromRate` to `toRate` impulses a second, with a slow sway and a
    // little jitter. Each impulse strikes all the resonators, and their summed ringing is the
    // sound.
    Noise noise(seed);
    std::vector<Biquad> body;
    for (double f : resonances) body.push_back(Biquad::BandPass(f, q));
    Wave w(size_t(Samples(seconds)));
    double phase = 0.0;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = double(i) / kRate, u = t / seconds;
        double rate =
            (fromRate + (toRate - fromRate) * u) * (1.0 + 0.3 * std::sin(kTau * 2.7 * t) + 0.2 * noise.Next());
        // Phase counts fractions of an impulse: at 22 a second, one comes about every 1002
        // samples. Taking off 1 instead of resetting to 0 keeps the remainder, so rounding to
        // whole samples doesn't slow the rate.
        phase += rate / kRate;
        float impulse = phase >= 1.0 ? 1.0f + 0.4f * noise.Next() : 0.0f;
        if (phase >= 1.0) phase -= 1.0;
        float excite = impulse + 0.01f * noise.Next(), y = 0.0f;
        for (auto& f : body) y += f(excite);
        // Silent at the start, full in the middle and back near silence at the end, with quick
        // flanks. `u` stays below 1, so the sine under the root is not negative.
        w[i] = y * float(std::sqrt(std::sin(std::numbers::pi * u)));
    }
    return w;
}

// A low knock: a falling sine and a puff of muffled noise.
Wave Thump(double freq, double decay, std::uint32_t seed, double noiseGain = 0.5) {
    Noise noise(seed);
    Biquad muffle = Biquad::LowPass(900);
    double phase = 0.0;
    return Render(decay * 6, [&](double t) {
        // The pitch starts at 1.6 times `freq` and drops to it within a few hundredths of a
        // second: 70 Hz begins at 112. Summing the phase keeps the wave unbroken while the
        // frequency moves.
        phase += kTau * freq * (1.0 + 0.6 * Decay(t, 0.03)) / kRate;
        return Decay(t, decay) * float(std::sin(phase)) + float(noiseGain) * Decay(t, decay / 3) * muffle(noise.Next());
    });
}

// A tiny metallic tick.
Wave Click(double freq, std::uint32_t seed) {
    Noise noise(seed);
    Biquad ring = Biquad::BandPass(freq, 4);
    return Render(0.05, [&](double t) {
        // Noise for the first 4 ms, about 88 samples, strikes the resonator; afterwards it gets
        // zeros and rings out by itself.
        float burst = t < 0.004 ? noise.Next() : 0.0f;
        return 3.0f * ring(burst) + 0.4f * Decay(t, 0.01) * float(std::sin(kTau * freq * 0.9 * t));
    });
}

// A voiced sound: a pulse train with a pitch curve through vowel formants.
Wave Voice(double seconds, const std::function<double(double)>& pitch, const std::vector<double>& formants, double q,
           double breath, std::uint32_t seed) {
    // `pitch` gives the frequency in Hz at each moment. The source is a ramp from -1 to 1 once per
    // cycle, with `breath` setting the noise mixed in, and the formant filters run side by side on
    // it and are summed.
    Noise noise(seed);
    std::vector<Biquad> tract;
    for (double f : formants) tract.push_back(Biquad::BandPass(f, q));
    double phase = 0.0;
    return Render(seconds, [&](double t) {
        phase += pitch(t) / kRate;
        // Keeps the phase within one cycle, which the ramp below needs to stay between -1 and 1.
        phase -= std::floor(phase);
        float source = float(2.0 * phase - 1.0) + float(breath) * noise.Next();
        float y = 0.0f;
        for (auto& f : tract) y += f(source);
        return y;
    });
}

// A plucked note with a few decaying harmonics.
Wave Pluck(double freq, double decay) {
    return Render(decay * 4, [&](double t) {
        float y = 0.0f;
        // Harmonic k starts at 1/k of the first one's level and dies k times as fast, so the note
        // grows duller as it fades.
        for (int k = 1; k <= 4; ++k) y += Decay(t, decay / k) * float(std::sin(kTau * freq * k * t)) / float(k);
        // A 5 ms rise takes the hard edge off the attack.
        return y * (t < 0.005 ? float(t / 0.005) : 1.0f);
    });
}

// Random short crackles: `perSecond` on average, each a filtered burst.
void Crackles(Wave& w, double perSecond, double freqLow, double freqHigh, float gain, std::uint32_t seed,
              int rate = kRate) {
    Noise noise(seed);
    double t = 0.0, length = double(w.size()) / rate;
    // Gaps between crackles are random with a mean of 1 / perSecond: at 55 a second, a draw of 0.5
    // gives 0.0126 s. The floor of 1e-6 avoids the logarithm of zero and limits a gap to about
    // 13.8 mean gaps.
    while ((t += -std::log(std::max(1e-6f, noise.Unit())) / perSecond) < length) {
        // A new filter for each pop gives it its own pitch and keeps the last pop's ringing out of
        // it.
        Biquad tone = Biquad::BandPass(freqLow + (freqHigh - freqLow) * noise.Unit(), 3, rate);
        float level = gain * (0.3f + 0.7f * noise.Unit());
        Wave pop = Render(
            0.004 + 0.004 * noise.Unit(), [&](double) { return level * tone(noise.Next()); }, rate);
        Add(w, pop, t, 4.0f, rate);
    }
}

// ---------------------------------------------------------------- the sounds

Wave DoorOpen() {
    Wave w = Creak(1.3, 22, 75, {640, 1320, 2450}, 12, 11);
    Add(w, Click(2600, 12), 0.0, 0.3f);
    // The level is set again when the file is written, so this changes the balance between peaks
    // and ringing, not the final loudness.
    Compress(w, 4.0f);
    return w;
}

Wave DoorClose() {
    Wave w(size_t(Samples(0.9)));
    Add(w, Creak(0.45, 70, 35, {620, 1250}, 10, 21), 0.0);
    // Lands just as the creak ends. At six decay times the knock is 0.72 s long, so Add cuts it at
    // 0.9 s, when it has sunk to about 0.02 of its start.
    Add(w, Thump(70, 0.12, 22), 0.45, 4.0f);
    Add(w, Click(2400, 23), 0.47, 0.5f);
    return w;
}

Wave DoorSlam() {
    Wave w(size_t(Samples(1.0)));
    Add(w, Thump(52, 0.3, 31, 1.0), 0.0, 1.0f);
    Add(w, Creak(0.25, 120, 60, {900, 1900}, 6, 32), 0.02, 0.15f);
    return w;
}

Wave DrawerSlide() {
    Noise noise(41);
    Biquad wood = Biquad::BandPass(520, 1.5), grain = Biquad::LowPass(30);
    Wave w = Render(0.75, [&](double t) {
        // Noise through a 30 Hz low-pass wanders slowly, so the rubbing swells and catches
        // unevenly. So little of the noise gets through that it needs the factor of 4.
        float friction = 0.6f + 4.0f * grain(noise.Next());
        float env = float(std::min(1.0, t / 0.05) * std::min(1.0, (0.62 - t) / 0.05));
        // Past 0.62 s the envelope would turn negative and grow again, so the slide is cut to
        // silence there; the thump of the drawer's stop takes over at that moment.
        return t < 0.62 ? env * friction * wood(noise.Next()) : 0.0f;
    });
    Add(w, Thump(120, 0.05, 42), 0.62, 0.3f);
    return w;
}

Wave LockClick() {
    Wave w(size_t(Samples(0.25)));
    Add(w, Click(3200, 51), 0.02);
    Add(w, Click(2700, 52), 0.11, 0.8f);
    return w;
}

Wave Footsteps() {
    Wave w(size_t(Samples(1.0)));
    // Steps fall at 0.05 s and 0.55 s in a wave of 1 s, so the half-second pace holds when it
    // repeats. The last knock is over by 0.91 s, so the seam falls in silence and needs no
    // blending.
    for (int step = 0; step < 2; ++step) {
        Noise noise(61 + step);
        Biquad scuff = Biquad::LowPass(900);
        Add(w, Thump(85 + 10 * step, 0.06, 63 + step, 0.8), 0.05 + 0.5 * step, 1.0f - 0.15f * step);
        Add(w, Render(0.15, [&](double t) { return Decay(t, 0.04) * scuff(noise.Next()); }), 0.06 + 0.5 * step, 0.6f);
    }
    return w;
}

// One step on floorboards: the heel's knock on a hollow board, the sole's
// scuff, now and then a board giving a little. `pitch` scales the wood's
// ringing, so the variants sound like different boards.
Wave WoodStep(double pitch, std::uint32_t seed) {
    Noise noise(seed);
    Biquad scuff = Biquad::BandPass(1400 * pitch, 1.2), board = Biquad::BandPass(240 * pitch, 6);
    Wave w(size_t(Samples(0.4)));
    Add(w, Thump(95 * pitch, 0.035, seed + 1, 0.6), 0.0);
    Add(w, Render(0.12, [&](double t) { return Decay(t, 0.03) * board(noise.Next()) * 6.0f; }), 0.002, 0.6f);
    Add(w, Render(0.1, [&](double t) { return Decay(t, 0.025) * scuff(noise.Next()); }), 0.05, 0.35f);
    // An even seed adds the giving board: of the four variants in the table, 302 and 304 have it.
    if (seed % 2 == 0) Add(w, Creak(0.18, 60, 40, {700 * pitch, 1500 * pitch}, 10, seed + 2), 0.06, 0.08f);
    return w;
}

// One step on earth and grass: a soft, dull thud under a crunch of stalks.
Wave EarthStep(double pitch, std::uint32_t seed) {
    Noise noise(seed);
    Biquad dull = Biquad::LowPass(350 * pitch), grass = Biquad::BandPass(3200 * pitch, 0.8);
    Wave w(size_t(Samples(0.4)));
    Add(w, Thump(60 * pitch, 0.05, seed + 1, 1.0), 0.0, 0.7f);
    Add(w, Render(0.25, [&](double t) { return Decay(t, 0.06) * dull(noise.Next()) * 3.0f; }), 0.0, 0.6f);
    Wave crunch = Render(0.22, [&](double t) { return Decay(t, 0.07) * grass(noise.Next()); });
    // Crackles go in after the rustle has been given its decay, so they stay as strong at the end
    // as at the start: about 35 of them in 0.22 s.
    Crackles(crunch, 160, 2500 * pitch, 5000 * pitch, 0.15f, seed + 2);
    Add(w, crunch, 0.015, 0.8f);
    return w;
}

// A door swinging on dry hinges; `pitch` and the seed make each variant its own.
Wave DoorCreak(double pitch, double seconds, std::uint32_t seed) {
    // `pitch` scales the slip rate and the resonances together, while `seconds` alters the length
    // alone.
    Wave w = Creak(seconds, 30 * pitch, 65 * pitch, {520 * pitch, 1150 * pitch, 2100 * pitch}, 13, seed);
    Compress(w, 3.5f);
    return w;
}

// A drawer or lid: wood rubbing on its runners, with a short squeak.
Wave DrawerCreak(double pitch, std::uint32_t seed) {
    Noise noise(seed);
    Biquad wood = Biquad::BandPass(600 * pitch, 1.5), grain = Biquad::LowPass(25);
    Wave w = Render(0.5, [&](double t) {
        // The inner max holds the envelope at zero after 0.45 s; without it the noise would come
        // back inverted and rising.
        float env = float(std::min(1.0, t / 0.04) * std::min(1.0, std::max(0.0, 0.45 - t) / 0.08));
        return env * (0.5f + 5.0f * grain(noise.Next())) * wood(noise.Next());
    });
    Add(w, Creak(0.3, 90 * pitch, 140 * pitch, {950 * pitch, 1800 * pitch}, 12, seed + 1), 0.05, 0.5f);
    return w;
}

Wave Heartbeat() {
    Wave w(size_t(Samples(0.9)));
    Add(w, Thump(55, 0.08, 71, 0.1), 0.02);
    // The second beat follows a quarter of a second after the first and ends at 0.87 s, just
    // inside the 0.9 s wave. Looped, that makes about 67 double beats a minute.
    Add(w, Thump(47, 0.1, 72, 0.1), 0.27, 0.7f);
    return w;
}

Wave Breathing() {
    Noise noise(81);
    Biquad in = Biquad::BandPass(1100, 0.8), out = Biquad::BandPass(700, 0.7);
    auto swell = [](double t, double from, double to) {
        // A squared sine leaves and reaches zero with no slope, so a breath has no audible edge.
        // The two breaths span 0.15 to 1.05 s and 1.25 to 2.45 s of 2.6, which leaves both ends
        // silent for looping.
        return t < from || t > to ? 0.0 : std::pow(std::sin(std::numbers::pi * (t - from) / (to - from)), 2);
    };
    return Render(2.6, [&](double t) {
        float shake = 1.0f + 0.25f * float(std::sin(kTau * 7 * t));
        float n = noise.Next();
        // Both filters run all the time on the same noise sample, so each is already settled when
        // its breath swells up.
        return shake * (0.8f * float(swell(t, 0.15, 1.05)) * in(n) + float(swell(t, 1.25, 2.45)) * out(n));
    });
}

Wave SwingCreak() {
    Wave w(size_t(Samples(2.0)));
    Add(w, Creak(0.75, 28, 55, {470, 1080}, 14, 91), 0.1);
    // The way back: the slip rate falls where the first creak's rose. Both creaks fade out before
    // the ends of the 2 s wave, so it loops without a blend.
    Add(w, Creak(0.75, 52, 26, {500, 1150}, 14, 92), 1.1, 0.85f);
    Compress(w, 3.0f);
    return w;
}

Wave SpiderSkitter() {
    Wave w(size_t(Samples(1.6)));
    Crackles(w, 55, 3500, 6000, 1.0f, 101);
    Wave swell = Render(1.6, [](double t) { return float(0.6 + 0.4 * std::sin(kTau * 1.25 * t)); });
    for (size_t i = 0; i < w.size(); ++i) w[i] *= swell[i];
    Compress(w, 3.0f);
    return Loop(w, 0.1);
}

Wave WolfHowl() {
    auto pitch = [](double t) {
        // Climbs from 380 to 620 Hz in half a second, holds until 1.3 s, then sinks 200 Hz a
        // second to 440 at the end, with a vibrato of 8 Hz either way.
        double rise = 380 + 240 * std::min(1.0, t / 0.5), fall = t > 1.3 ? 200 * (t - 1.3) : 0.0;
        return rise - fall + 8 * std::sin(kTau * 5 * t);
    };
    // pitch(0.8) lies in the held part, 620 Hz, so the first two formants sit on the held note and
    // its octave.
    Wave dry = Voice(2.2, pitch, {pitch(0.8), 2 * pitch(0.8), 1400}, 2, 0.05, 111);
    Wave env = Render(2.2, [](double t) { return float(std::min(1.0, t / 0.3) * std::min(1.0, (2.2 - t) / 0.7)); });
    for (size_t i = 0; i < dry.size(); ++i) dry[i] *= env[i];
    Wave w = dry;  // a little space: two echoes
    // Echoes are taken from `dry`, not from `w`, so the second doesn't repeat the first. What runs
    // past 2.2 s is dropped.
    Add(w, dry, 0.11, 0.3f);
    Add(w, dry, 0.23, 0.15f);
    return w;
}

Wave RadioStatic() {
    Noise noise(121);
    Biquad band = Biquad::BandPass(2000, 0.5), low = Biquad::HighPass(300);
    Wave w = Render(1.65, [&](double t) {
        float flutter = 0.7f + 0.3f * float(std::sin(kTau * 13 * t));
        // The inner sine bends the phase, which makes the whistle drift about 22 Hz either side of
        // 1000 (5 x 2 pi x 0.7).
        float tone = 0.08f * float(std::sin(kTau * (1000 * t + 5 * std::sin(kTau * 0.7 * t))));
        return flutter * band(low(noise.Next())) + tone;
    });
    Crackles(w, 8, 1000, 3000, 0.8f, 122);
    return Loop(w, 0.15);
}

// Crickets: short bursts of a high tone, a few pulses to each chirp.
Wave Insects() {
    Noise noise(125);
    Wave w(size_t(Samples(4.2)));
    struct Cricket {
        double pitch, everySeconds, offset;
        float gain;
    };
    for (const Cricket& c : {Cricket{4400, 0.5, 0.0, 1.0f}, Cricket{3900, 0.8, 0.23, 0.6f}}) {
        // Each wait is 0.9 to 1.1 times the cricket's own interval, so the two don't fall into a
        // fixed rhythm.
        for (double at = c.offset; at < 4.2; at += c.everySeconds * (0.9 + 0.2 * noise.Unit())) {
            Wave chirp = Render(0.12, [&](double t) {
                // Keeps the positive half of a 30 Hz sine, squared: four separate pulses within
                // the 0.12 s chirp.
                float pulses = float(std::pow(std::max(0.0, std::sin(kTau * 30 * t)), 2));
                return pulses * float(std::sin(kTau * c.pitch * t));
            });
            Add(w, chirp, at, c.gain);
        }
    }
    Noise hiss(126);
    Biquad night = Biquad::HighPass(2000);
    for (float& s : w) s += 0.03f * night(hiss.Next());
    return Loop(w, 0.2);
}

// Wind round the house: low noise in gusts whose pitch rises as they swell.
Wave Wind() {
    constexpr double kSeconds = 7.0;
    Noise noise(161);
    Biquad low = Biquad::LowPass(300), band = Biquad::BandPass(500, 2);
    Wave w = Render(kSeconds, [&](double t) {
        double gust = 0.55 + 0.3 * std::sin(kTau * t / kSeconds) + 0.15 * std::sin(kTau * 3 * t / kSeconds + 1.0);
        float n = noise.Next();
        // The band noise grows with the square of the gust and the low noise in proportion: at
        // gust 1 the factors are 0.6 and 1, at 0.5 they are 0.15 and 0.5. Strong gusts therefore
        // sound brighter as well as louder.
        return float(gust) * (low(n) + float(0.6 * gust) * band(n));
    });
    return Loop(w, 0.5);
}

// The hush of a shut house at night: a faint mains hum under low noise.
Wave RoomTone() {
    Noise noise(162);
    // The drone rate has to go to the filter, Render and Loop alike; one left at the default would
    // shift the cutoff or the length.
    Biquad hush = Biquad::LowPass(180, 0.707, kDroneRate);
    auto hum = [](double t) { return 0.05f * float(std::sin(kTau * 50 * t) + 0.5 * std::sin(kTau * 100 * t)); };
    Wave w = Render(
        4.0, [&](double t) { return 0.6f * hush(noise.Next()) + hum(t); }, kDroneRate);
    // Leaves 3.7 s, which holds 185 turns of 50 Hz and 370 of 100 Hz, so the hum meets itself in
    // step, to within a sample, where the ends are blended.
    return Loop(w, 0.3, kDroneRate);
}

// Tyres skidding to a halt, then the car settling on its springs.
Wave CarBrake() {
    Noise noise(127);
    Biquad squeal = Biquad::BandPass(1250, 6), rubber = Biquad::BandPass(500, 1.5);
    double phase = 0.0;
    Wave w = Render(1.6, [&](double t) {
        if (t > 1.1) return 0.0f;
        // The squeal slides from 1250 to 1000 Hz over 1.1 s, roughened by up to 40 Hz of noise on
        // the frequency at each sample.
        phase += kTau * (1250 - 250 * t / 1.1 + 40 * noise.Next()) / kRate;
        float env = float(std::min(1.0, t / 0.05) * std::min(1.0, (1.1 - t) / 0.3));
        return env * (0.5f * float(std::sin(phase)) + 2.0f * squeal(noise.Next()) + 1.5f * rubber(noise.Next()));
    });
    Add(w, Thump(60, 0.15, 128, 0.8), 1.1, 0.8f);
    return w;
}

// An old radio far off: a slow tune through a narrow speaker, under static.
Wave Radio() {
    Wave w(size_t(Samples(4.2)));
    const double tune[] = {392.0, 349.23, 311.13, 293.66, 311.13, 261.63, 293.66, 196.0};
    // Eight notes half a second apart fill exactly the 4 s left after Loop, so the tune keeps its
    // beat across the seam. The last note's ring is what gets blended into the first.
    for (int i = 0; i < 8; ++i) Add(w, Pluck(tune[i], 0.3), 0.5 * i, 0.5f);
    Noise noise(129);
    Biquad speakerLow = Biquad::HighPass(400), speakerHigh = Biquad::LowPass(2500), hiss = Biquad::BandPass(2000, 0.5);
    // The two filters in a row leave roughly 400 to 2500 Hz of the tune. Hiss and crackles are
    // added afterwards, so the narrow speaker doesn't dull them.
    for (size_t i = 0; i < w.size(); ++i) w[i] = speakerHigh(speakerLow(w[i])) + 0.12f * hiss(noise.Next());
    Crackles(w, 4, 1000, 3000, 0.5f, 130);
    return Loop(w, 0.2);
}

Wave Gate() {
    Wave w(size_t(Samples(1.6)));
    Add(w, Creak(0.9, 18, 45, {1800, 3100, 4300}, 20, 131), 0.0, 0.6f);
    const double partials[] = {190, 437, 781, 1205};
    Wave clang = Render(0.7, [&](double t) {
        float y = 0.0f;
        // The partials are not whole multiples of the lowest (437 / 190 is 2.3), which makes a
        // clang and not a note. Higher ones die sooner, with decay times of 0.6, 0.3, 0.2 and 0.15
        // s.
        for (int k = 0; k < 4; ++k) y += Decay(t, 0.6 / (k + 1)) * float(std::sin(kTau * partials[k] * t));
        return y;
    });
    Add(w, clang, 0.9, 0.35f);
    return w;
}

// Loops over 1 s: whole numbers of firing cycles, noise blended at the seam.
Wave CarEngine() {
    Noise noise(141);
    Biquad rumble = Biquad::LowPass(400);
    const float weights[] = {1.0f, 0.7f, 0.5f, 0.6f, 0.3f, 0.25f};
    Wave w = Render(1.1, [&](double t) {
        float y = 0.3f * float(std::sin(kTau * 18 * t));
        // Adding k to each phase staggers the harmonics, so their peaks don't pile up at the same
        // instant.
        for (int k = 1; k <= 6; ++k) y += weights[k - 1] * float(std::sin(kTau * 36 * k * t + k));
        // Swings between 0 and 1 at 36 Hz, so the rumble comes in puffs in time with the tone.
        float firing = 0.5f + 0.5f * float(std::sin(kTau * 36 * t));
        return y + 2.0f * firing * rumble(noise.Next());
    });
    return Loop(w, 0.1);
}

Wave FireCrackle() {
    Noise noise(151);
    Biquad rumble = Biquad::LowPass(300), hiss = Biquad::BandPass(3000, 1);
    Wave w = Render(1.6, [&](double t) {
        float n = noise.Next();
        return 0.5f * rumble(n) + 0.1f * float(0.6 + 0.4 * std::sin(kTau * 0.5 * t)) * hiss(n);
    });
    Crackles(w, 12, 1500, 4000, 1.0f, 152);
    return Loop(w, 0.1);
}

Wave WaterPour() {
    Noise noise(161);
    Wave w(size_t(Samples(1.5)));
    for (size_t i = 0; i < w.size(); i += 64) {  // the stream's pitch wobbles; refiltered in blocks
        double t = double(i) / kRate;
        // The centre moves between about 450 and 1350 Hz. A Biquad can't be retuned, so each block
        // of 64 samples, about 3 ms, gets a new one that starts from silence.
        Biquad stream = Biquad::BandPass(900 + 300 * std::sin(kTau * 5 * t) + 150 * noise.Next(), 3);
        for (size_t j = i; j < std::min(w.size(), i + 64); ++j) w[j] = stream(noise.Next());
    }
    for (int b = 0; b < 15; ++b) {
        double f = 600 + 500 * noise.Unit(), phase = 0.0;
        Wave bubble = Render(0.03, [&](double t) {
            // A bubble's pitch climbs as it goes, reaching 1.9 times its start after 0.03 s.
            phase += kTau * f * (1 + 30 * t) / kRate;
            return Decay(t, 0.008) * float(std::sin(phase));
        });
        Add(w, bubble, 0.1 + 1.2 * noise.Unit(), 0.4f);
    }
    Fade(w, 0.08, 0.3);
    return w;
}

Wave CountdownBeep() {
    Wave w = Render(0.25, [](double t) {
        if (t > 0.12) return 0.0f;
        return float(std::sin(kTau * 880 * t) + 0.2 * std::sin(kTau * 1760 * t));
    });
    Fade(w, 0.005, 0.13);
    return w;
}

Wave LevelComplete() {
    Wave w(size_t(Samples(1.8)));
    const double notes[] = {220.0, 277.18, 329.63, 440.0};
    for (int i = 0; i < 4; ++i) {
        Add(w, Pluck(notes[i], 0.25), 0.18 * i);
        // Tuned 0.3 percent sharp and 10 ms late: 220 against 220.66 Hz drift slowly in and out of
        // step, which thickens the note.
        Add(w, Pluck(notes[i] * 1.003, 0.25), 0.18 * i + 0.01, 0.5f);  // a faint second string
    }
    return w;
}

Wave LevelFailed() {
    Wave w(size_t(Samples(1.6)));
    Add(w, Thump(40, 0.4, 171, 0.3), 0.0);
    for (double from : {311.0, 220.0}) {
        double phase = 0.0;
        Biquad dull = Biquad::LowPass(900);
        Wave slide = Render(1.5, [&](double t) {
            // Each voice sinks by a quarter over 1.5 s, 311 to about 233 Hz and 220 to 165, so the
            // interval between them stays the same while both fall.
            phase += (from * (1.0 - 0.25 * t / 1.5)) / kRate;
            phase -= std::floor(phase);
            return Decay(t, 0.55) * dull(float(2 * phase - 1));
        });
        Add(w, slide, 0.05, 0.5f);
    }
    return w;
}

Wave HurtGrunt(double fromPitch, double toPitch, std::vector<double> formants, std::uint32_t seed) {
    Wave w = Voice(
        0.45, [&](double t) { return fromPitch + (toPitch - fromPitch) * t / 0.45; }, formants, 5, 0.3, seed);
    Wave env = Render(0.45, [](double t) { return float(std::min(1.0, t / 0.015)) * Decay(t, 0.12); });
    // Both waves were rendered for 0.45 s at the same rate, so they have equal lengths and one
    // index serves both.
    for (size_t i = 0; i < w.size(); ++i) w[i] *= env[i];
    return w;
}

Wave EnemyGrowl() {
    Noise noise(181);
    Biquad rough = Biquad::LowPass(25);
    Wave voiced = Voice(
        1.4, [&](double t) { return 62 + 10 * std::sin(kTau * 1.3 * t); }, {400, 800}, 3, 0.6, 182);
    Wave w = Render(1.4, [&](double t) {
        float env = float(std::min(1.0, t / 0.2) * std::min(1.0, (1.4 - t) / 0.4));
        // The size of very slow noise gives irregular surges that never fall below the 0.4 floor;
        // the factor of 12 makes up for how little passes a 25 Hz filter. The voice is then
        // multiplied by this curve.
        return env * (0.4f + 12.0f * std::abs(rough(noise.Next())));
    });
    for (size_t i = 0; i < w.size(); ++i) w[i] *= voiced[i];
    return w;
}

// A loop of 8 s at the drone rate: every partial and swell turns a whole
// number of times in 8 s (a multiple of 1/8 Hz); the wind is blended at the seam.
Wave Drone(const std::vector<std::pair<double, float>>& partials, double swellHz, double windCut, std::uint32_t seed,
           double eerieHz = 0.0) {
    Noise noise(seed);
    Biquad wind = Biquad::LowPass(windCut, 0.707, kDroneRate);
    // Half a second more than the 8 s loop, for the blend. As the partials are in step at the
    // seam, the crossfade leaves them unchanged and really works on the wind.
    Wave w = Render(
        8.5,
        [&](double t) {
            float y = 0.0f;
            for (auto [f, gain] : partials) y += gain * float(std::sin(kTau * f * t));
            y *= float(0.75 + 0.25 * std::sin(kTau * swellHz * t));
            float gust = float(0.5 + 0.5 * std::sin(kTau * 0.25 * t + 1.0));
            y += 1.5f * gust * wind(noise.Next());
            if (eerieHz > 0.0)
                y += 0.12f * float(std::pow(std::sin(kTau * 0.125 * t), 2) * std::sin(kTau * eerieHz * t) *
                                   (0.8 + 0.2 * std::sin(kTau * 0.5 * t)));
            return y;
        },
        kDroneRate);
    return Loop(w, 0.5, kDroneRate);
}

Wave ButtonClick() {
    Noise noise(191);
    return Render(0.08, [&](double t) {
        return (t < 0.002 ? noise.Next() : 0.0f) + Decay(t, 0.01) * float(std::sin(kTau * 1200 * t));
    });
}

Wave Scream() {
    auto pitch = [](double t) {
        // Both branches give 880 at 0.25 s, so the glide has no jump; from there it sinks to about
        // 709 Hz at the end.
        double glide = t < 0.25 ? 520 + 360 * t / 0.25 : 880 - 180 * (t - 0.25);
        return glide + 25 * std::sin(kTau * 6 * t);
    };
    Wave w = Voice(1.2, pitch, {900, 1400, 2900}, 6, 0.4, 201);
    Wave env = Render(1.2, [](double t) { return float(std::min(1.0, t / 0.05) * std::min(1.0, (1.2 - t) / 0.5)); });
    for (size_t i = 0; i < w.size(); ++i) w[i] *= env[i];
    return w;
}

Wave PickUp() {
    Noise noise(211);
    Biquad rustle = Biquad::BandPass(2000, 1);
    Wave w = Thump(150, 0.04, 212, 0.3);
    // The thump is 0.24 s long; this pads it with silence to 0.25 so the sound has died away
    // before its end.
    w.resize(size_t(Samples(0.25)));
    Add(w, Render(0.2, [&](double t) { return Decay(t, 0.05) * rustle(noise.Next()); }), 0.01, 0.8f);
    return w;
}

// One output file: `name` is its stem and `peak` the level of its loudest sample. A Wave doesn't
// carry its rate, so `rate` must be the one `make` rendered at; a wrong value would change the
// speed and pitch on playback.
struct Sound {
    const char* name;
    std::function<Wave()> make;
    float peak;
    bool loop = false;  // loops keep their edges: a fade would dip at the seam
    int rate = kRate;
};

std::vector<Sound> Sounds() {
    return {
        {"door_open", DoorOpen, 0.8f},
        {"door_close", DoorClose, 0.85f},
        {"door_slam", DoorSlam, 0.95f},
        {"drawer_slide", DrawerSlide, 0.7f},
        {"lock_click", LockClick, 0.7f},
        {"footsteps", Footsteps, 0.7f, true},
        {"heartbeat", Heartbeat, 0.9f, true},
        {"footsteps_wood_1", [] { return WoodStep(1.0, 301); }, 0.7f},
        {"footsteps_wood_2", [] { return WoodStep(0.92, 302); }, 0.65f},
        {"footsteps_wood_3", [] { return WoodStep(1.08, 303); }, 0.7f},
        {"footsteps_wood_4", [] { return WoodStep(0.97, 304); }, 0.6f},
        {"footsteps_earth_1", [] { return EarthStep(1.0, 311); }, 0.65f},
        {"footsteps_earth_2", [] { return EarthStep(0.9, 312); }, 0.6f},
        {"footsteps_earth_3", [] { return EarthStep(1.1, 313); }, 0.65f},
        {"footsteps_earth_4", [] { return EarthStep(0.95, 314); }, 0.55f},
        {"door_creak_1", [] { return DoorCreak(1.0, 0.9, 321); }, 0.6f},
        {"door_creak_2", [] { return DoorCreak(0.85, 1.1, 322); }, 0.6f},
        {"door_creak_3", [] { return DoorCreak(1.15, 0.75, 323); }, 0.55f},
        {"drawer_creak_1", [] { return DrawerCreak(1.0, 331); }, 0.6f},
        {"drawer_creak_2", [] { return DrawerCreak(0.88, 332); }, 0.6f},
        {"drawer_creak_3", [] { return DrawerCreak(1.12, 333); }, 0.55f},
        {"breathing", Breathing, 0.6f, true},
        {"swing_creak", SwingCreak, 0.6f, true},
        {"spider_skitter", SpiderSkitter, 0.5f, true},
        {"wolf_howl", WolfHowl, 0.7f},
        {"radio_static", RadioStatic, 0.5f, true},
        {"radio", Radio, 0.5f, true},
        {"insects", Insects, 0.4f, true},
        {"car_brake", CarBrake, 0.8f},
        {"gate", Gate, 0.8f},
        {"car_engine", CarEngine, 0.6f, true},
        {"fire_crackle", FireCrackle, 0.6f, true},
        {"water_pour", WaterPour, 0.6f},
        {"countdown_beep", CountdownBeep, 0.6f},
        {"level_complete", LevelComplete, 0.8f},
        {"level_failed", LevelFailed, 0.85f},
        {"hurt_grunt_1",
         [] {
             return HurtGrunt(140, 95, {650, 1100, 2400}, 221);
         },
         0.8f},
        {"hurt_grunt_2",
         [] {
             return HurtGrunt(115, 80, {500, 900, 2200}, 222);
         },
         0.8f},
        {"enemy_growl", EnemyGrowl, 0.8f},
        {"music_drone_1",
         [] {
             // 55 and 55.125 Hz drift apart and back once in 8 s, a slow beat that fits the loop
             // exactly: 440 and 441 turns.
             return Drone({{55.0, 1.0f}, {55.125, 0.8f}, {82.5, 0.5f}, {110.25, 0.3f}, {164.875, 0.12f}}, 0.125, 350,
                          231);
         },
         0.5f, true, kDroneRate},
        {"music_drone_2",
         [] {
             return Drone({{36.75, 1.0f}, {73.375, 0.7f}, {77.75, 0.5f}, {146.75, 0.15f}}, 0.25, 250, 232, 587.375);
         },
         0.5f, true, kDroneRate},
        {"button_click", ButtonClick, 0.6f},
        {"scream", Scream, 0.8f},
        {"pick_up", PickUp, 0.6f},
        {"wind", Wind, 0.5f, true},
        {"room_tone", RoomTone, 0.3f, true, kDroneRate},
    };
}

engine::AudioClip ToClip(const Wave& w, int rate) {
    engine::AudioClip clip;
    clip.sampleRate = rate;
    clip.channels = 1;
    clip.samples.reserve(w.size());
    // Without the clamp, a sample beyond full scale would not fit 16 bits. The scale is the same
    // both ways, so -1 becomes -32767; 0.8 becomes 26214.
    for (float s : w) clip.samples.push_back(std::int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    return clip;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hf_make_sounds <output folder>\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code ec;
    // With `ec` a failure here doesn't throw; the loop goes on and reports each file it can't
    // write.
    std::filesystem::create_directories(folder, ec);
    int failures = 0;
    for (const Sound& sound : Sounds()) {
        Wave w = sound.make();
        // Fading comes before normalising, because a fade may touch the loudest samples, as in a
        // click that peaks in its first 2 ms. In the other order the file could end up below its
        // peak.
        if (!sound.loop) Fade(w, 0.002, 0.01, sound.rate);
        Normalize(w, sound.peak);
        std::string bytes = engine::EncodeWav(ToClip(w, sound.rate));
        auto file = folder / (std::string(sound.name) + ".wav");
        // A true result means the write failed. The loop carries on with the other sounds, and the
        // exit code tells at the end that something went wrong.
        if (auto error = engine::Files::WriteAtomic(file, bytes)) {
            std::fprintf(stderr, "%s: %s\n", file.string().c_str(), error.reason().c_str());
            ++failures;
        } else {
            std::printf("%-16s %6.2f s %7zu bytes\n", sound.name, double(w.size()) / sound.rate, bytes.size());
        }
    }
    return failures ? 1 : 0;
}
