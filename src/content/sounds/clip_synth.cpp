#include "content/sounds/clip_synth.h"

#include "content/sounds/diesel_voice.h"
#include "platform/audio/synth_dsp.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace sefer::content {

using engine::AudioClip;
using engine::AudioClipPtr;
using namespace engine::synth;

namespace {

constexpr double kRate = ClipSynth::kSampleRate;
/// Idle: 720 rpm, three firing strokes per turn of a four-stroke six-cylinder.
constexpr double kIdleFiringHz = 720.0 / 60.0 * 3.0;

std::size_t samplesFor(double seconds) {
    return std::size_t(std::lround(seconds * kRate));
}

double timeOf(std::size_t i) {
    return double(i) / kRate;
}

AudioClipPtr finish(const char* name, std::vector<float> samples, float peak) {
    normalize(samples, peak);
    return std::make_shared<const AudioClip>(name, std::move(samples), 1, ClipSynth::kSampleRate);
}

/// A one-shot's last step: faded in and out so that it never clicks, then scaled to its peak.
AudioClipPtr finishOneShot(const char* name, std::vector<float> samples, double fadeIn, double fadeOut,
                           float peak) {
    const double length = timeOf(samples.size() - 1);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] *= float(edgeFade(timeOf(i), length, fadeIn, fadeOut));
    return finish(name, std::move(samples), peak);
}

/// Adds each layer into `out`, sample by sample; every layer is as long as `out`.
void mix(std::vector<float>& out, std::initializer_list<const std::vector<float>*> layers) {
    for (const std::vector<float>* layer : layers)
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] += (*layer)[i];
}

/// A sawtooth-like motor tone from its first harmonics, following a frequency curve.
class MotorTone {
public:
    explicit MotorTone(int harmonics) : m_harmonics(harmonics) {}
    float next(double hz) {
        m_phase += hz / kRate;
        m_phase -= std::floor(m_phase);
        // Harmonics by the angle-addition recurrence: two trigonometric calls a sample instead of one per
        // harmonic (the engine start's starter alone is 140 000 samples).
        const double s1 = std::sin(kTwoPi * m_phase);
        const double c1 = std::cos(kTwoPi * m_phase);
        double sk = s1, ck = c1, sum = 0;
        for (int k = 1; k <= m_harmonics; ++k) {
            sum += sk / k;
            const double next = sk * c1 + ck * s1;
            ck = ck * c1 - sk * s1;
            sk = next;
        }
        return float(sum);
    }

private:
    int m_harmonics;
    double m_phase = 0;
};

/// Firing rate of the engine start: cranking at about 180 rpm, catching at 1.1 s, flaring to 1150 rpm
/// and settling back to idle.
double startFiringHz(double t) {
    const double crank = 8.0 + 3.0 * smoothStep(0.0, 0.4, t);
    if (t < 1.1)
        return crank;
    const double flare = 57.5;
    if (t < 1.55)
        return crank + (flare - crank) * smoothStep(1.1, 1.55, t);
    return kIdleFiringHz + (flare - kIdleFiringHz) * std::exp(-(t - 1.55) * 3.2);
}

/// The crankshaft over `seconds`, from its firing rate and the share of strokes that burn, each a function
/// of the time in seconds.
template <class FiringHz, class Combustion>
DieselCurve dieselCurve(double seconds, FiringHz firingHz, Combustion combustion) {
    const std::size_t n = samplesFor(seconds);
    DieselCurve curve;
    curve.firingHz.resize(n);
    curve.combustion.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        curve.firingHz[i] = firingHz(timeOf(i));
        curve.combustion[i] = float(combustion(timeOf(i)));
    }
    return curve;
}

} // namespace

AudioClipPtr ClipSynth::engineStart() const {
    const DieselCurve curve =
        dieselCurve(3.2, startFiringHz, [](double t) { return smoothStep(1.05, 1.3, t); });
    const std::size_t n = curve.firingHz.size();
    std::vector<float> out = renderDiesel(curve, kRate, seedFor(1), false);

    // The starter: an electric whine that spins up, sags on every compression stroke and runs down once
    // the pinion lets go, with the rasp of its gear.
    Noise noise(seedFor(101));
    MotorTone whine(8);
    std::vector<float> starter(n);
    std::vector<float> gear(n);
    double crankPhase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = timeOf(i);
        crankPhase += curve.firingHz[i] / kRate;
        const double load = 0.5 + 0.5 * std::cos(kTwoPi * crankPhase);
        const double engaged = 1.0 - smoothStep(1.2, 1.45, t);
        const double hz = (60.0 + 130.0 * smoothStep(0.0, 0.25, t)) * (1.0 - 0.12 * load * engaged) *
                          (0.55 + 0.45 * engaged);
        const double level = smoothStep(0.0, 0.08, t) * engaged * (0.75 + 0.25 * load);
        starter[i] = whine.next(hz) * float(0.35 * level);
        gear[i] = noise.next() * float(0.12 * level);
    }
    filterOnce(starter, Biquad::lowpass(1800.0, 0.7, kRate));
    filterOnce(gear, Biquad::bandpass(1400.0, 3.0, kRate));
    for (float& s : out)
        s *= 0.9f;
    mix(out, {&starter, &gear});
    return finishOneShot("engine_start", std::move(out), 0.01, 0.35, 0.8f);
}

