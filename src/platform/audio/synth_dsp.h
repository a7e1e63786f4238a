#pragma once
// Small signal-processing parts that sounds made in code are built from: a seeded noise source, filters,
// a resonator struck by impulses, envelopes. Plain values, usable on any thread.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace engine::synth {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// White noise in [-1, 1) from xorshift64*: the same seed gives the same sound on every platform, which
/// the standard distributions do not promise.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
        if (m_state == 0)
            m_state = 1;
    }
    float next() {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        const std::uint64_t bits = (m_state * 0x2545F4914F6CDD1Dull) >> 40; // 24 random bits
        return float(double(bits) / double(1u << 23) - 1.0);
    }

private:
    std::uint64_t m_state;
};

/// A second-order filter section (RBJ cookbook coefficients).
class Biquad {
public:
    static Biquad lowpass(double hz, double q, double rate) { return make(Kind::Low, hz, q, rate); }
    static Biquad highpass(double hz, double q, double rate) { return make(Kind::High, hz, q, rate); }
    /// Peak gain 1 at the centre frequency.
    static Biquad bandpass(double hz, double q, double rate) { return make(Kind::Band, hz, q, rate); }

    float process(float x) {
        const double y = m_b0 * x + m_z1;
        m_z1 = m_b1 * x - m_a1 * y + m_z2;
        m_z2 = m_b2 * x - m_a2 * y;
        return float(y);
    }

private:
    enum class Kind { Low, High, Band };
    static Biquad make(Kind kind, double hz, double q, double rate) {
        const double w = kTwoPi * hz / rate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        const double a0 = 1.0 + alpha;
        Biquad f;
        switch (kind) {
        case Kind::Low:
            f.m_b0 = f.m_b2 = (1.0 - c) / 2.0 / a0;
            f.m_b1 = (1.0 - c) / a0;
            break;
        case Kind::High:
            f.m_b0 = f.m_b2 = (1.0 + c) / 2.0 / a0;
            f.m_b1 = -(1.0 + c) / a0;
            break;
        case Kind::Band:
            f.m_b0 = alpha / a0;
            f.m_b1 = 0;
            f.m_b2 = -alpha / a0;
            break;
        }
        f.m_a1 = -2.0 * c / a0;
        f.m_a2 = (1.0 - alpha) / a0;
        return f;
    }
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_z1 = 0, m_z2 = 0;
};

/// A decaying sine "struck" by each input sample: an impulse of height h rings at `hz` with amplitude h,
/// falling by e every 1/decay seconds. Engine firing strokes and door thumps are made of these.
class Resonator {
public:
    Resonator(double hz, double decayPerSecond, double rate) {
        const double r = std::exp(-decayPerSecond / rate);
        const double w = kTwoPi * hz / rate;
        m_a1 = 2.0 * r * std::cos(w);
        m_a2 = -r * r;
        m_gain = std::sin(w);
    }
    float process(float x) {
        const double y = m_gain * x + m_a1 * m_y1 + m_a2 * m_y2;
        m_y2 = m_y1;
        m_y1 = y;
        return float(y);
    }

private:
    double m_a1, m_a2, m_gain;
    double m_y1 = 0, m_y2 = 0;
};

/// 0 before `from`, 1 after `to`, a smooth S between.
inline double smoothStep(double from, double to, double x) {
    if (x <= from)
        return 0;
    if (x >= to)
        return 1;
    const double t = (x - from) / (to - from);
    return t * t * (3.0 - 2.0 * t);
}

/// Raised-cosine fade in over `fadeIn` seconds and out over the last `fadeOut` seconds of `length`:
/// every one-shot starts and ends at exactly 0, so it never clicks.
inline double edgeFade(double t, double length, double fadeIn, double fadeOut) {
    double g = 1;
    if (t < fadeIn)
        g *= 0.5 - 0.5 * std::cos(std::numbers::pi * t / fadeIn);
    if (t > length - fadeOut)
        g *= 0.5 - 0.5 * std::cos(std::numbers::pi * std::max(0.0, length - t) / fadeOut);
    return g;
}

/// Runs a filter over a loop twice and keeps the second pass, so the filter's state where the loop
/// wraps equals its state at the start: the filtered loop has no seam.
template <class Filter> void filterLoop(std::vector<float>& samples, Filter filter) {
    for (float s : samples)
        filter.process(s);
    for (float& s : samples)
        s = filter.process(s);
}

template <class Filter> void filterOnce(std::vector<float>& samples, Filter filter) {
    for (float& s : samples)
        s = filter.process(s);
}

/// Scales so that the largest absolute sample is `peak` (a silent buffer stays silent).
inline void normalize(std::vector<float>& samples, float peak) {
    float largest = 0;
    for (float s : samples)
        largest = std::max(largest, std::abs(s));
    if (largest <= 0)
        return;
    const float k = peak / largest;
    for (float& s : samples)
        s *= k;
}

} // namespace engine::synth
