/*
 * Turns a coach model's parametric shape into the meshes, palettes and light map it is drawn with.
 * A Place maps a height and a distance round the outline to a point lifted off the body; patch()
 * and block() sample it into grids, and the add functions collect those in one MeshKit per mesh,
 * which must be finished after its last contributor. Lamps are described once by lampPieces(), so
 * the lenses, their glow, the brake overlay and the headlamp centres stay on the same spots. The
 * order of the Lens values ties the lamps' UVs to the palettes' texels.
 */
#include "content/coach_body.h"

#include "content/coach_shape.h"
#include "content/coach_templates.h"
#include "content/livery_layout.h"
#include "content/mesh_kit.h"

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace sefer::content {

namespace {

using Vertex = MeshKit::Vertex;

// clang-format off
// The trim's colours.
constexpr glm::vec4 kBlack{0.035f, 0.037f, 0.04f, 1};   ///< window surrounds, arch lips, seams
constexpr glm::vec4 kRubber{0.09f, 0.09f, 0.10f, 1};    ///< bumpers' rubber, wipers
constexpr glm::vec4 kFrame{0.16f, 0.17f, 0.19f, 1};     ///< door frames, mirror arms
constexpr glm::vec4 kWell{0.05f, 0.05f, 0.055f, 1};     ///< inside the wheel arches and doorways
constexpr glm::vec4 kChrome{0.72f, 0.74f, 0.78f, 1};
constexpr glm::vec4 kGrille{0.06f, 0.065f, 0.07f, 1};
constexpr glm::vec4 kPlate{0.94f, 0.94f, 0.92f, 1};
constexpr glm::vec4 kPlateBand{0.10f, 0.22f, 0.62f, 1};
constexpr glm::vec4 kStep{0.42f, 0.43f, 0.45f, 1};
// The glass, darker below where it shows the inside and lighter above where it catches the sky.
constexpr glm::vec4 kGlassLow{0.05f, 0.065f, 0.085f, 1};
constexpr glm::vec4 kGlassHigh{0.26f, 0.32f, 0.38f, 1};
// clang-format on

/// The lamps' palette: a texel per kind of lens, the unlit lens and its glow.
enum Lens { Head, Tail, Indicator, Reverse, Drl, Marker, Board, Brake, Housing, kLensCount };
// Indexed by Lens, in the enum's order: palette() writes entry i into texel i and lensUv() reads
// it back. A new lens needs an entry at the same position here and in kLensGlow.
constexpr std::array<glm::vec4, kLensCount> kLensColour{{{0.60f, 0.66f, 0.73f, 1},
                                                         {0.50f, 0.05f, 0.05f, 1},
                                                         {0.86f, 0.50f, 0.08f, 1},
                                                         {0.86f, 0.86f, 0.86f, 1},
                                                         {0.92f, 0.95f, 0.97f, 1},
                                                         {0.86f, 0.50f, 0.08f, 1},
                                                         {0.14f, 0.10f, 0.04f, 1},
                                                         {0.56f, 0.05f, 0.05f, 1},
                                                         {0.03f, 0.03f, 0.035f, 1}}};
// Same order as kLensColour. The black entries, for Reverse and Housing, keep those texels dark
// when the lamps are lit through this palette.
constexpr std::array<glm::vec4, kLensCount> kLensGlow{{{1.00f, 0.95f, 0.82f, 1},
                                                       {0.85f, 0.06f, 0.04f, 1},
                                                       {0.90f, 0.50f, 0.05f, 1},
                                                       {0, 0, 0, 1},
                                                       {1.00f, 1.00f, 1.00f, 1},
                                                       {0.90f, 0.50f, 0.05f, 1},
                                                       {1.00f, 0.62f, 0.10f, 1},
                                                       {0.85f, 0.06f, 0.04f, 1},
                                                       {0, 0, 0, 1}}};

// Aims at the middle of the lens's texel, so that rounding can't slip into a neighbour. With nine
// lenses, Head gives 0.5 / 9 = 0.056 and Brake 7.5 / 9 = 0.833.
glm::vec2 lensUv(Lens lens) {
    return {(float(lens) + 0.5f) / float(kLensCount), 0.5f};
}

/// The livery's flat corner: roofs and anything that takes the ground colour.
constexpr glm::vec2 kGroundUv{0.02f, 0.04f};
/// A texel of every tyre design that is rubber, for the sidewalls.
constexpr glm::vec2 kRubberUv{10.5f / 64, 5.5f / 64};

/// Offsets off the body, from the surface out: the layers must not fight for the same depth.
constexpr float kUnder = 0.005f; ///< frames under the glass
constexpr float kOn = 0.012f;    ///< glass, lamps, seams
constexpr float kOver = 0.019f;  ///< what lies on the glass or the lenses
constexpr float kGlow = 0.027f;  ///< the driven coach's glow over its lenses
/// Columns of a patch across the whole nose: close enough round the corners that the patch's chords stay
/// outside the body's.
constexpr int kRoundColumns = 28;

enum class Face { Left, Right, Front, Back };

// s and t are shares of the rectangle. They are clamped because a point can lie slightly past the
// nominal body, and a share such as 1.02 would otherwise sample the livery of the next face.
glm::vec2 rectUv(const livery::UvRect& r, float s, float t) {
    return r.min + (r.max - r.min) * glm::vec2(std::clamp(s, 0.0f, 1.0f), std::clamp(t, 0.0f, 1.0f));
}

// Projects a point flat onto its face's livery rectangle, from its position alone. `along` runs
// from 0 at the tail to 1 at the nose: on a 12 m coach z = 3 gives 0.75, used as it is on the
// right. The left side takes 1 - 0.75 = 0.25, because seen from outside its nose points the other
// way; without the flip its lettering would be mirrored.
glm::vec2 bodyUv(const CoachShape& shape, Face face, glm::vec3 p) {
    const CoachModel& m = shape.model();
    const float t = shape.shareAt(p.y);
    const float along = (p.z + m.length / 2) / m.length;
    switch (face) {
    case Face::Right:
        return rectUv(livery::kRight, along, t);
    case Face::Left:
        return rectUv(livery::kLeft, 1 - along, t);
    case Face::Front: // seen from ahead, the coach's right (+x) is on the left
        return rectUv(livery::kFront, (m.width / 2 - p.x) / m.width, t);
    case Face::Back:
        return rectUv(livery::kBack, (p.x + m.width / 2) / m.width, t);
    }
    return kGroundUv;
}

// ---- Patches: quads laid on the surface row by row, each row a height and a span round the outline.

struct Row {
    // Height on the surface, handed on as the first argument of a Place; on the sides it is plain
    // y.
    float lambda;
    // Ends of the row: distance round the outline from the middle of the nose or tail, positive
    // towards the coach's right, or z on the sides.
    float s0, s1;
    glm::vec4 colour{1};
};
using Place = std::function<SurfacePoint(float lambda, float s)>;

/// `between` more rows between each two given, so that a patch that crosses a bend in the body follows it.
void patch(MeshKit& kit, const Place& place, const std::vector<Row>& given, int columns, glm::vec2 uv,
           int subMesh = 0, int between = 0) {
    // Fills in the rows between the given ones. With between = 3 the shares are 0.25, 0.5 and
    // 0.75, so two given rows become five, and n rows become n + 3(n - 1).
    std::vector<Row> rows;
    for (std::size_t k = 0; k < given.size(); ++k) {
        rows.push_back(given[k]);
        // The last row has no successor; leaving here keeps given[k + 1] inside the vector.
        if (k + 1 == given.size())
            break;
        for (int b = 1; b <= between; ++b) {
            const float f = float(b) / float(between + 1);
            const Row& a = given[k];
            const Row& z = given[k + 1];
            // Height, both ends and colour are mixed by the same share, so slanted edges stay
            // straight in (height, distance) and a glass gradient runs through the added rows.
            rows.push_back({a.lambda + (z.lambda - a.lambda) * f, a.s0 + (z.s0 - a.s0) * f,
                            a.s1 + (z.s1 - a.s1) * f, glm::mix(a.colour, z.colour, f)});
        }
    }
    // Row by row, columns + 1 vertices each, which is the width passed to kit.grid() below.
    // `columns` must be at least 1, as it divides the span. Every vertex shares one uv, so any
    // variation within a patch comes from the row colours.
    std::vector<Vertex> grid;
    for (const Row& r : rows)
        for (int c = 0; c <= columns; ++c) {
            const float s = r.s0 + (r.s1 - r.s0) * float(c) / float(columns);
            const SurfacePoint p = place(r.lambda, s);
            grid.push_back({p.position, p.normal, uv, r.colour});
        }
    kit.grid(grid, columns + 1, subMesh);
}

/// A rectangle of rows0 … rows1 in height and s0 … s1 round the outline, `rows` rows deep.
void block(MeshKit& kit, const Place& place, float l0, float l1, float s0, float s1, int columns,
           glm::vec4 colour, glm::vec2 uv = kGroundUv, int rows = 1, int subMesh = 0) {
    // Makes rows + 1 equal rows, so `rows` must be at least 1. The ends s0 and s1 are the same at
    // every height, so a shape that narrows upwards needs patch() with its own rows.
    std::vector<Row> list;
    for (int r = 0; r <= rows; ++r)
        list.push_back({l0 + (l1 - l0) * float(r) / float(rows), s0, s1, colour});
    patch(kit, place, list, columns, uv, subMesh);
}

// The returned Place refers to the shape and doesn't own it, so it must be used up while the
// caller's CoachShape is alive. The offset is copied.
Place onFront(const CoachShape& shape, float offset) {
    return [&shape, offset](float l, float s) { return shape.front(l, s, offset); };
}
Place onBack(const CoachShape& shape, float offset) {
    return [&shape, offset](float l, float s) { return shape.back(l, s, offset); };
}
// Here the two parameters mean y and z, and shape.side() takes them the other way round. Callers
// of block() and patch() therefore give heights first and z spans second, as they do for the nose
// and tail.
Place onSide(const CoachShape& shape, bool right, float offset) {
    return [&shape, right, offset](float y, float z) { return shape.side(right, z, y, offset); };
}

/// The straight front's half-width and the corner's arc length at a height.
struct NoseSpan {
    // Distance from the middle to where the corner begins. A half-width of 1.275 with a corner
    // radius of 0.3 leaves 0.975.
    float run;
    // A quarter circle: radius 0.3 gives 0.471. A distance between run and run + arc lies on the
    // corner, and a greater one has gone on to the side.
    float arc;
};
NoseSpan noseSpan(const CoachShape& shape, float lambda) {
    const BodyLevel l = shape.level(lambda);
    return {l.halfWidth - l.frontCorner, l.frontCorner * glm::half_pi<float>()};
}
// The same measure for the back, whose corners have a radius of their own.
NoseSpan tailSpan(const CoachShape& shape, float lambda) {
    const BodyLevel l = shape.level(lambda);
    return {l.halfWidth - l.backCorner, l.backCorner * glm::half_pi<float>()};
}

// ---- The body.

struct Sample {
    Segment segment;
    // A share from 0 to 1 on the nose, the tail and the corners, but a z coordinate on the two
    // sides.
    float along;
    Face face;
};

// Heights at which the body is cut into rows. The named lines are included so that the mesh has an
// edge where the shape is likely to bend, and evenly spaced ones fill the walls and the roof's
// curve.
std::vector<float> bodyLevels(const CoachShape& shape) {
    const float sill = kCoachClearance;
    std::vector<float> levels{sill,
                              sill + 0.3f,
                              shape.luggageLine(),
                              shape.windscreenFoot(),
                              shape.windowBottom(),
                              shape.windowTop(),
                              shape.windscreenTop()};
    // Where the wall ends and the roof's rounding starts; above it six further steps follow the
    // curve up to the shape's top.
    const float roof = shape.model().height - shape.model().look.roofRadius;
    for (int k = 1; k < 5; ++k)
        levels.push_back(shape.windscreenFoot() + (roof - shape.windscreenFoot()) * float(k) / 5);
    levels.push_back(roof);
    for (int k = 1; k <= 6; ++k)
        levels.push_back(roof + (shape.lambdaTop() - roof) * float(k) / 6);
    // The named and the even levels interleave differently on each model, and the thinning below
    // compares a level just with the last one kept, so the list must be in order first.
    std::sort(levels.begin(), levels.end());
    std::vector<float> out;
    // Drops a level within 3 cm of the last one kept, to avoid sliver rows: 1.50, 1.52, 1.56
    // becomes 1.50, 1.56. The lower of a close pair survives.
    for (const float l : levels)
        if (out.empty() || l - out.back() > 0.03f)
            out.push_back(l);
    return out;
}

/// Round the outline from the middle of the nose: a seam (a sample given twice) where the face changes.
std::vector<Sample> bodySamples(const CoachShape& shape) {
    std::vector<Sample> out;
    auto corner = [&](Segment seg, Face first, Face second) {
        // Seven steps round the corner, the first four belonging to the face being left and the
        // rest to the face being entered.
        for (int k = 0; k <= 6; ++k) {
            const float a = float(k) / 6;
            out.push_back({seg, a, k <= 3 ? first : second});
            // The middle step goes in again under the second face. Both grids thus end on the same
            // point with their own livery coordinates, which leaves no gap and no smear of one
            // rectangle into the other.
            if (k == 3)
                out.push_back({seg, a, second});
        }
    };
    // The body ends at ±length / 2, so z = ±length lies beyond it at any height. The two samples
    // stand for the ends of the side and count on the shape to bring them back to where the
    // corners begin.
    const float big = shape.model().length;
    // Along the sides: closely over the arches, where the lowest rows follow their edges.
    std::vector<float> zs{big, -big};
    for (const glm::vec2 span : shape.archSpans()) {
        // Two samples 2 mm outside the arch confine the step from the sill up to the arch's edge
        // to that width. Without them the edge would slope away to the next sample, which may be
        // metres off.
        zs.push_back(span.x - 0.002f);
        zs.push_back(span.y + 0.002f);
        constexpr int kArchSteps = 14;
        // Scales the steps with the opening: a span one arch diameter wide gets 14, and one half
        // as long again, as over two close axles, gets 21.
        const int steps = int(std::ceil(kArchSteps * (span.y - span.x) / (2 * shape.archRadius())));
        for (int k = 0; k <= steps; ++k)
            zs.push_back(span.x + (span.y - span.x) * float(k) / float(steps));
    }
    // Ascending z, whatever order the spans came in. The right side then reads it backwards, nose
    // to tail, and the left side forwards, so that the outline goes round in one direction.
    std::sort(zs.begin(), zs.end());
    for (const float a : {0.0f, 0.5f, 1.0f})
        out.push_back({Segment::FrontRight, a, Face::Front});
    corner(Segment::FrontRightCorner, Face::Front, Face::Right);
    for (auto it = zs.rbegin(); it != zs.rend(); ++it)
        out.push_back({Segment::Right, *it, Face::Right});
    corner(Segment::BackRightCorner, Face::Right, Face::Back);
    for (const float a : {0.0f, 0.5f, 1.0f})
        out.push_back({Segment::Back, a, Face::Back});
    corner(Segment::BackLeftCorner, Face::Back, Face::Left);
    for (const float z : zs)
        out.push_back({Segment::Left, z, Face::Left});
    corner(Segment::FrontLeftCorner, Face::Left, Face::Front);
    for (const float a : {0.0f, 0.5f, 1.0f})
        out.push_back({Segment::FrontLeft, a, Face::Front});
    return out;
}

// Builds a separate grid for each run of samples on the same face. The nose is met at both the
// start and the end of the outline, so there are five runs, and each shares its seam positions
// with the next.
std::shared_ptr<engine::Mesh> bodyMesh(const CoachShape& shape) {
    MeshKit kit;
    const std::vector<float> levels = bodyLevels(shape);
    const std::vector<Sample> samples = bodySamples(shape);
    auto vertexAt = [&](float lambda, const Sample& s) {
        // Below an arch the rows are raised to its edge. Several low rows can land on the same
        // line there; their quads collapse to nothing, and that is what leaves the wheel opening.
        SurfacePoint p = shape.surface(lambda, s.segment, s.along);
        // The sides' lowest rows climb onto the arches' edges.
        if (s.segment == Segment::Right || s.segment == Segment::Left)
            p.position.y = std::max(p.position.y, shape.archEdge(p.position.z));
        // The livery coordinate is taken from the raised position. Taken before the lift, the
        // paint would be dragged up and squeezed round the arch.
        return Vertex{p.position, p.normal, bodyUv(shape, s.face, p.position)};
    };
    std::size_t begin = 0;
    // [begin, end) is one run of equal faces; `end` starts one past `begin`, so each pass moves on
    // by at least one sample.
    while (begin < samples.size()) {
        std::size_t end = begin + 1;
        while (end < samples.size() && samples[end].face == samples[begin].face)
            ++end;
        std::vector<Vertex> grid;
        for (const float lambda : levels)
            for (std::size_t k = begin; k < end; ++k)
                grid.push_back(vertexAt(lambda, samples[k]));
        kit.grid(grid, int(end - begin));
        begin = end;
    }
    // The roof: the top level's outline, closed over.
    const float top = shape.lambdaTop();
    const BodyLevel l = shape.level(top);
    // The roof has vertices of its own, with an upward normal and the flat ground colour, so that
    // it takes neither the walls' shading nor their artwork.
    const std::uint32_t centre = kit.add({{0, l.y, (l.front + l.back) / 2}, {0, 1, 0}, kGroundUv});
    std::uint32_t previous = 0;
    // A fan round the centre. The outline starts and ends in the middle of the nose, which closes
    // the fan without an extra triangle; the doubled seam samples add just triangles of no area.
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const glm::vec3 p = shape.outline(l, samples[k].segment, samples[k].along);
        const std::uint32_t v = kit.add({p, {0, 1, 0}, kGroundUv});
        if (k > 0)
            kit.triangle(centre, previous, v, {0, 1, 0});
        previous = v;
    }
    return kit.finish(std::string(shape.model().name) + " Govde");
}

// ---- Glass and what frames it.

struct Pane {
    bool right;
    // z0 is the edge nearer the tail and z1 the one nearer the nose, for the glass alone;
    // addSideGlass() adds the frame outside it.
    float z0, z1, y0, y1;
};

/// The side windows: on the left behind the driver's door, on the right behind the front door and
/// either side of the middle one; the left side's count sets the pitch of the panes on both.
std::vector<Pane> sidePanes(const CoachShape& shape) {
    const CoachModel& m = shape.model();
    // The rearmost edge for glass, short of the rounded tail. A 12 m coach with a corner radius of
    // 0.3 gives -6 + 0.24 + 0.22 = -5.54.
    const float rear = -m.length / 2 + m.look.cornerRadius * 0.8f + 0.22f;
    const float y0 = shape.windowBottom();
    const float y1 = shape.windowTop();
    constexpr float kPillar = 0.12f;
    std::vector<Pane> out;
    // Divides a stretch into equal panes from the nose end towards the tail, so `from` must be the
    // larger z.
    auto fill = [&](bool right, float from, float to, float pitch) {
        // Rounds to the nearest whole number of panes, then stretches the pitch to fit: 5 m at a
        // pitch of 1.4 is 3.57, so four panes of 1.25. The floor of one avoids dividing by zero on
        // a short stretch.
        const int n = std::max(1, int(std::lround((from - to) / pitch)));
        const float step = (from - to) / float(n);
        for (int k = 0; k < n; ++k) {
            // Half a pillar comes off both ends of each step, leaving 12 cm between neighbouring
            // panes.
            const float a = from - step * float(k);
            out.push_back({right, a - step + kPillar / 2, a - kPillar / 2, y0, y1});
        }
    };
    const SideRect driver = shape.door(3);
    const float leftFrom = driver.z0 - 0.06f;
    // The left side has no door behind the driver's, so the model's window count holds there
    // exactly: 10 m and seven windows give 1.43. The right side's two stretches use the same
    // pitch, rounded to what fits them.
    const float pitch = (leftFrom - rear) / float(std::max(1, m.look.sideWindows));
    fill(false, leftFrom, rear, pitch);
    const SideRect front = shape.door(1);
    const SideRect middle = shape.door(2);
    fill(true, front.z0 - 0.06f, middle.z1 + 0.06f, pitch);
    fill(true, middle.z0 - 0.06f, rear, pitch);
    // A small pane ahead of each front door, where the nose leaves room for one.
    for (const bool right : {false, true}) {
        const float doorFront = right ? front.z1 : driver.z1;
        const BodyLevel l = shape.level(y1);
        // Where the straight side gives way to the corner, less 5 cm, measured at the window's top
        // edge. Past it a flat pane would stand off the curve.
        const float end = l.front - l.frontCorner - 0.05f;
        // The pane starts 8 cm ahead of the door, so this limit means it is at least 17 cm wide;
        // on a tighter nose it is left out.
        if (end - doorFront > 0.25f)
            out.push_back({right, doorFront + 0.08f, end, y0, y1 - 0.04f});
    }
    return out;
}

void addSideGlass(const CoachShape& shape, MeshKit& glass, MeshKit& trim) {
    for (const Pane& p : sidePanes(shape)) {
        // A full black panel behind the glass and 3 cm larger all round. With panes 12 cm apart, 6
        // cm of paint still shows between two frames.
        block(trim, onSide(shape, p.right, kUnder), p.y0 - 0.03f, p.y1 + 0.03f, p.z0 - 0.03f, p.z1 + 0.03f, 1,
              kBlack);
        patch(glass, onSide(shape, p.right, kOn),
              {{p.y0, p.z0, p.z1, kGlassLow}, {p.y1, p.z0, p.z1, kGlassHigh}}, 1, kGroundUv);
    }
}

/// The windscreen's span round the nose at a height: across the front and most of each corner.
float screenReach(const CoachShape& shape, float lambda) {
    // A run of 0.975 and an arc of 0.471 reach 0.975 + 0.377 = 1.352 to either side. Glass, frame
    // and destination board share this, so their edges line up.
    const NoseSpan n = noseSpan(shape, lambda);
    return n.run + n.arc * 0.8f;
}

void addWindscreen(const CoachShape& shape, MeshKit& screen, MeshKit& trim) {
    const CoachModel& m = shape.model();
    const float foot = shape.windscreenFoot() + 0.03f;
    float top = shape.windscreenTop();
    if (m.look.destinationBoard) {
        // The board fills the top of the glass, dark, its letters lit (in the lamps).
        const float boardFoot = top - 0.34f;
        std::vector<Row> rows;
        // The reach is asked for at each height, since the nose's width and corners can change
        // between the board's foot and its top.
        for (const float l : {boardFoot, top})
            rows.push_back({l, -screenReach(shape, l), screenReach(shape, l), kBlack});
        patch(trim, onFront(shape, kOn), rows, kRoundColumns, kGroundUv);
        // The glass stops 5 cm under the board and the frame's top row is later raised by the same
        // 5 cm, so the frame meets the board exactly. With the screen's top at 3.0 the board
        // starts at 2.66, the glass ends at 2.61 and the frame ends at 2.66.
        top = boardFoot - 0.05f;
    }
    std::vector<Row> frame;
    std::vector<Row> glass;
    constexpr int kRows = 5;
    for (int r = 0; r <= kRows; ++r) {
        const float l = foot + (top - foot) * float(r) / float(kRows);
        const float reach = screenReach(shape, l);
        const glm::vec4 c = glm::mix(kGlassLow, kGlassHigh, float(r) / float(kRows));
        glass.push_back({l, -reach, reach, c});
        frame.push_back({l, -reach - 0.06f, reach + 0.06f, kBlack});
    }
    // Moves just the first and last rows of the frame, so that it shows 5 cm below and above the
    // glass; the rows between keep the glass's heights and follow the same curve.
    frame.front().lambda -= 0.05f;
    frame.back().lambda += 0.05f;
    patch(trim, onFront(shape, kUnder), frame, kRoundColumns, kGroundUv);
    patch(screen, onFront(shape, kOn), glass, kRoundColumns, kGroundUv);
    // The wipers rest along the foot of the glass.
    for (const float side : {-1.0f, 1.0f}) {
        // The inner end is near the middle, and the outer one 12 cm higher and almost a metre out.
        // The added centimetre of offset leaves room for the straight bar over the curved glass.
        const SurfacePoint a = shape.front(foot + 0.04f, side * 0.08f, kOver + 0.01f);
        const SurfacePoint b = shape.front(foot + 0.16f, side * 0.95f, kOver + 0.01f);
        const glm::vec3 along = glm::normalize(b.position - a.position);
        const glm::vec3 out = a.normal;
        // `out` is the normal at the inner end and need not be square to the bar on a curved nose,
        // so the cross product needs normalising. On the left the bar runs the other way and `up`
        // flips, which doesn't matter for a symmetric box.
        const glm::vec3 up = glm::normalize(glm::cross(out, along));
        trim.box((a.position + b.position) * 0.5f, {glm::length(b.position - a.position), 0.025f, 0.02f},
                 along, up, out, kRubber);
    }
}

void addRearWindow(const CoachShape& shape, MeshKit& glass, MeshKit& trim) {
    const float l0 = shape.heightAt(0.63f);
    const float l1 = shape.heightAt(0.86f);
    // Measured at the window's upper edge and used for both rows, so the window is a rectangle.
    // The 10 cm margin leaves 6 cm of flat tail beside the 4 cm frame at that height.
    const float w = tailSpan(shape, l1).run - 0.1f;
    block(trim, onBack(shape, kUnder), l0 - 0.04f, l1 + 0.04f, -w - 0.04f, w + 0.04f, 4, kBlack);
    patch(glass, onBack(shape, kOn), {{l0, -w, w, kGlassLow}, {l1, -w, w, kGlassHigh}}, 4, kGroundUv);
}

// ---- Doors.

/// A door leaf on a flat face: the frame, two glazed leaves (one for the driver's door), each with a
/// tall upper pane and a low one, and a grip. `at(z, y)` places a point of the door's face.
void doorLeaf(MeshKit& frame, MeshKit& glass, const SideRect& r, int d, glm::vec3 outward,
              const std::function<glm::vec3(float z, float y)>& at, int frameSub, int glassSub) {
    // The frame is one quad over the whole leaf. The panes are laid 4 mm and the grip 6 mm outside
    // it, so the three don't compete for depth. `frame` and `glass` may be the same kit, told
    // apart by their submeshes.
    frame.flatQuad(at(r.z0, r.y0), at(r.z1, r.y0), at(r.z1, r.y1), at(r.z0, r.y1), outward, kFrame, kGroundUv,
                   kGroundUv, frameSub);
    const int leaves = d == 3 ? 1 : 2;
    const float bar = 0.06f;
    // What the bars leave, shared among the leaves: a 1.2 m door with two leaves has three 6 cm
    // bars, so (1.2 - 0.18) / 2 = 0.51 each.
    const float width = (r.z1 - r.z0 - bar * float(leaves + 1)) / float(leaves);
    const float height = r.y1 - r.y0;
    // Height of the rail between the upper and the lower pane, in the middle of the driver's door
    // and lower on the passenger doors.
    const float rail = r.y0 + height * (d == 3 ? 0.5f : 0.36f);
    for (int k = 0; k < leaves; ++k) {
        const float z0 = r.z0 + bar + float(k) * (width + bar);
        const float z1 = z0 + width;
        auto pane = [&](float y0, float y1) {
            // Built vertex by vertex because the colour changes upwards: dark at the two lower
            // corners, light at the two upper ones.
            const std::uint32_t a = glass.add({at(z0, y0) + outward * 0.004f, outward, kGroundUv, kGlassLow});
            const std::uint32_t b = glass.add({at(z1, y0) + outward * 0.004f, outward, kGroundUv, kGlassLow});
            const std::uint32_t c =
                glass.add({at(z1, y1) + outward * 0.004f, outward, kGroundUv, kGlassHigh});
            const std::uint32_t e =
                glass.add({at(z0, y1) + outward * 0.004f, outward, kGroundUv, kGlassHigh});
            glass.quad(a, b, c, e, glassSub);
        };
        pane(rail + bar / 2, r.y1 - bar);
        // The driver's door has just the upper pane; its lower half keeps the frame's colour.
        if (d != 3)
            pane(r.y0 + 0.12f, rail - bar / 2);
    }
    // The driver's grip sits near the door's rear edge. On the passenger doors it is 8 cm ahead of
    // the middle, clear of the centre bar, which reaches 3 cm.
    const float gz = d == 3 ? r.z0 + 0.12f : (r.z0 + r.z1) / 2 + 0.08f;
    const float gy = r.y0 + height * 0.45f;
    frame.flatQuad(
        at(gz - 0.015f, gy - 0.12f) + outward * 0.006f, at(gz + 0.015f, gy - 0.12f) + outward * 0.006f,
        at(gz + 0.015f, gy + 0.12f) + outward * 0.006f, at(gz - 0.015f, gy + 0.12f) + outward * 0.006f,
        outward, kChrome, kGroundUv, kGroundUv, frameSub);
}

void addDoors(const CoachShape& shape, CoachUse use, MeshKit& glass, MeshKit& trim) {
    for (int d = 1; d <= 3; ++d) {
        const SideRect r = shape.door(d);
        const bool right = d != 3;
        // A driven coach gets an open doorway, since doorLeafMesh() supplies its leaves
        // separately. For other uses the closed leaves become part of the coach's own glass and
        // trim.
        if (use == CoachUse::Driven) {
            // The doorway the leaf slides away from: dark, with the step at its foot.
            block(trim, onSide(shape, right, kUnder), r.y0, r.y1, r.z0, r.z1, 1, kWell);
            block(trim, onSide(shape, right, kOn), r.y0, r.y0 + 0.1f, r.z0, r.z1, 1, kStep);
            continue;
        }
        const float x = right ? 1.0f : -1.0f;
        // Each corner is asked of the shape, so the leaf leans with the side. The lambda holds
        // references to this pass's locals, which is fine as doorLeaf() calls it before returning.
        doorLeaf(
            trim, glass, r, d, {x, 0, 0},
            [&](float z, float y) { return shape.side(right, z, y, kOn).position; }, 0, 0);
    }
}

// ---- Trim on the body.

void addArches(const CoachShape& shape, MeshKit& trim) {
    // Lip and well lie at a fixed x taken from the nominal width, not from the side's surface. A
    // width of 2.55 puts the well's inner wall at 1.275 - 0.42 = 0.855.
    const float half = shape.model().width / 2;
    constexpr float kDepth = 0.42f;
    for (const bool right : {false, true}) {
        const float side = right ? 1.0f : -1.0f;
        for (const glm::vec2 span : shape.archSpans()) {
            constexpr int kSteps = 20;
            std::vector<Vertex> lip;
            std::vector<Vertex> well;
            for (int k = 0; k <= kSteps; ++k) {
                const float z = span.x + (span.y - span.x) * float(k) / float(kSteps);
                const float y = shape.archEdge(z);
                // Towards the nearest wheel's centre: round the arch, the lip lies outside the edge.
                float axle = shape.axles().front();
                // One span can cover two axles, and then the lip must curve round whichever wheel
                // is closer to this point.
                for (const float a : shape.axles())
                    if (std::abs(a - z) < std::abs(axle - z))
                        axle = a;
                // Despite its name this points from the wheel's centre out to the arch's edge,
                // with z in .x and y in .y. Right above the axle it is (0, 1). The next line gives
                // a point on the centre itself that same direction, as a zero vector can't be
                // normalised.
                glm::vec2 in{z - axle, y - kCoachWheelRadius};
                in = glm::length(in) > 1e-4f ? glm::normalize(in) : glm::vec2(0, 1);
                const glm::vec3 out{side, 0, 0};
                // Vertices go in pairs, one strip across: 1 cm below the edge, then 7 cm beyond
                // it. The overlap hides the body's cut edge, and grid(lip, 2) relies on the
                // pairing.
                lip.push_back({{side * (half + kOn), y - 0.01f, z}, out, kGroundUv, kBlack});
                lip.push_back(
                    {{side * (half + kOn), y + in.y * 0.07f, z + in.x * 0.07f}, out, kGroundUv, kBlack});
                // The direction reversed, since the inside of the arch faces the wheel.
                const glm::vec3 down{0, -in.y, -in.x};
                well.push_back({{side * (half - 0.002f), y, z}, down, kGroundUv, kWell});
                well.push_back({{side * (half - kDepth), y, z}, down, kGroundUv, kWell});
            }
            trim.grid(lip, 2);
            trim.grid(well, 2);
            // The well's inner wall, towards the outside, and its two ends.
            std::vector<Vertex> wall;
            for (int k = 0; k <= kSteps; ++k) {
                const float z = span.x + (span.y - span.x) * float(k) / float(kSteps);
                wall.push_back(
                    {{side * (half - kDepth), kCoachClearance - 0.05f, z}, {side, 0, 0}, kGroundUv, kWell});
                wall.push_back(
                    {{side * (half - kDepth), shape.archEdge(z), z}, {side, 0, 0}, kGroundUv, kWell});
            }
            trim.grid(wall, 2);
            for (const float z : {span.x, span.y}) {
                // The end walls face each other: +z at the rear end of the span, -z at the front
                // end.
                const float into = z < (span.x + span.y) / 2 ? 1.0f : -1.0f;
                const float y = shape.archEdge(z);
                trim.flatQuad({side * half, kCoachClearance - 0.05f, z},
                              {side * (half - kDepth), kCoachClearance - 0.05f, z},
                              {side * (half - kDepth), y, z}, {side * half, y, z}, {0, 0, into}, kWell);
            }
        }
    }
}

/// The luggage bays under the floor: the line over them, the seams between their flaps and the grips.
void addLuggageBays(const CoachShape& shape, MeshKit& trim) {
    const std::vector<glm::vec2> arches = shape.archSpans();
    // The bays lie between the first and the second arch span, front one first, so with fewer
    // there is nothing to measure from.
    if (arches.size() < 2)
        return;
    const float from = arches[0].x - 0.12f;
    const float to = arches[1].y + 0.12f;
    const float line = shape.luggageLine();
    const float foot = kCoachClearance + 0.06f;
    const SideRect middle = shape.door(2);
    for (const bool right : {false, true}) {
        const Place side = onSide(shape, right, kOn);
        std::vector<glm::vec2> runs;
        // The right side is interrupted by the middle door, so it gets one run on either side of
        // it; the left side is a single run.
        if (right) {
            runs.push_back({middle.z1 + 0.04f, from});
            runs.push_back({to, middle.z0 - 0.04f});
        } else {
            runs.push_back({to, from});
        }
        for (const glm::vec2 run : runs) {
            // Skips a stretch too short for a flap, and also one that comes out negative because
            // the door reaches the arch.
            if (run.y - run.x < 0.4f)
                continue;
            block(trim, side, line, line + 0.025f, run.x, run.y, 1, kBlack);
            // Flaps of about 1.9 m, fitted to the run: 5 m gives 2.63, hence three of 1.67.
            const int flaps = std::max(1, int(std::lround((run.y - run.x) / 1.9f)));
            const float w = (run.y - run.x) / float(flaps);
            // There is one more seam than there are flaps, so the last pass draws a seam without a
            // grip.
            for (int k = 0; k <= flaps; ++k) {
                const float z = run.x + w * float(k);
                block(trim, side, foot, line, z - 0.0125f, z + 0.0125f, 1, kBlack);
                if (k < flaps) {
                    const float c = z + w / 2;
                    block(trim, onSide(shape, right, kOver), foot + 0.12f, foot + 0.16f, c - 0.1f, c + 0.1f,
                          1, kFrame);
                }
            }
        }
    }
}

/// What the nose wears under the windscreen: the bumper's rubber, the grille between the lamps, the
/// badge and the number plate.
void addNose(const CoachShape& shape, MeshKit& trim) {
    const CoachModel& m = shape.model();
    const Place on = onFront(shape, kOn);
    const Place over = onFront(shape, kOver);
    const float sill = kCoachClearance;
    const NoseSpan low = noseSpan(shape, sill + 0.1f);
    // Passes both corners and goes 25 cm on along the sides. Fourteen columns let the strip follow
    // the bends.
    const float wrap = low.run + low.arc + 0.25f;
    block(trim, on, sill, sill + 0.07f, -wrap, wrap, 14, kRubber);
    // The plate, on its black border.
    block(trim, on, sill + 0.1f, sill + 0.24f, -0.29f, 0.29f, 1, kBlack);
    // The border, the plate and the band lie at 12, 19 and 22 mm. The band is at positive
    // distance, the coach's right, which is on the left for someone reading the plate from ahead.
    block(trim, over, sill + 0.11f, sill + 0.23f, -0.27f, 0.27f, 1, kPlate);
    block(trim, onFront(shape, kOver + 0.003f), sill + 0.11f, sill + 0.23f, 0.2f, 0.27f, 1, kPlateBand);

    const float t0 = shape.heightAt(0.175f);
    const float t1 = shape.heightAt(0.31f);
    const NoseSpan mid = noseSpan(shape, (t0 + t1) / 2);
    // The grille and chrome are chosen to go with the lamps that lampPieces() lays out for the
    // same setting, so the heights and insets of the two switches should be changed together.
    switch (m.look.headlamps) {
    case CoachLook::Headlamps::Twin:
    case CoachLook::Headlamps::Tall: {
        // A broad black grille between the lamps, with chrome bars across it.
        const float w = mid.run - (m.look.headlamps == CoachLook::Headlamps::Twin ? 0.45f : 0.3f);
        block(trim, on, t0, t1, -w, w, 4, kGrille);
        for (const float t : {0.2f, 0.24f, 0.28f}) {
            const float y = shape.heightAt(t);
            block(trim, over, y, y + 0.018f, -w + 0.04f, w - 0.04f, 4, kChrome);
        }
        break;
    }
    case CoachLook::Headlamps::Strip: {
        const float w = mid.run - 0.55f;
        block(trim, on, shape.heightAt(0.19f), shape.heightAt(0.25f), -w, w, 4, kGrille);
        block(trim, on, shape.heightAt(0.3f), shape.heightAt(0.3f) + 0.025f, -mid.run, mid.run, 6, kChrome);
        break;
    }
    case CoachLook::Headlamps::Swept: {
        const float y = shape.heightAt(0.225f);
        block(trim, on, y, y + 0.03f, -mid.run + 0.1f, mid.run - 0.1f, 6, kChrome);
        block(trim, on, sill + 0.3f, sill + 0.4f, -0.75f, 0.75f, 4, kGrille);
        break;
    }
    }
    const float badge = shape.heightAt(0.345f);
    block(trim, over, badge, badge + 0.09f, -0.09f, 0.09f, 1, kChrome);
}

/// The tail: its bumper's rubber, the engine's louvres and the plate.
void addTail(const CoachShape& shape, MeshKit& trim) {
    const Place on = onBack(shape, kOn);
    const Place over = onBack(shape, kOver);
    const float sill = kCoachClearance;
    const NoseSpan low = tailSpan(shape, sill + 0.1f);
    const float wrap = low.run + low.arc + 0.2f;
    block(trim, on, sill, sill + 0.07f, -wrap, wrap, 14, kRubber);
    const float g0 = shape.heightAt(0.06f);
    const float g1 = shape.heightAt(0.17f);
    const float w = low.run - 0.25f;
    block(trim, on, g0, g1, -w, w, 4, kGrille);
    // Fills whatever height the grille has: 0.33 m takes louvres at 0.05, 0.12, 0.19 and 0.26.
    // Stopping 3 cm short keeps the last 2 cm bar inside the grille.
    for (float y = g0 + 0.05f; y < g1 - 0.03f; y += 0.07f)
        block(trim, over, y, y + 0.02f, -w + 0.03f, w - 0.03f, 4, kFrame);
    const float p = g1 + 0.06f;
    block(trim, on, p, p + 0.14f, -0.29f, 0.29f, 1, kBlack);
    block(trim, over, p + 0.01f, p + 0.13f, -0.27f, 0.27f, 1, kPlate);
    // Negative distance this time: seen from behind, the coach's left is on the reader's left.
    block(trim, onBack(shape, kOver + 0.003f), p + 0.01f, p + 0.13f, -0.27f, -0.2f, 1, kPlateBand);
}

/// The mirrors hang on arms from the top of the windscreen's corners, out and forward of the nose.
struct Mirror {
    // The arm goes from root to elbow and then down to the housing, whose position is its centre.
    glm::vec3 root, elbow, housing;
};
std::array<Mirror, 2> mirrors(const CoachShape& shape) {
    std::array<Mirror, 2> out{};
    const float top = shape.windscreenTop() - 0.1f;
    const NoseSpan n = noseSpan(shape, top);
    const float hangs = shape.windscreenFoot() + 0.75f;
    for (int k = 0; k < 2; ++k) {
        const float side = k == 0 ? -1.0f : 1.0f;
        const SurfacePoint root = shape.front(top, side * (n.run + n.arc * 0.95f));
        const glm::vec3 elbow = root.position + glm::vec3(side * 0.1f, 0.03f, 0.2f);
        // Hangs straight below the elbow in x, with its centre 1 m above the windscreen's foot,
        // and at most 12 cm ahead of the nose.
        const glm::vec3 housing{elbow.x, hangs + 0.25f, std::min(elbow.z, shape.model().length / 2 + 0.12f)};
        out[std::size_t(k)] = {root.position, elbow, housing};
    }
    return out;
}

void rod(MeshKit& kit, glm::vec3 a, glm::vec3 b, float thickness, glm::vec4 colour) {
    const glm::vec3 along = glm::normalize(b - a);
    // An axis parallel to the rod would give a zero cross product, which can't be normalised. Rods
    // within about 26 degrees of vertical therefore use x as the helper.
    const glm::vec3 helper = std::abs(along.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 right = glm::normalize(glm::cross(helper, along));
    const glm::vec3 up = glm::cross(along, right);
    // Half a thickness longer at either end, so that two rods meeting at an angle fill their
    // joint. The ends a and b must differ, or the direction is undefined.
    kit.box((a + b) * 0.5f, {thickness, thickness, glm::length(b - a) + thickness}, right, up, along, colour);
}

void addMirrors(const CoachShape& shape, MeshKit& trim, MeshKit& glass, MeshKit& patchKit) {
    for (const Mirror& mirror : mirrors(shape)) {
        // The housing is 0.36 m tall and so reaches 0.18 above its centre; the arm stops 4 cm
        // higher than that.
        const glm::vec3 drop{mirror.housing.x, mirror.housing.y + 0.22f, mirror.housing.z};
        rod(trim, mirror.root, mirror.elbow, 0.045f, kFrame);
        rod(trim, mirror.elbow, drop, 0.04f, kFrame);
        patchKit.box(mirror.housing, {0.12f, 0.36f, 0.09f}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, glm::vec4(1));
        // The glass faces the tail, 2 mm behind the back of the 9 cm deep housing.
        const glm::vec3 c = mirror.housing - glm::vec3(0, 0, 0.047f);
        glass.flatQuad(c + glm::vec3(0.045f, -0.15f, 0), c + glm::vec3(-0.045f, -0.15f, 0),
                       c + glm::vec3(-0.045f, 0.15f, 0), c + glm::vec3(0.045f, 0.15f, 0), {0, 0, -1},
                       kGlassHigh);
    }
}

void addRoofPod(const CoachShape& shape, MeshKit& patchKit) {
    const CoachModel& m = shape.model();
    // The pod's length doubles as its switch: zero or less means that the model has none.
    if (m.look.roofPod <= 0)
        return;
    const float w = m.width - 0.8f;
    // Half the pod's 18 cm above the roof, so it rests on it, and a little behind the middle: 0.96
    // m on a 12 m coach. The smaller lid starts exactly at the pod's top, as 0.12 - 0.03 = 0.09.
    const glm::vec3 c{0, m.height + 0.09f, -m.length * 0.08f};
    patchKit.box(c, {w, 0.18f, m.look.roofPod}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, glm::vec4(1));
    patchKit.box(c + glm::vec3(0, 0.12f, 0), {w - 0.3f, 0.06f, m.look.roofPod - 0.3f}, {1, 0, 0}, {0, 1, 0},
                 {0, 0, 1}, glm::vec4(1));
}

// ---- Lamps.

struct LampPiece {
    Lens lens;
    std::vector<Row> rows; ///< round the front's right corner or the back's; mirrored for the left
    bool front;
};

/// The right-hand lamps of the nose and the tail; the left-hand ones mirror them.
std::vector<LampPiece> lampPieces(const CoachShape& shape) {
    // Heights are shares of the shape's height and distances are positive, for the right-hand
    // lamp. Everything that draws or locates lamps reads this list, so a change here moves the
    // lenses, their glow and the headlamps' centres alike.
    const CoachModel& m = shape.model();
    std::vector<LampPiece> out;
    auto t = [&](float share) { return shape.heightAt(share); };
    const NoseSpan n = noseSpan(shape, t(0.24f));
    // Common outer edge of the front lamps, 78% of the way round the corner. It is measured at one
    // height, so the edge runs straight up the cluster.
    const float outer = n.run + n.arc * 0.78f;
    auto front = [&](Lens lens, float t0, float t1, float s0, float s1) {
        out.push_back({lens, {{t(t0), s0, s1}, {t(t1), s0, s1}}, true});
    };
    switch (m.look.headlamps) {
    case CoachLook::Headlamps::Strip:
        front(Indicator, 0.19f, 0.29f, outer - 0.16f, outer);
        front(Head, 0.215f, 0.29f, outer - 0.74f, outer - 0.18f);
        front(Drl, 0.19f, 0.205f, outer - 0.74f, outer - 0.18f);
        break;
    case CoachLook::Headlamps::Twin:
        front(Head, 0.185f, 0.3f, outer - 0.3f, outer);
        front(Head, 0.185f, 0.3f, outer - 0.62f, outer - 0.33f);
        front(Indicator, 0.15f, 0.172f, outer - 0.62f, outer);
        break;
    case CoachLook::Headlamps::Swept:
        // Two rows with different inner ends give the swept lens its slanted edge: 34 cm further
        // out at the top than at the bottom, with the outer end unchanged.
        out.push_back(
            {Head, {{t(0.17f), n.run - 0.62f, outer - 0.2f}, {t(0.27f), n.run - 0.28f, outer - 0.2f}}, true});
        out.push_back(
            {Indicator, {{t(0.17f), outer - 0.18f, outer}, {t(0.27f), outer - 0.18f, outer}}, true});
        out.push_back({Drl, {{t(0.15f), n.run - 0.66f, outer}, {t(0.16f), n.run - 0.64f, outer}}, true});
        break;
    case CoachLook::Headlamps::Tall:
        front(Indicator, 0.15f, 0.18f, n.run - 0.26f, outer);
        front(Head, 0.19f, 0.24f, n.run - 0.26f, outer);
        front(Head, 0.245f, 0.28f, n.run - 0.1f, outer);
        front(Drl, 0.15f, 0.28f, n.run - 0.31f, n.run - 0.28f);
        break;
    }
    // The tail lamps climb the back's corners: tail and brake at the top, the indicator, the reversing
    // lamp, and the tail again below.
    const NoseSpan b = tailSpan(shape, t(0.3f));
    const float edge = b.run + b.arc * 0.85f;
    const float inner = edge - (m.look.headlamps == CoachLook::Headlamps::Swept ? 0.3f : 0.24f);
    // Top of the brake lens, as a share of the body's height; the lenses below it are the same for
    // all settings.
    const float height = m.look.headlamps == CoachLook::Headlamps::Tall ? 0.5f : 0.44f;
    auto back = [&](Lens lens, float t0, float t1) {
        out.push_back({lens, {{t(t0), inner, edge}, {t(t1), inner, edge}}, false});
    };
    back(Tail, 0.16f, 0.23f);
    back(Reverse, 0.235f, 0.265f);
    back(Indicator, 0.27f, 0.32f);
    back(Brake, 0.325f, height);
    return out;
}

// The left lamp uses the same rows with the distance negated, so the two sides can't drift apart.
Place lampPlace(const CoachShape& shape, bool front, bool right, float offset) {
    const float mirror = right ? 1.0f : -1.0f;
    if (front)
        return [&shape, mirror, offset](float l, float s) { return shape.front(l, mirror * s, offset); };
    return [&shape, mirror, offset](float l, float s) { return shape.back(l, mirror * s, offset); };
}

// Eight columns follow the corner and three added rows follow any bend in height, which makes five
// rows from the usual two.
void addLampPiece(MeshKit& kit, const CoachShape& shape, const LampPiece& piece, float offset, glm::vec2 uv,
                  int subMesh = 0) {
    for (const bool right : {false, true})
        patch(kit, lampPlace(shape, piece.front, right, offset), piece.rows, 8, uv, subMesh, 3);
}

void addLamps(const CoachShape& shape, MeshKit& lamps) {
    const CoachModel& m = shape.model();
    // Each cluster sits in a black housing that hides what the livery paints there.
    const std::vector<LampPiece> pieces = lampPieces(shape);
    for (const bool front : {true, false}) {
        // Starts inside out so that the first row sets all four bounds. It counts on at least one
        // lamp at either end of the coach; otherwise the housing would keep these huge values.
        float l0 = 1e9f, l1 = -1e9f, s0 = 1e9f, s1 = -1e9f;
        for (const LampPiece& piece : pieces)
            if (piece.front == front)
                for (const Row& r : piece.rows) {
                    l0 = std::min(l0, r.lambda);
                    l1 = std::max(l1, r.lambda);
                    s0 = std::min(s0, r.s0);
                    s1 = std::max(s1, r.s1);
                }
        // Three centimetres larger than the cluster's bounding box and nearer the body than the
        // lenses, so it shows in the gaps and as a rim.
        const LampPiece housing{
            Housing, {{l0 - 0.03f, s0 - 0.03f, s1 + 0.03f}, {l1 + 0.03f, s0 - 0.03f, s1 + 0.03f}}, front};
        addLampPiece(lamps, shape, housing, kUnder, lensUv(Housing));
    }
    for (const LampPiece& piece : pieces)
        addLampPiece(lamps, shape, piece, kOn, lensUv(piece.lens));
    // The high brake lamp over the rear window, the clearance lamps along the roof's front edge, and
    // the side markers along the sill.
    const float high = shape.heightAt(0.9f);
    block(lamps, onBack(shape, kOn), high, high + 0.05f, -0.35f, 0.35f, 2, glm::vec4(1), lensUv(Brake));
    // Halfway down the roof's rounding, where the lamps sit on the curve.
    const float roofEdge = m.height - m.look.roofRadius * 0.5f;
    for (const float s : {-0.7f, -0.35f, 0.0f, 0.35f, 0.7f})
        block(lamps, onFront(shape, kOn), roofEdge, roofEdge + 0.05f, s - 0.05f, s + 0.05f, 1, glm::vec4(1),
              lensUv(Marker));
    const std::vector<glm::vec2> arches = shape.archSpans();
    for (const bool right : {false, true})
        for (float z = -m.length / 2 + 1.2f; z < m.length / 2 - 1.0f; z += 2.6f) {
            bool clear = true;
            // A marker at z is dropped if it would fall within 15 cm of a wheel arch.
            for (const glm::vec2 a : arches)
                clear = clear && (z < a.x - 0.15f || z > a.y + 0.15f);
            for (int d = 1; d <= 3; ++d) {
                const SideRect r = shape.door(d);
                // Door 3 is on the left and the others on the right, so (d == 3) == right is true
                // for a door on the opposite side, which can't be in the way. A door on this side
                // needs 10 cm of clearance.
                clear = clear && ((d == 3) == right || z < r.z0 - 0.1f || z > r.z1 + 0.1f);
            }
            if (clear)
                block(lamps, onSide(shape, right, kOn), kCoachClearance + 0.2f, kCoachClearance + 0.25f,
                      z - 0.05f, z + 0.05f, 1, glm::vec4(1), lensUv(Marker));
        }
    if (m.look.destinationBoard) {
        // The board's letters: a row of lit blocks across the middle of the dark board.
        const float top = shape.windscreenTop();
        // The letters span 0.24 to 0.1 below the top and the board 0.34 to 0, so both are centred
        // 0.17 down.
        const float y0 = top - 0.24f;
        const float y1 = top - 0.1f;
        for (float s = -0.85f; s < 0.8f; s += 0.15f)
            block(lamps, onFront(shape, kOver), y0, y1, s, s + 0.1f, 1, glm::vec4(1), lensUv(Board));
    }
}

// ---- Wheels.

std::shared_ptr<engine::Mesh> tyreMesh() {
    MeshKit kit;
    constexpr int kSegments = 16;
    const float r = kCoachWheelRadius;
    // Across the tyre from its outer side (+x): sidewall, shoulder, tread, shoulder, sidewall.
    const std::array<glm::vec2, 6> profile{
        {{0.15f, 0.34f}, {0.16f, 0.46f}, {0.13f, r}, {-0.13f, r}, {-0.16f, 0.46f}, {-0.15f, 0.34f}}};
    // Outward direction at each profile point, as x and radial parts; it is turned round the axle
    // with the point and normalised there.
    const std::array<glm::vec2, 6> bend{
        {{1, 0}, {0.8f, 0.6f}, {0.2f, 1}, {-0.2f, 1}, {-0.8f, 0.6f}, {-1, 0}}};
    std::vector<Vertex> grid;
    // The first ring is repeated at the end with its own u. The tread then runs on to u = 4
    // instead of sweeping back to 0 in the last segment.
    for (int i = 0; i <= kSegments; ++i) {
        const float a = glm::two_pi<float>() * float(i) / float(kSegments);
        const glm::vec2 round{std::cos(a), std::sin(a)};
        for (std::size_t k = 0; k < profile.size(); ++k) {
            const glm::vec3 p{profile[k].x, profile[k].y * round.x, profile[k].y * round.y};
            const glm::vec3 n =
                glm::normalize(glm::vec3(bend[k].x, bend[k].y * round.x, bend[k].y * round.y));
            // The two tread points carry the pattern, four repeats round the wheel, which needs a
            // texture that wraps. The other points all use one rubber texel.
            const bool tread = k == 2 || k == 3;
            const glm::vec2 uv =
                tread ? glm::vec2(float(i) / float(kSegments) * 4, k == 2 ? 1.0f : 0.0f) : kRubberUv;
            grid.push_back({p, n, uv});
        }
    }
    kit.grid(grid, int(profile.size()));
    return kit.finish("Lastik");
}

std::shared_ptr<engine::Mesh> rimMesh() {
    MeshKit kit;
    constexpr int kSegments = 14;
    // Rings from the rim's lip in to the hub's cap, each (radius, x, colour).
    struct Ring {
        float radius, x;
        glm::vec4 colour;
    };
    // All the vertices face +x, so the relief comes from these colours and the small steps in x.
    // The order is from the outside in, and the hub's fan relies on the last ring being the
    // innermost.
    const std::array<Ring, 7> rings{{{0.345f, 0.148f, {0.32f, 0.33f, 0.35f, 1}},
                                     {0.33f, 0.152f, kChrome},
                                     {0.29f, 0.15f, kChrome},
                                     {0.27f, 0.135f, {0.45f, 0.46f, 0.5f, 1}},
                                     {0.15f, 0.135f, {0.45f, 0.46f, 0.5f, 1}},
                                     {0.13f, 0.165f, kChrome},
                                     {0.05f, 0.175f, {0.55f, 0.56f, 0.6f, 1}}}};
    std::vector<Vertex> grid;
    for (const Ring& ring : rings)
        for (int i = 0; i <= kSegments; ++i) {
            const float a = glm::two_pi<float>() * float(i) / float(kSegments);
            grid.push_back({{ring.x, ring.radius * std::cos(a), ring.radius * std::sin(a)},
                            {1, 0, 0},
                            kGroundUv,
                            ring.colour});
        }
    kit.grid(grid, kSegments + 1);
    const std::uint32_t centre = kit.add({{0.176f, 0, 0}, {1, 0, 0}, kGroundUv, {0.55f, 0.56f, 0.6f, 1}});
    // Index of the innermost ring's first vertex: 7 rings of 15 make 105, less 15 is 90. This
    // holds because the grid was the first thing added to this kit.
    const std::uint32_t first = std::uint32_t(grid.size()) - std::uint32_t(kSegments + 1);
    for (int i = 0; i < kSegments; ++i)
        kit.triangle(centre, first + std::uint32_t(i), first + std::uint32_t(i + 1), {1, 0, 0});
    // The wheel nuts round the hub.
    for (int k = 0; k < 6; ++k) {
        // The nuts sit at radius 0.1, between the hub's rings at 0.13 and 0.05.
        const float a = glm::two_pi<float>() * float(k) / 6;
        kit.box({0.17f, 0.1f * std::cos(a), 0.1f * std::sin(a)}, glm::vec3(0.025f), {1, 0, 0}, {0, 1, 0},
                {0, 0, 1}, {0.25f, 0.25f, 0.27f, 1});
    }
    return kit.finish("Jant");
}

// One row with a texel per lens. Point filtering keeps neighbouring lens colours from mixing.
std::shared_ptr<engine::Texture> palette(const std::array<glm::vec4, kLensCount>& colours, const char* name) {
    auto texture = engine::Texture::create(kLensCount, 1);
    texture->name = name;
    for (int i = 0; i < kLensCount; ++i)
        texture->setPixel(i, 0, colours[std::size_t(i)]);
    texture->setFilterMode(engine::FilterMode::Point);
    texture->setWrapMode(engine::WrapMode::Clamp);
    texture->apply();
    return texture;
}

} // namespace

CoachMeshes makeCoachMeshes(const CoachModel& model, CoachUse use) {
    const CoachShape shape(model);
    const std::string name(model.name);
    MeshKit glass;
    MeshKit screen;
    MeshKit trim;
    MeshKit lamps;
    MeshKit patchKit;
    // The order of the calls is free, but each kit has several contributors: trim takes from eight
    // of them, and glass and patchKit are also filled by the mirrors. A new part must be added
    // before its kit is finished.
    addSideGlass(shape, glass, trim);
    addWindscreen(shape, screen, trim);
    addRearWindow(shape, glass, trim);
    addDoors(shape, use, glass, trim);
    addArches(shape, trim);
    addLuggageBays(shape, trim);
    addNose(shape, trim);
    addTail(shape, trim);
    addMirrors(shape, trim, glass, patchKit);
    addRoofPod(shape, patchKit);
    addLamps(shape, lamps);
    CoachMeshes out;
    out.body = bodyMesh(shape);
    out.sideGlass = glass.finish(name + " YanCam");
    out.windscreen = screen.finish(name + " OnCam");
    out.trim = trim.finish(name + " Donanim");
    out.lamps = lamps.finish(name + " Lambalar");
    out.patch = patchKit.finish(name + " Yama");
    // Tyre and rim don't depend on the model. They are centred on their axle with the outer side
    // at +x, so a left-hand wheel has to be turned round by whoever places it.
    out.tyre = tyreMesh();
    out.rim = rimMesh();
    return out;
}

std::shared_ptr<engine::Texture> lampPalette() {
    return palette(kLensColour, "LambaCamlari");
}

// Same layout as lampPalette(), so the lamps' mesh can switch between the two without new UVs.
std::shared_ptr<engine::Texture> lampGlowPalette() {
    return palette(kLensGlow, "LambaIsiklari");
}

// Repeats the headlamps and daytime strips 27 mm off the body, above the lenses at 12 mm. The
// indicators are left out.
std::shared_ptr<engine::Mesh> headlampGlowMesh(const CoachModel& model) {
    const CoachShape shape(model);
    MeshKit kit;
    for (const LampPiece& piece : lampPieces(shape))
        if (piece.front && (piece.lens == Head || piece.lens == Drl))
            addLampPiece(kit, shape, piece, kGlow, kGroundUv);
    return kit.finish(std::string(model.name) + " Far");
}

// Tail and brake lenses together; the indicator and the reversing lamp are left out.
std::shared_ptr<engine::Mesh> tailGlowMesh(const CoachModel& model) {
    const CoachShape shape(model);
    MeshKit kit;
    for (const LampPiece& piece : lampPieces(shape))
        if (!piece.front && (piece.lens == Tail || piece.lens == Brake))
            addLampPiece(kit, shape, piece, kGlow, kGroundUv);
    return kit.finish(std::string(model.name) + " Stop");
}

// One point for each side, left first, then right, in the model's own space.
std::vector<glm::vec3> headlampCentres(const CoachModel& model) {
    const CoachShape shape(model);
    std::vector<glm::vec3> out;
    for (const bool right : {false, true}) {
        glm::vec3 sum(0);
        int n = 0;
        for (const LampPiece& piece : lampPieces(shape))
            if (piece.front && piece.lens == Head)
                for (const Row& r : piece.rows) {
                    // Averages the middles of all the headlamp rows. Twin lamps give two pieces of
                    // two rows, so four points, and the centre falls between the lenses.
                    sum += lampPlace(shape, true, right, kGlow)(r.lambda, (r.s0 + r.s1) / 2).position;
                    ++n;
                }
        // Without a headlamp piece the sum can't be divided; a point 1 m up in the middle of the
        // nose stands in.
        out.push_back(n > 0 ? sum / float(n) : glm::vec3(0, 1, model.length / 2));
    }
    return out;
}

std::shared_ptr<engine::Mesh> brakeAndSillMesh(const CoachModel& model) {
    const CoachShape shape(model);
    // Submesh 0 holds the brake lamps and submesh 1 the sills, so they can have different
    // materials.
    MeshKit kit(2);
    // The light map's tail lamps: the back's lower corners of the livery layout.
    const glm::vec2 lit = rectUv(livery::kBack, 0.05f, 17.0f / 64);
    for (const LampPiece& piece : lampPieces(shape))
        if (piece.lens == Brake)
            addLampPiece(kit, shape, piece, kOver, lit, 0);
    // The same rectangle as the high brake lamp in addLamps(), one layer further out; the two must
    // be moved together.
    const float high = shape.heightAt(0.9f);
    block(kit, onBack(shape, kOver), high, high + 0.05f, -0.35f, 0.35f, 2, glm::vec4(1), lit, 1, 0);
    // The sills between the arches, in the company colour.
    std::vector<float> cuts{-model.length / 2 + 0.35f};
    // The spans come front first, so they are read backwards to keep the cuts ascending, and the
    // cuts then pair up as stretches to draw. On a 12 m coach with arches at 3.0 to 4.2 and -3.5
    // to -1.2 these are -5.65 to -3.54, -1.16 to 2.96 and 4.24 to 5.65.
    const std::vector<glm::vec2> arches = shape.archSpans();
    for (auto it = arches.rbegin(); it != arches.rend(); ++it) {
        cuts.push_back(it->x - 0.04f);
        cuts.push_back(it->y + 0.04f);
    }
    cuts.push_back(model.length / 2 - 0.35f);
    for (const bool right : {false, true})
        for (std::size_t k = 0; k + 1 < cuts.size(); k += 2)
            block(kit, onSide(shape, right, kOver), kCoachClearance + 0.015f, kCoachClearance + 0.085f,
                  cuts[k], cuts[k + 1], 1, glm::vec4(1), kGroundUv, 1, 1);
    return kit.finish(std::string(model.name) + " FrenLambalari");
}

// Has the livery's size, so a mesh mapped with livery coordinates finds its light at the same
// place. It is black except for two small red patches.
std::shared_ptr<engine::Texture> brakeLightMap() {
    auto map = engine::Texture::create(livery::kWidth, livery::kHeight);
    map->name = "LambaIsikHaritasi";
    const int half = livery::kWidth / 2;
    for (int y = 0; y < livery::kHeight; ++y)
        for (int x = 0; x < livery::kWidth; ++x) {
            // Column within its half of the map, so both edges of the right half can be tested
            // with one expression.
            const int u = x % half;
            // In the right half, rows 14 to 19 of the lower part, the outermost 14 columns at
            // either edge. brakeAndSillMesh() aims one uv at such a patch for all its lamps, so
            // the two must agree.
            const bool lamp =
                x >= half && y < livery::kHeight / 2 && y >= 14 && y < 20 && (u < 14 || u >= half - 14);
            map->setPixel(x, y, lamp ? glm::vec4(1.0f, 0.1f, 0.06f, 1) : glm::vec4(0, 0, 0, 1));
        }
    return map;
}

// Builds one leaf around `origin`, which is subtracted from y and z; x stays centred on the leaf's
// own thickness. Whoever places the mesh has to put it back at that point.
std::shared_ptr<engine::Mesh> doorLeafMesh(const CoachModel& model, int d, glm::vec3 origin) {
    const CoachShape shape(model);
    const SideRect r = shape.door(d);
    const bool right = d != 3;
    const float x = right ? 1.0f : -1.0f;
    MeshKit kit(2);
    // A leaf a few centimetres thick, its face outwards.
    const float faceX = 0.022f * x;
    // The face is a flat plane 22 mm out, 2 mm beyond the 4 cm thick box, so the frame quad
    // doesn't coincide with the box's side. Unlike the closed doors in addDoors(), it doesn't
    // follow the lean of the body.
    auto at = [&](float z, float y) { return glm::vec3(faceX, y - origin.y, z - origin.z); };
    kit.box({0, (r.y0 + r.y1) / 2 - origin.y, (r.z0 + r.z1) / 2 - origin.z},
            {0.04f, r.y1 - r.y0, r.z1 - r.z0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, kFrame, kGroundUv, 0);
    // Both parts go into the same kit: frame and grip join the box in submesh 0, the panes go to
    // submesh 1.
    doorLeaf(kit, kit, r, d, {x, 0, 0}, at, 0, 1);
    return kit.finish(std::string(model.name) + " Kapi" + std::to_string(d));
}

} // namespace sefer::content
