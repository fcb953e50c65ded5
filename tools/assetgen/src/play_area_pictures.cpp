// The play area's panel strip, its buttons and the tutorial card.
#include <cmath>
#include "icons.h"
#include "pack.h"
#include "ui_kit.h"

namespace assetgen {

namespace {

// Draws the play area's pictures with cairo and hands each finished canvas to the PackWriter under
// its file name. addPlayAreaJobs is the way in: it queues one job for the panel strip and one for
// the buttons and the card, and nothing is painted until a job is called. Each drawing function
// makes its own Canvas and paints back to front, so a later shape covers an earlier one. The
// panel's slots and button wells start as design points, which panelX and panelY turn into pixels.
const Rgb kInk = hex(0x1A0E04);

// Design points to panel pixels: the panel is centred on (510, 62.53), 1024 x 125.
double panelX(double designX) { return designX - 510 + 512; }
// Design y grows upwards and cairo's y downwards, so the offset from the centre is subtracted: a
// slot at design y 55.54 is 6.99 below the centre and lands on pixel row 69.49.
double panelY(double designY) { return 62.5 - (designY - 62.53); }

// Takes the top left corner in panel pixels, so a caller that has a centre first takes off half
// the width, as the level number does with 36 for a width of 72.
void recess(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x, y, w, h, 12);
    fillAndOutline(cr, hex(0x1E140C), hex(0xD9B84A), 2.5);
}

void panelStrip(PackWriter& out) {
    Canvas c(1024, 125);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 0, 125);
    cairo_line_to(cr, 0, 22);
    // The control points at y 4 pull the edge up without its touching them: halfway along it is at
    // 22 / 4 + 4 * 3 / 4 = 8.5.
    cairo_curve_to(cr, 300, 4, 724, 4, 1024, 22);
    cairo_line_to(cr, 1024, 125);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 125);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.45, 0.28, 0.14);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.2, 0.12, 0.06);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, hex(0xD9B84A));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The five slots where the pictures of the objects to find are shown.
    const double slots[][2] = {{315.32, 55.54}, {417.16, 55.54}, {518.99, 49.55}, {615.83, 51.55}, {727.65, 48.55}};
    for (auto& s : slots) {
        const double x = panelX(s[0]), y = panelY(s[1]);
        // Reaches 44 above the centre and 46 below it. The lowest centre, 76.48 from design y
        // 48.55, so ends at 122.48, just inside the 125 pixel strip.
        roundedRect(cr, x - 46, y - 44, 92, 90, 14);
        cairo_pattern_t* well = cairo_pattern_create_radial(x, y, 10, x, y, 60);
        cairo_pattern_add_color_stop_rgb(well, 0, 0.96, 0.9, 0.76);
        cairo_pattern_add_color_stop_rgb(well, 1, 0.75, 0.62, 0.42);
        cairo_set_source(cr, well);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(well);
        setColor(cr, hex(0x4A3010));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // Places of the clock, the level number, the pause and hint buttons.
    recess(cr, 14, 72, 96, 44);
    ellipsePath(cr, 30, 94, 10, 10);
    fillAndOutline(cr, hex(0xF4EEDC), kInk, 2);
    strokeLine(cr, 30, 94, 30, 87, kInk, 2);
    strokeLine(cr, 30, 94, 35, 96, kInk, 2);
    centredText(cr, "TIME", 62, 55, 23, Font::Bold, hex(0xFFE8B0));
    recess(cr, panelX(183.54) - 36, 70, 72, 48);
    centredText(cr, "LEVEL", panelX(183.54), 55, 23, Font::Bold, hex(0xFFE8B0));
    for (auto& b : {std::pair{838.46, 45.56}, std::pair{943.29, 53.54}}) {
        ellipsePath(cr, panelX(b.first), panelY(b.second), 44, 44);
        fillAndOutline(cr, hex(0x1E140C), hex(0xD9B84A), 2.5);
    }
    out.picture(c, "Panel_Main.png");
}