AudioClipPtr ClipSynth::engineIdle() const {
    // 2 s hold exactly 72 firing strokes (12 whole six-cylinder cycles), so every periodic part of the
    // sound repeats at the loop point; the noise parts are filtered circularly.
    const DieselCurve curve = dieselCurve(
        2.0, [](double) { return kIdleFiringHz; }, [](double) { return 1.0; });
    const std::size_t n = curve.firingHz.size();
    std::vector<float> out = renderDiesel(curve, kRate, seedFor(2), true);
    // A slow swell of 0.5 Hz, one period per loop, keeps the loop from sounding mechanical.
    for (std::size_t i = 0; i < n; ++i)
        out[i] *= float(1.0 + 0.06 * std::sin(kTwoPi * 0.5 * timeOf(i)));
    return finish("engine_idle", std::move(out), 0.7f);
}

AudioClipPtr ClipSynth::engineStop() const {
    const double stall = 1.2;
    const DieselCurve curve = dieselCurve(
        2.0,
        [stall](double t) {
            const double left = std::max(0.0, 1.0 - std::max(0.0, t - 0.1) / (stall - 0.1));
            return kIdleFiringHz * std::pow(left, 0.8);
        },
        [](double t) { return 1.0 - smoothStep(0.08, 0.16, t); });
    const std::size_t n = curve.firingHz.size();
    std::vector<float> out = renderDiesel(curve, kRate, seedFor(3), false);

    // The engine rocks back on its mounts when it stops: a deep thud with a short rattle.
    Resonator shudder(40.0, 9.0, kRate);
    Noise noise(seedFor(103));
    std::vector<float> rattle(n);
    const std::size_t stallAt = samplesFor(stall);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = timeOf(i);
        const float strike = i == stallAt ? 1.2f : 0.0f;
        out[i] += shudder.process(strike);
        rattle[i] = t >= stall ? noise.next() * float(0.5 * std::exp(-(t - stall) * 18.0)) : 0.0f;
    }
    filterOnce(rattle, Biquad::bandpass(900.0, 1.5, kRate));
    mix(out, {&rattle});
    return finishOneShot("engine_stop", std::move(out), 0.01, 0.3, 0.8f);
}

AudioClipPtr ClipSynth::airValve() const {
    const double length = 1.5;
    std::vector<float> hiss(samplesFor(length));
    Noise noise(seedFor(4));
    for (float& s : hiss)
        s = noise.next();
    filterLoop(hiss, Biquad::highpass(1800.0, 0.7, kRate));
    filterLoop(hiss, Biquad::bandpass(4200.0, 0.9, kRate));
    filterLoop(hiss, Biquad::lowpass(8000.0, 0.7, kRate)); // air, not a radio between stations
    // Flutter and whistle run a whole number of periods per loop (8 and 22 flutters, 4650 whistle cycles).
    const double whistleHz = std::round(3100.0 * length) / length;
    for (std::size_t i = 0; i < hiss.size(); ++i) {
        const double t = timeOf(i);
        const double flutter = 1.0 + 0.15 * std::sin(kTwoPi * (8.0 / length) * t) +
                               0.08 * std::sin(kTwoPi * (22.0 / length) * t);
        hiss[i] = float(hiss[i] * flutter + 0.05 * std::sin(kTwoPi * whistleHz * t));
    }
    return finish("air_valve", std::move(hiss), 0.6f);
}

AudioClipPtr ClipSynth::door() const {
    const double length = 2.4;
    const double endOfTravel = 1.95;
    const std::size_t n = samplesFor(length);
    Noise noise(seedFor(5));
    MotorTone motor(5);
    std::vector<float> air(n);
    std::vector<float> whirr(n);
    std::vector<float> tone(n);
    std::vector<float> click(n);
    Resonator thud(68.0, 14.0, kRate);
    Resonator panel(140.0, 30.0, kRate);
    std::vector<float> impact(n);
    const std::size_t hitAt = samplesFor(endOfTravel);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = timeOf(i);
        air[i] = noise.next() * float(0.5 * smoothStep(0.0, 0.01, t) * std::exp(-t * 9.0));
        const double running = smoothStep(0.12, 0.3, t) * (1.0 - smoothStep(1.8, endOfTravel, t));
        const double hz = 95.0 + 40.0 * smoothStep(0.15, 0.5, t) - 10.0 * smoothStep(1.6, endOfTravel, t);
        const double tremolo = 1.0 + 0.1 * std::sin(kTwoPi * 7.0 * t);
        tone[i] = motor.next(hz) * float(0.3 * running * tremolo);
        whirr[i] = noise.next() * float(0.15 * running);
        const float strike = i == hitAt ? 1.0f : 0.0f;
        impact[i] = thud.process(strike) + 0.4f * panel.process(strike);
        click[i] = t >= endOfTravel ? noise.next() * float(0.4 * std::exp(-(t - endOfTravel) * 120.0)) : 0.0f;
    }
    filterOnce(air, Biquad::highpass(1500.0, 0.7, kRate));
    filterOnce(air, Biquad::bandpass(4500.0, 0.7, kRate));
    filterOnce(whirr, Biquad::bandpass(900.0, 4.0, kRate));
    filterOnce(click, Biquad::lowpass(2500.0, 0.7, kRate));
    std::vector<float> out = std::move(air);
    mix(out, {&tone, &whirr, &impact, &click});
    return finishOneShot("door", std::move(out), 0.005, 0.2, 0.8f);
}

