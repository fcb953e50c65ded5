// The pictures of every level: backgrounds, their thumbnails, the object pictures, and the location
// cards.
#include <algorithm>
#include <cmath>
#include "app/game_state.h"
#include "pack.h"
#include "scene_kit.h"

namespace assetgen {

namespace {


// One hidden object: its icon in its own colours, turned a little, 56 to 92 pixels across.
void writeObject(PackWriter& out, int bunch, int level, int object, int kindIndex) {
    // The generator is seeded from the object's own numbers, 101 to 110 in the last place, so a
    // picture does not depend on which others were drawn before it. The order of the draws below
    // matters too: one more in the middle would change everything drawn after it.
    Rng rng(static_cast<std::uint64_t>(bunch), static_cast<std::uint64_t>(level),
            100 + static_cast<std::uint64_t>(object));
    const int width = 56 + rng.below(37);
    // The height is within 6 pixels of the width; a width of 92 could reach 98 and is held at 96.
    const int height = std::clamp(width + rng.below(13) - 6, 48, 96);
    const double degrees = rng.uniform(-28, 28);
    // A turned box needs more room, so the icon shrinks with the turn: 0 when upright, about 0.83
    // at 28 degrees. A 60 x 60 picture then gets 54 / 1.18, about 46 pixels, instead of 54.
    const double turn = std::abs(std::sin(2 * degrees * M_PI / 180));
    const double size = std::min(width, height) * 0.9 / (1 + 0.22 * turn);
    const IconKind& kind = iconLibrary()[static_cast<std::size_t>(kindIndex)];
    const IconStyle style = variedStyle(kind, rng);
    Canvas canvas(width, height);
    // A soft shadow sets the object into the scene it lies on.
    IconStyle shadow = style;
    shadow.main = shadow.accent = shadow.line = {0, 0, 0};
    // The shadow is drawn solid into a group and faded as a whole; fading each shape by itself
    // would show darker patches where the icon's parts overlap.
    cairo_push_group(canvas.cr());
    drawIcon(canvas.cr(), kind, shadow, width / 2.0 + 1.5, height / 2.0 + 2, size, degrees);
    cairo_pop_group_to_source(canvas.cr());
    cairo_paint_with_alpha(canvas.cr(), 0.35);
    drawIcon(canvas.cr(), kind, style, width / 2.0, height / 2.0, size, degrees);
    out.picture(canvas, formatName("Hidden_Obj_%d_Level_%d_Obj_%d.png", bunch, level, object));
}

// The level's background in a gilt frame over a plate with the level number.
void writeThumbnail(PackWriter& out, const Canvas& background, int bunch, int level) {
    Canvas canvas(236, 214);
    cairo_t* cr = canvas.cr();
    roundedRect(cr, 2, 2, 232, 210, 14);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 0, 0, 214);
    cairo_pattern_add_color_stop_rgb(gold, 0, 0.95, 0.82, 0.45);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.6, 0.42, 0.15);
    cairo_set_source(cr, gold);
    // The path is kept for the outline stroked below; the context holds its own reference to the
    // pattern, so ours can be released first.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gold);
    setColor(cr, hex(0x4A3010));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_rectangle(cr, 10, 10, 216, 162);
    setColor(cr, hex(0x2A1A08));
    cairo_fill(cr);
    // Set 2 pixels inside the dark rectangle, which stays visible as a thin edge around the
    // picture.
    canvas.drawScaled(background, 12, 12, 212, 158);
    roundedRect(cr, 40, 174, 156, 36, 10);
    fillAndOutline(cr, hex(0x3A2410), hex(0x1A0E04), 2);
    centredText(cr, "Level " + std::to_string(level), 118, 193, 23, Font::Bold, hex(0xFFE8A0));
    out.picture(canvas, formatName("Bunch_%d_Thumb_%d.png", bunch, level));
}

// The background is painted once and serves both the full picture and the thumbnail. When the
// location has no scene, the job fails before writing any picture.
void writeLevel(PackWriter& out, int bunch, int level) {
    Canvas background(1024, 768);
    if (!paintLevelBackground(background.cr(), bunch, level)) {
        out.fail(formatName("no scene for location %d", bunch));
        return;
    }
    out.picture(background, formatName("Hidden_Obj_%d_BG_%d.png", bunch, level));
    writeThumbnail(out, background, bunch, level);
    const std::vector<int> kinds = levelObjectKinds(bunch, level);
    // Objects are numbered from 1 but their kinds are indexed from 0, so levelObjectKinds() must
    // give at least ten.
    for (int k = 1; k <= 10; ++k) writeObject(out, bunch, level, k, kinds[static_cast<std::size_t>(k - 1)]);
}

// The location's card: its picture, its name and its number.
void writeCard(PackWriter& out, int bunch) {
    // Level 1's scene is painted afresh here, so a card does not wait for any level job.
    Canvas scene(1024, 768);
    if (!paintLevelBackground(scene.cr(), bunch, 1)) {
        out.fail(formatName("no scene for location %d", bunch));
        return;
    }
    Canvas canvas(300, 400);
    cairo_t* cr = canvas.cr();
    roundedRect(cr, 3, 3, 294, 394, 22);
    fillAndOutline(cr, hex(0x2A1C12), hex(0xD9B84A), 5);
    roundedRect(cr, 16, 16, 268, 268, 12);
    setColor(cr, hex(0x000000));
    cairo_fill(cr);
    // The clip rounds the picture's corners and must be undone before the frame and the texts,
    // which lie outside it.
    cairo_save(cr);
    roundedRect(cr, 18, 18, 264, 264, 10);
    cairo_clip(cr);
    // 352 x 264 keeps the scene's 4:3 shape; the 88 pixels too many are cut by the clip, 44 on
    // each side.
    canvas.drawScaled(scene, 18 - 44, 18, 352, 264);  // the middle of the scene, squared
    cairo_restore(cr);
    roundedRect(cr, 16, 16, 268, 268, 12);
    setColor(cr, hex(0xD9B84A));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const std::string name = locationArt(bunch)->name;
    const double size = fittingTextSize(cr, name, 36, 260, Font::Bold);
    centredText(cr, name, 150, 320, size, Font::Bold, hex(0xFFE8A0), hex(0x000000), 3);
    // The escaped bytes are a middle dot in UTF-8. The space after them also ends the hex escape,
    // which would otherwise swallow a following digit.
    centredText(cr, "Location " + std::to_string(bunch) + " \xC2\xB7 10 levels", 150, 360, 24, Font::Regular,
                hex(0xD8C8A8));
    out.picture(canvas, formatName("Bunch_%d.png", bunch));
}

}  // namespace

// Queues one job per level and one card per location. Nothing is painted here, and each job paints
// canvases of its own.
void addLevelJobs(std::vector<Job>& jobs) {
    for (int bunch = 1; bunch <= veldmoor::kBunchCount; ++bunch) {
        for (int level = 1; level <= veldmoor::kLevelsPerBunch; ++level) {
            // The numbers are captured by value because the loop variables are gone by the time a
            // queued job runs later.
            jobs.push_back({formatName("level %d-%d", bunch, level),
                            [bunch, level](PackWriter& out) { writeLevel(out, bunch, level); }});
        }
        jobs.push_back({formatName("card %d", bunch), [bunch](PackWriter& out) { writeCard(out, bunch); }});
    }
}

}  // namespace assetgen