// The hint button: a magnifier with a sparkle; the hint count is shown over its lower left.
void hintButton(PackWriter& out) {
    Canvas c(110, 110);
    cairo_t* cr = c.cr();
    buttonDisc(cr, 55, 53, 51, hex(0xD08A20));
    // The seed is fixed, so the style's variation is the same on every run.
    Rng rng(5, 5, 5);
    IconStyle lens = variedStyle(iconNamed("magnifier"), rng);
    lens.main = hex(0x6A3A1A);
    drawIcon(cr, iconNamed("magnifier"), lens, 62, 46, 66, 0);
    starPath(cr, 82, 24, 12, 4, 4);
    fillAndOutline(cr, hex(0xFFF6C0), hex(0x8A5A10), 1.5);
    ellipsePath(cr, 41, 84, 21, 21);
    fillAndOutline(cr, hex(0x2A1A0C), hex(0xFFE8B0), 2);
    out.picture(c, "hint.png");
}

// Shown at 0.7, so its word is drawn large: a camera above, FREE on a band across the disc.
void videoButton(PackWriter& out) {
    Canvas c(110, 110);
    cairo_t* cr = c.cr();
    buttonDisc(cr, 55, 53, 51, hex(0x2A8A3A));
    roundedRect(cr, 26, 14, 42, 34, 7);
    fillAndOutline(cr, hex(0x1E2A3A), kInk, 3);
    cairo_move_to(cr, 68, 25);
    cairo_line_to(cr, 84, 17);
    cairo_line_to(cr, 84, 45);
    cairo_line_to(cr, 68, 37);
    cairo_close_path(cr);
    fillAndOutline(cr, hex(0x1E2A3A), kInk, 3);
    glyph(cr, Glyph::Play, 48, 31, 22);
    roundedRect(cr, 3, 56, 104, 44, 12);
    fillAndOutline(cr, hex(0xE03A2A), kInk, 3);
    // The width limit of 90 leaves 7 pixels free at each side of the 104 pixel band.
    const double size = fittingTextSize(cr, "FREE", 34, 90, Font::Bold);
    centredText(cr, "FREE", 55, 78, size, Font::Bold, hex(0xFFFFFF), kInk, 3);
    out.picture(c, "video.png");
}

void tutorialCard(PackWriter& out) {
    Canvas c(480, 200);
    cairo_t* cr = c.cr();
    roundedRect(cr, 6, 6, 468, 188, 24);
    fillAndOutline(cr, hex(0xF6EBD2), hex(0x6A4A20), 6);
    roundedRect(cr, 16, 16, 448, 168, 18);
    setColor(cr, hex(0xD9B84A));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A pointing hand tapping a star.
    goldStar(cr, 86, 84, 30);
    // Finger and palm are drawn upright around (98, 128) and turned together. With y pointing
    // down, -0.4 radians leans them left, which brings the fingertip from (0, -40) to about (82,
    // 91), on the star at (86, 84). The palm comes second to hide the finger's lower end, and the
    // restore keeps the text below level.
    cairo_save(cr);
    cairo_translate(cr, 98, 128);
    cairo_rotate(cr, -0.4);
    roundedRect(cr, -9, -40, 18, 46, 9);
    fillAndOutline(cr, hex(0xF2C8A0), hex(0x6A3A1A), 3);
    roundedRect(cr, -22, 0, 48, 40, 14);
    fillAndOutline(cr, hex(0xF2C8A0), hex(0x6A3A1A), 3);
    cairo_restore(cr);
    centredText(cr, "How to play", 300, 52, 32, Font::Bold, hex(0x8A2A20));
    centredText(cr, "Tap the hidden objects", 300, 104, 26, Font::Regular, hex(0x2A1C10));
    centredText(cr, "shown in the panel", 300, 140, 26, Font::Regular, hex(0x2A1C10));
    out.picture(c, "playtips.png");
}

}  // namespace

void addPlayAreaJobs(std::vector<Job>& jobs) {
    jobs.push_back({"panel", panelStrip});
    jobs.push_back({"play area buttons", [](PackWriter& out) {
                        hintButton(out);
                        videoButton(out);
                        writeGlyphButton(out, "Playarea_pause.png", 100, Glyph::Pause, hex(0x2A5AA8));
                        writeGlyphButton(out, "Menu_btn.png", 90, Glyph::Menu, hex(0x8A2A30));
                        tutorialCard(out);
                    }});
}

}  // namespace assetgen
