#include "platform/media/bc1_block_encoder.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <tuple>

namespace engine {
namespace {

// One lane per block. The compilers map these onto the target's vector registers without any
// instruction-set switches.
using F4 = float __attribute__((vector_size(16)));
using I4 = std::int32_t __attribute__((vector_size(16)));
using U4 = std::uint32_t __attribute__((vector_size(16)));

constexpr std::size_t kLanes = 4;
constexpr std::size_t kPixels = 16;
static_assert(kLanes == std::size_t(kBc1StripBlocks));

/// A block whose channels all stay within this many steps is written as its mean colour: the 5:6:5 grid
/// (8 steps apart in red and blue) cannot tell its shades apart anyway, and the table's pair for one
/// colour lands within a step of the mean, closer than two endpoints fitted to the noise of a flat panel
/// in a JPEG file.
constexpr float kFlatRange = 4.0f;

F4 lesser(F4 a, F4 b) {
    return a < b ? a : b;
}

F4 greater(F4 a, F4 b) {
    return a > b ? a : b;
}

F4 choose(I4 mask, F4 yes, F4 no) {
    return std::bit_cast<F4>((mask & std::bit_cast<I4>(yes)) | (~mask & std::bit_cast<I4>(no)));
}

I4 choose(I4 mask, I4 yes, I4 no) {
    return (mask & yes) | (~mask & no);
}

F4 toFloat(I4 v) {
    return __builtin_convertvector(v, F4);
}

/// Rounds values that are never negative to the nearest whole number.
I4 roundUp(F4 v) {
    return __builtin_convertvector(v + 0.5f, I4);
}

/// A colour in every lane, as 8-bit channel values.
struct Colour {
    F4 r, g, b;
};

F4 dot(const Colour& a, const Colour& b) {
    return a.r * b.r + a.g * b.g + a.b * b.b;
}

/// The four blocks' pixels (row by row, left to right), channel by channel.
struct Strip {
    std::array<F4, kPixels> r, g, b;
};

/// A colour on the 5:6:5 grid: its bits and its channels widened to 8 bits as decoders widen them.
struct Endpoint {
    I4 bits;
    Colour colour;
};

I4 level(F4 v, float top) {
    return roundUp(lesser(greater(v, F4{}), F4{} + 255.0f) * (top / 255.0f));
}

/// The grid colour nearest to `c` (clamped to the 8-bit range) on each channel.
Endpoint quantise(const Colour& c) {
    const I4 r = level(c.r, 31.0f), g = level(c.g, 63.0f), b = level(c.b, 31.0f);
    return {(r << 11) | (g << 5) | b,
            {toFloat((r << 3) | (r >> 2)), toFloat((g << 2) | (g >> 4)), toFloat((b << 3) | (b >> 2))}};
}

/// One candidate per block: the endpoints and each pixel's step from `a` (0) to `b` (3), with the
/// squared error of the result.
struct Fit {
    Endpoint a, b;
    std::array<I4, kPixels> steps;
};

/// Puts every pixel on the nearest of the four palette points between the endpoints of `fit`, by its
/// position along the line between them.
void placeOnLine(const Strip& p, Fit& fit) {
    const Colour& a = fit.a.colour;
    const Colour d{fit.b.colour.r - a.r, fit.b.colour.g - a.g, fit.b.colour.b - a.b};
    const F4 length2 = dot(d, d);
    // The widened channels are whole numbers, so a line that is not a point is at least 1 long.
    const F4 scale = choose(length2 > 0, 3.0f / greater(length2, F4{} + 1.0f), F4{});
    const F4 offset = dot(a, d) * scale;
    for (std::size_t i = 0; i < kPixels; ++i) {
        const F4 along = (p.r[i] * d.r + p.g[i] * d.g + p.b[i] * d.b) * scale - offset;
        fit.steps[i] = roundUp(lesser(greater(along, F4{}), F4{} + 3.0f));
    }
}

/// The endpoints that fit the pixels best by least squares for the steps of `fit`; the mask marks the
/// blocks where this could be solved (not every pixel on one step). `total` is the sum of the pixels.
I4 refine(const Strip& p, const Colour& total, const std::array<I4, kPixels>& steps, Colour& a, Colour& b) {
    F4 s1{}, s2{}, sr{}, sg{}, sb{};
    for (std::size_t i = 0; i < kPixels; ++i) {
        const F4 s = toFloat(steps[i]);
        s1 += s;
        s2 += s * s;
        sr += s * p.r[i];
        sg += s * p.g[i];
        sb += s * p.b[i];
    }
    // With β = step / 3 the weight of b and α = 1 − β that of a.
    const F4 beta = s1 * (1.0f / 3.0f);
    const F4 beta2 = s2 * (1.0f / 9.0f);
    const F4 alphaBeta = beta - beta2;
    const F4 alpha2 = float(kPixels) - 2.0f * beta + beta2;
    const F4 det = alpha2 * beta2 - alphaBeta * alphaBeta;
    const I4 solvable = det > 1e-3f;
    const F4 inv = 1.0f / choose(solvable, det, F4{} + 1.0f);
    const Colour xb{sr * (1.0f / 3.0f), sg * (1.0f / 3.0f), sb * (1.0f / 3.0f)};
    const Colour xa{total.r - xb.r, total.g - xb.g, total.b - xb.b};
    a = {(xa.r * beta2 - xb.r * alphaBeta) * inv, (xa.g * beta2 - xb.g * alphaBeta) * inv,
         (xa.b * beta2 - xb.b * alphaBeta) * inv};
    b = {(xb.r * alpha2 - xa.r * alphaBeta) * inv, (xb.g * alpha2 - xa.g * alphaBeta) * inv,
         (xb.b * alpha2 - xa.b * alphaBeta) * inv};
    return solvable;
}

/// The covariance of a block's colours, its six distinct entries.
struct Covariance {
    F4 rr, rg, rb, gg, gb, bb;
};

/// The principal axis (not normalised) of each block's colours, by power iteration from the covariance
/// row of the channel that varies most; zero where nothing varies.
Colour principalAxis(const Covariance& c) {
    const I4 red = (c.rr >= c.gg) & (c.rr >= c.bb);
    const I4 green = ~red & (c.gg >= c.bb);
    const F4 widest = greater(c.rr, greater(c.gg, c.bb));
    // Scaled so that the largest variance is 1: three steps then neither overflow nor vanish.
    const F4 k = choose(widest > 0, 1.0f / greater(widest, F4{} + 1e-30f), F4{});
    const Covariance s{c.rr * k, c.rg * k, c.rb * k, c.gg * k, c.gb * k, c.bb * k};
    Colour v{choose(red, s.rr, choose(green, s.rg, s.rb)), choose(red, s.rg, choose(green, s.gg, s.gb)),
             choose(red, s.rb, choose(green, s.gb, s.bb))};
    for (int i = 0; i < 3; ++i)
        v = {s.rr * v.r + s.rg * v.g + s.rb * v.b, s.rg * v.r + s.gg * v.g + s.gb * v.b,
             s.rb * v.r + s.gb * v.g + s.bb * v.b};
    return v;
}

/// The BC1 indices (0 and 1 the endpoints, 2 and 3 the points between) of each block's steps from c0 to
/// c1, two bits a pixel in row order.
U4 packIndices(const std::array<I4, kPixels>& steps) {
    U4 packed{};
    for (std::size_t i = 0; i < kPixels; ++i)
        packed |= std::bit_cast<U4>(steps[i]) << unsigned(2 * i);
    // Steps 0, 1, 2, 3 are indices 0, 2, 3, 1: the index's high bit is the step's two bits differing, its
    // low bit the step's high bit. Worked on all sixteen fields at once.
    const U4 high = (packed >> 1) & 0x55555555u;
    const U4 low = packed & 0x55555555u;
    return ((low ^ high) << 1) | high;
}

void writeBlock(std::uint8_t* out, unsigned c0, unsigned c1, std::uint32_t indices) {
    const std::uint8_t bytes[8] = {std::uint8_t(c0 & 0xFF),
                                   std::uint8_t(c0 >> 8),
                                   std::uint8_t(c1 & 0xFF),
                                   std::uint8_t(c1 >> 8),
                                   std::uint8_t(indices & 0xFF),
                                   std::uint8_t((indices >> 8) & 0xFF),
                                   std::uint8_t((indices >> 16) & 0xFF),
                                   std::uint8_t(indices >> 24)};
    std::memcpy(out, bytes, sizeof bytes);
}

int expand5(int v) {
    return (v << 3) | (v >> 2);
}

int expand6(int v) {
    return (v << 2) | (v >> 4);
}

struct EndpointPair {
    std::uint8_t first, second;
};

/// For each 8-bit value, the pair of endpoints on a `levels` grid whose palette point two thirds of the
/// way from `second` to `first` decodes closest to it: a block of one colour then comes back within a
/// step even where the grid itself is far from the colour.
std::array<EndpointPair, 256> bestPairs(int levels, int (*widen)(int)) {
    std::array<EndpointPair, 256> table{};
    for (int value = 0; value < 256; ++value) {
        int bestError = 256, bestSpread = 256;
        for (int a = 0; a < levels; ++a)
            for (int b = 0; b < levels; ++b) {
                const int ea = widen(a), eb = widen(b);
                const int error = std::abs((2 * ea + eb) / 3 - value);
                // Of pairs as good, the closest endpoints: decoders that round the palette point
                // differently then still land near the colour.
                const int spread = std::abs(ea - eb);
                if (error < bestError || (error == bestError && spread < bestSpread)) {
                    bestError = error;
                    bestSpread = spread;
                    table[std::size_t(value)] = {std::uint8_t(a), std::uint8_t(b)};
                }
            }
    }
    return table;
}

struct SingleColourTables {
    std::array<EndpointPair, 256> five = bestPairs(32, expand5);
    std::array<EndpointPair, 256> six = bestPairs(64, expand6);
};

/// One colour for the whole block, at the palette point between the table's endpoints (or on the
/// endpoint itself when both are the same colour).
void writeSingleColour(int r, int g, int b, std::uint8_t* out) {
    static const SingleColourTables tables;
    const EndpointPair pr = tables.five[std::size_t(r)];
    const EndpointPair pg = tables.six[std::size_t(g)];
    const EndpointPair pb = tables.five[std::size_t(b)];
    const unsigned c0 = unsigned(pr.first) << 11 | unsigned(pg.first) << 5 | pb.first;
    const unsigned c1 = unsigned(pr.second) << 11 | unsigned(pg.second) << 5 | pb.second;
    if (c0 == c1)
        writeBlock(out, c0, c1, 0);
    else if (c0 > c1)
        writeBlock(out, c0, c1, 0xAAAAAAAAu); // index 2: two thirds c0, one third c1
    else
        writeBlock(out, c1, c0, 0xFFFFFFFFu); // index 3 of the swapped pair is the same point
}

/// Reads the strip into lanes: the rows' pixels of block k, laid side by side in memory, go to lane k.
void load(const std::uint8_t* const rows[4], Strip& p) {
    for (std::size_t y = 0; y < 4; ++y) {
        std::array<I4, kLanes> m; // NOLINT(cppcoreguidelines-pro-type-member-init): copied in whole below
        std::memcpy(m.data(), rows[y], sizeof m);
        const I4 t0 = __builtin_shufflevector(m[0], m[1], 0, 4, 1, 5);
        const I4 t1 = __builtin_shufflevector(m[0], m[1], 2, 6, 3, 7);
        const I4 t2 = __builtin_shufflevector(m[2], m[3], 0, 4, 1, 5);
        const I4 t3 = __builtin_shufflevector(m[2], m[3], 2, 6, 3, 7);
        const std::array<I4, 4> columns{
            __builtin_shufflevector(t0, t2, 0, 1, 4, 5), __builtin_shufflevector(t0, t2, 2, 3, 6, 7),
            __builtin_shufflevector(t1, t3, 0, 1, 4, 5), __builtin_shufflevector(t1, t3, 2, 3, 6, 7)};
        for (std::size_t x = 0; x < 4; ++x) {
            const I4 v = columns[x];
            p.r[y * 4 + x] = toFloat(v & 0xFF);
            p.g[y * 4 + x] = toFloat((v >> 8) & 0xFF);
            p.b[y * 4 + x] = toFloat((v >> 16) & 0xFF);
        }
    }
}

} // namespace

void encodeBc1Strip(const std::uint8_t* const rows[4], std::uint8_t* out) {
    // Left unset, like the arrays below: each is written in full before it is read, and clearing them
    // first would cost a good part of the encoder's time.
    Strip p; // NOLINT(cppcoreguidelines-pro-type-member-init)
    load(rows, p);

    Colour total{F4{}, F4{}, F4{}};
    Covariance sums{};
    Colour low{F4{} + 255.0f, F4{} + 255.0f, F4{} + 255.0f}, high{F4{}, F4{}, F4{}};
    for (std::size_t i = 0; i < kPixels; ++i) {
        const F4 r = p.r[i], g = p.g[i], b = p.b[i];
        total = {total.r + r, total.g + g, total.b + b};
        sums.rr += r * r;
        sums.rg += r * g;
        sums.rb += r * b;
        sums.gg += g * g;
        sums.gb += g * b;
        sums.bb += b * b;
        low = {lesser(low.r, r), lesser(low.g, g), lesser(low.b, b)};
        high = {greater(high.r, r), greater(high.g, g), greater(high.b, b)};
    }
    const Colour mean{total.r * (1.0f / 16.0f), total.g * (1.0f / 16.0f), total.b * (1.0f / 16.0f)};
    const I4 meanR = roundUp(mean.r), meanG = roundUp(mean.g), meanB = roundUp(mean.b);
    const I4 flat = greater(high.r - low.r, greater(high.g - low.g, high.b - low.b)) <= kFlatRange;

    I4 useMean = flat;
    U4 indices{};
    I4 c0{}, c1{};
    if (!(flat[0] & flat[1] & flat[2] & flat[3])) {
        // Sums of 8-bit products over 16 pixels are whole numbers below 2^24, so float keeps them exactly.
        const Covariance c{sums.rr - total.r * mean.r, sums.rg - total.r * mean.g,
                           sums.rb - total.r * mean.b, sums.gg - total.g * mean.g,
                           sums.gb - total.g * mean.b, sums.bb - total.b * mean.b};
        const Colour axis = principalAxis(c);
        const F4 axis2 = dot(axis, axis);
        useMean |= ~(axis2 > 0);
        const F4 invAxis2 = 1.0f / choose(axis2 > 0, axis2, F4{} + 1.0f);

        // The range fit: each pixel's step between the extremes of the block's projection onto the axis...
        std::array<F4, kPixels> along; // NOLINT(cppcoreguidelines-pro-type-member-init)
        F4 lowest = F4{} + 1e30f, highest = F4{} - 1e30f;
        for (std::size_t i = 0; i < kPixels; ++i) {
            along[i] = p.r[i] * axis.r + p.g[i] * axis.g + p.b[i] * axis.b;
            lowest = lesser(lowest, along[i]);
            highest = greater(highest, along[i]);
        }
        const F4 extent = highest - lowest;
        const F4 toStep = choose(extent > 0, 3.0f / choose(extent > 0, extent, F4{} + 1.0f), F4{});
        std::array<I4, kPixels> rangeSteps; // NOLINT(cppcoreguidelines-pro-type-member-init)
        for (std::size_t i = 0; i < kPixels; ++i)
            rangeSteps[i] = roundUp((highest - along[i]) * toStep);
        // ...then the endpoints that fit those steps best, on the grid, and the pixels placed between them.
        Colour a{}, b{};
        const I4 solvable = refine(p, total, rangeSteps, a, b);
        const F4 centre = dot(mean, axis);
        const F4 t0 = (highest - centre) * invAxis2, t1 = (lowest - centre) * invAxis2;
        a = {choose(solvable, a.r, mean.r + axis.r * t0), choose(solvable, a.g, mean.g + axis.g * t0),
             choose(solvable, a.b, mean.b + axis.b * t0)};
        b = {choose(solvable, b.r, mean.r + axis.r * t1), choose(solvable, b.g, mean.g + axis.g * t1),
             choose(solvable, b.b, mean.b + axis.b * t1)};
        // The four-colour mode needs c0 > c1: where the first end is the lesser, the ends swap.
        Fit best; // NOLINT(cppcoreguidelines-pro-type-member-init)
        const Endpoint first = quantise(a), second = quantise(b);
        const I4 swap = first.bits < second.bits;
        for (auto [to, yes, no] :
             {std::tuple{&best.a, &second, &first}, std::tuple{&best.b, &first, &second}})
            *to = {choose(swap, yes->bits, no->bits),
                   {choose(swap, yes->colour.r, no->colour.r), choose(swap, yes->colour.g, no->colour.g),
                    choose(swap, yes->colour.b, no->colour.b)}};
        placeOnLine(p, best);

        c0 = best.a.bits;
        c1 = best.b.bits;
        indices = packIndices(best.steps);
        // Endpoints that met on the grid leave one colour: the table's pair for the mean does better.
        useMean |= c0 == c1;
    }

    for (std::size_t k = 0; k < kLanes; ++k, out += 8) {
        if (useMean[k])
            writeSingleColour(meanR[k], meanG[k], meanB[k], out);
        else
            writeBlock(out, unsigned(c0[k]), unsigned(c1[k]), indices[k]);
    }
}

} // namespace engine