AudioClipPtr ClipSynth::brake() const {
    const double length = 1.6;
    const std::size_t n = samplesFor(length);
    Noise noise(seedFor(6));
    std::vector<float> hiss(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = timeOf(i);
        hiss[i] = noise.next() * float(0.7 * smoothStep(0.0, 0.015, t) * std::exp(-t / 0.35));
    }
    filterOnce(hiss, Biquad::highpass(1200.0, 0.7, kRate));
    filterOnce(hiss, Biquad::bandpass(3800.0, 0.6, kRate));
    std::vector<float> out(n);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = timeOf(i);
        // The squeal wavers a little, as a brake shoe does.
        phase += (2950.0 + 18.0 * std::sin(kTwoPi * 6.5 * t)) / kRate;
        const double level = smoothStep(0.02, 0.12, t) * std::exp(-std::max(0.0, t - 0.12) * 2.2);
        const double squeal = std::sin(kTwoPi * phase) + 0.2 * std::sin(2.0 * kTwoPi * phase);
        out[i] = hiss[i] + float(0.4 * level * squeal);
    }
    return finishOneShot("brake", std::move(out), 0.005, 0.25, 0.75f);
}

AudioClipPtr ClipSynth::chime() const {
    const double length = 2.2;
    const std::size_t n = samplesFor(length);
    struct Partial {
        double ratio, amplitude, decay;
    };
    // A struck bar: the overtones die faster than the note itself; the last one is slightly out of tune,
    // which gives the shimmer of a real chime.
    const Partial partials[] = {{1.0, 1.0, 2.2}, {2.0, 0.45, 3.5}, {3.0, 0.2, 5.0}, {4.16, 0.08, 7.0}};
    struct Strike {
        double at, hz;
    };
    const Strike strikes[] = {{0.0, 659.25}, {0.6, 523.25}}; // E5, then C5: "ding-dong"
    std::vector<float> out(n, 0.0f);
    // Each partial of each strike is a resonator struck once: a decaying sine that starts from zero.
    for (const Strike& strike : strikes)
        for (const Partial& p : partials) {
            Resonator bar(strike.hz * p.ratio, p.decay, kRate);
            const std::size_t at = samplesFor(strike.at);
            for (std::size_t i = at; i < n; ++i)
                out[i] += bar.process(i == at ? float(p.amplitude) : 0.0f);
        }
    return finishOneShot("chime", std::move(out), 0.002, 0.15, 0.7f);
}

AudioClipPtr ClipSynth::impact() const {
    const double length = 0.9;
    const std::size_t n = samplesFor(length);
    Noise noise(seedFor(9));
    std::vector<float> crunch(n), strike(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = timeOf(i);
        const float grain = noise.next();
        crunch[i] = grain * float(smoothStep(0.0, 0.003, t) * std::exp(-t / 0.06));
        // The fittings are struck by the first few milliseconds of the blow only.
        strike[i] = t < 0.03 ? grain : 0.0f;
    }
    filterOnce(crunch, Biquad::bandpass(900.0, 0.8, kRate));
    // Loose fittings ring briefly, a little out of tune with each other.
    struct Ring {
        double hz, decay, level;
    };
    const Ring rings[] = {
        {420.0, 18.0, 0.10}, {780.0, 24.0, 0.07}, {1310.0, 30.0, 0.05}, {2150.0, 40.0, 0.03}};
    std::vector<float> rattle(n, 0.0f);
    for (const Ring& r : rings) {
        Resonator ring(r.hz, r.decay, kRate);
        for (std::size_t i = 0; i < n; ++i)
            rattle[i] += float(r.level) * ring.process(strike[i]);
    }
    std::vector<float> out(n);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = timeOf(i);
        // The panels' thump sinks in pitch as it dies away.
        phase += (55.0 + 45.0 * std::exp(-t / 0.08)) / kRate;
        const double thump = std::sin(kTwoPi * phase) * smoothStep(0.0, 0.004, t) * std::exp(-t / 0.14);
        out[i] = float(thump) + 0.6f * crunch[i] + rattle[i];
    }
    return finishOneShot("impact", std::move(out), 0.001, 0.2, 0.9f);
}

AudioClipPtr ClipSynth::parkSensorTone() const {
    const double length = 0.3;
    const double beep = 0.09;
    const std::size_t n = samplesFor(length);
    std::vector<float> out(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = timeOf(i);
        if (t < beep)
            out[i] = float(edgeFade(t, beep, 0.005, 0.005) * std::sin(kTwoPi * 2400.0 * t));
    }
    return finish("park_sensor", std::move(out), 0.6f);
}

} // namespace sefer::content
