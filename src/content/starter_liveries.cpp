#include "content/starter_liveries.h"

#include "content/livery_layout.h"
#include "garage/skin_folders.h"
#include "platform/app/application.h"
#include "platform/app/file_below.h"
#include "platform/core/engine.h"
#include "platform/media/jpeg_encoder.h"
#include "platform/prefs/preference_store.h"
#include "state/coach_models.h"
#include "state/extra_keys.h"

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace sefer::content {

namespace {

constexpr int kJpegQuality = 90;
/// The corner kept flat in the company colour: one whole JPEG block of 4:2:0 chroma.
constexpr int kFlatCorner = 16;

using engine::Rgba;

/// A point of a body face: `s` across it (0 at the front for the sides, at the left for the front and
/// back as seen from outside), `t` from the sill up to the roof.
enum class Face { Left, Right, Front, Back };
struct FacePoint {
    Face face;
    float s;
    float t;
};

// Texture v separates the two pairs of faces: the sides lie from the left rectangle's lower edge
// upwards, the front and back below it; u then picks one of the pair. Nothing is clamped, so a
// texel outside its rectangle gets an s or t below 0 or above 1.
FacePoint facePoint(float u, float v) {
    auto within = [](float value, float lo, float hi) { return (value - lo) / (hi - lo); };
    if (v >= livery::kLeft.min.y) {
        const float t = within(v, livery::kLeft.min.y, livery::kLeft.max.y);
        if (u < livery::kLeft.max.x)
            return {Face::Left, within(u, livery::kLeft.min.x, livery::kLeft.max.x), t};
        // Mirrored, so that s is 0 at the nose on this side too and one pattern serves both sides.
        return {Face::Right, 1 - within(u, livery::kRight.min.x, livery::kRight.max.x), t};
    }
    const float t = within(v, livery::kFront.min.y, livery::kFront.max.y);
    if (u < livery::kFront.max.x)
        return {Face::Front, within(u, livery::kFront.min.x, livery::kFront.max.x), t};
    return {Face::Back, within(u, livery::kBack.min.x, livery::kBack.max.x), t};
}

bool between(float value, float lo, float hi) {
    return value >= lo && value < hi;
}

/// The side of a coach, `s` 0 at the nose and 1 at the tail.
Rgba sideColour(const StarterCompany& c, float s, float t) {
    switch (c.style) {
    case LiveryStyle::Stripe:
        if (between(t, 0.12f, 0.24f))
            return c.accent;
        if (between(t, 0.28f, 0.31f))
            return c.trim;
        break;
    case LiveryStyle::Wave: {
        // One and a half waves from nose to tail, the centre moving between 0.17 and 0.35. At s =
        // 1/6 it is 0.35: accent from 0.29 to 0.41, then a sliver of ground, then trim from 0.425
        // to 0.455.
        const float centre = 0.26f + 0.09f * std::sin(s * 3 * 3.14159265f);
        if (std::abs(t - centre) < 0.06f)
            return c.accent;
        if (std::abs(t - centre - 0.09f) < 0.015f)
            return c.trim;
        break;
    }
    case LiveryStyle::Tail:
        if (s > 0.55f && t < livery::kGlassBottom) {
            // The fraction repeats nine times along the full length, and the t term slants the
            // bars. At s = 0.6, t = 0.3 the sum is 5.4 + 0.75 = 6.15, so 0.15 gives accent; from
            // 0.4 up the texel falls through to the low band or the ground.
            const float bar = std::fmod(s * 9 + t * 2.5f, 1.0f);
            if (bar < 0.28f)
                return c.accent;
            if (bar < 0.4f)
                return c.trim;
        }
        if (between(t, 0.08f, 0.12f))
            return c.accent;
        break;
    case LiveryStyle::TwoTone:
        if (t >= 0.44f)
            return c.trim;
        if (between(t, 0.38f, 0.44f))
            return c.accent;
        break;
    case LiveryStyle::Arrow: {
        // Half the wedge's height: 0.175 at the nose, so accent from 0.145 to 0.495, and 0.015 at
        // the tail. The constant keeps the tip from vanishing; the trim adds 0.025 above and
        // below.
        const float half = 0.16f * (1 - s) + 0.015f;
        if (std::abs(t - 0.32f) < half)
            return c.accent;
        if (std::abs(t - 0.32f) < half + 0.025f)
            return c.trim;
        break;
    }
    case LiveryStyle::Skirt:
        if (t < 0.3f)
            return c.accent;
        if (between(t, 0.3f, 0.34f))
            return c.trim;
        break;
    }
    return c.ground;
}

/// The front (`front` true) or the back: a bumper band and the lamps in both corners.
Rgba endColour(const StarterCompany& c, bool front, float s, float t) {
    if (between(t, 0.1f, 0.16f))
        return c.accent;
    // Lamps fill the outer 12% at either edge, pale at the front and red at the back. The
    // company's style plays no part on the ends.
    if (between(t, 0.2f, 0.3f) && (s < 0.12f || s > 0.88f))
        return front ? Rgba{255, 247, 210, 255} : Rgba{215, 26, 20, 255};
    if (between(t, 0.34f, 0.37f))
        return c.trim;
    return c.ground;
}

// The mark's values: absent or 0, not started; kWriting, started and not finished (a start that was
// killed or ran out of room half-way: the next start writes what is missing); anything else, done.
constexpr int kWriting = 2;
constexpr int kDone = 1;

void writeMark(engine::PreferenceStore& prefs, int value) {
    prefs.setInt(keys::own::BaslangicFirmalari, value);
}

/// True when a model folder holds any file: the player (or an earlier run) has liveries already.
bool anyLiveryFile(const std::filesystem::path& dataDir) {
    for (const CoachModel& model : coachModels()) {
        std::error_code ec;
        const std::filesystem::path dir = dataDir.string() + std::string(model.skinFolder);
        if (!std::filesystem::is_directory(dir, ec))
            continue;
        // Looks at direct entries only, and a subfolder does not count as a livery. An error ends
        // the loop, so a folder that cannot be listed counts as empty; writeNewFile still refuses
        // names that are taken.
        for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec))
                return true;
    }
    return false;
}

} // namespace

// The order matters within a run: writeStarterLiveries pairs entry i with picture i when it builds
// the file names.
const std::array<StarterCompany, 6>& starterCompanies() {
    // clang-format off
    static const std::array<StarterCompany, 6> kCompanies{{
        {"Poyrazkaya Turizm",  {22, 44, 96, 255},    {44, 170, 222, 255},  {245, 245, 245, 255}, LiveryStyle::Wave},
        {"Turnayolu Seyahat",  {238, 238, 232, 255}, {196, 30, 42, 255},   {52, 56, 64, 255},    LiveryStyle::Stripe},
        {"Gökçedere Ekspres",  {24, 112, 62, 255},   {250, 200, 40, 255},  {245, 245, 240, 255}, LiveryStyle::Arrow},
        {"Akçakavak Seyahat",  {122, 22, 44, 255},   {222, 172, 64, 255},  {244, 234, 214, 255}, LiveryStyle::TwoTone},
        {"Sarıkekik Turizm",   {240, 188, 32, 255},  {34, 34, 40, 255},    {250, 250, 250, 255}, LiveryStyle::Tail},
        {"Kızılsöğüt Seyahat", {214, 82, 30, 255},   {250, 250, 250, 255}, {40, 40, 48, 255},    LiveryStyle::Skirt},
    }};
    // clang-format on
    return kCompanies;
}

engine::Image paintStarterLivery(const StarterCompany& company) {
    engine::Image image = engine::Image::filled(livery::kWidth, livery::kHeight, company.ground);
    for (int row = 0; row < image.height; ++row)
        for (int x = 0; x < image.width; ++x) {
            const int y = image.height - 1 - row; // image rows run top down, texture rows bottom up
            // Samples at the pixel's centre, which keeps u and v strictly between 0 and 1.
            const FacePoint p =
                facePoint((float(x) + 0.5f) / float(image.width), (float(y) + 0.5f) / float(image.height));
            const bool isSide = p.face == Face::Left || p.face == Face::Right;
            Rgba colour =
                isSide ? sideColour(company, p.s, p.t) : endColour(company, p.face == Face::Front, p.s, p.t);
            // Comes after the face colours so that no pattern can cover the corner; y counts from
            // the bottom here, so these are the last image rows.
            if (x < kFlatCorner && y < kFlatCorner)
                colour = company.ground;
            image.setPixel(x, row, colour);
        }
    return image;
}

StarterLiveryResult writeStarterLiveries(const std::filesystem::path& dataDir, engine::PreferenceStore& prefs,
                                         engine::Log& log) {
    StarterLiveryResult result;
    const int mark = prefs.getInt(keys::own::BaslangicFirmalari);
    if (mark != 0 && mark != kWriting)
        return result;
    if (mark == 0) {
        if (anyLiveryFile(dataDir)) {
            log.info("SKINS", "the skin folders hold liveries already: no starter companies written");
            writeMark(prefs, kDone);
            return result;
        }
        // Saved before the first file appears: a start stopped half-way finishes the set the next time,
        // rather than taking its own files for the player's.
        writeMark(prefs, kWriting);
    }
    result.wrote = true;
    // Every model's body shares one layout, so a company's picture is drawn once for all four.
    std::vector<std::vector<std::uint8_t>> pictures;
    for (const StarterCompany& company : starterCompanies()) {
        auto jpeg = engine::encodeJpeg(paintStarterLivery(company), kJpegQuality, &log);
        pictures.push_back(jpeg ? std::move(*jpeg) : std::vector<std::uint8_t>());
    }
    bool complete = true;
    for (const CoachModel& model : coachModels()) {
        const std::vector<std::string> folders = skins::folderParts(model.skinFolder);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            if (pictures[i].empty()) {
                complete = false;
                continue;
            }
            const std::string file =
                std::string(model.name) + "-" + std::string(starterCompanies()[i].name) + ".jpg";
            // Whole or not at all, and never over a file that has the name (one of an earlier start).
            const engine::NewFileResult written =
                engine::writeNewFileBelow(dataDir, folders, file, pictures[i]);
            if (written.outcome == engine::NewFileOutcome::Written) {
                ++result.files;
            } else if (written.outcome == engine::NewFileOutcome::Failed) {
                complete = false;
                log.warning("SKINS", written.error);
            }
        }
    }
    log.info("SKINS", "starter companies written: " + std::to_string(result.files) + " liveries");
    if (complete)
        writeMark(prefs, kDone);
    else
        log.warning("SKINS", "the starter companies are not all written; the next start writes the rest");
    return result;
}

// Without the application or the preferences nothing is written and the mark stays as it was.
void StarterLiveries::awake() {
    const auto* app = engine().find<engine::Application>();
    auto* prefs = engine().find<engine::PreferenceStore>();
    if (app && prefs)
        writeStarterLiveries(app->persistentDataPath(), *prefs, engine().log());
}

StarterLiveries& addStarterLiveries(engine::GameObject& object) {
    return object.addComponent<StarterLiveries>();
}

} // namespace sefer::content
