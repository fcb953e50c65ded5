// The main menu, its reward notice, and the pictures of the location and level selects.
#include <cmath>
#include "icons.h"
#include "pack.h"
#include "scene_kit.h"
#include "ui_kit.h"

namespace assetgen {

namespace {

const Rgb kGold = hex(0xFFD870);
const Rgb kInk = hex(0x1A0E04);

void titleBanner(PackWriter& out) {
    Canvas c(600, 180);
    cairo_t* cr = c.cr();
    // A ribbon with folded ends behind a plaque.
    ribbonTails(cr, 300, 250, 96, 156, 46, 16, 40, hex(0x7A1420));
    roundedRect(cr, 40, 14, 520, 130, 26);
    fillAndOutline(cr, hex(0x2A1C30), hex(0xD9B84A), 6);
    roundedRect(cr, 52, 26, 496, 106, 18);
    setColor(cr, hex(0xD9B84A), 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    centredText(cr, "VELDMOOR", 300, 70, 70, Font::Bold, kGold, kInk, 6);
    roundedRect(cr, 110, 112, 380, 48, 12);
    fillAndOutline(cr, hex(0x9A1A28), kInk, 3);
    centredText(cr, "Hidden Object Mysteries", 300, 136, 28, Font::Bold, hex(0xFFF0D0));
    out.picture(c, "MainScreen_1.png");
}

// A manor on a hill under the moon, with fog over the lawn.
void menuBackground(PackWriter& out) {
    Canvas c(1024, 768);
    cairo_t* cr = c.cr();
    Rng rng(7, 7, 7);
    verticalGradientRect(cr, 0, 0, 1024, 768, hex(0x0C1024), hex(0x3A2A48));
    for (int i = 0; i < 160; ++i) {
        const double x = rng.uniform(0, 1024), y = rng.uniform(0, 450);
        ellipsePath(cr, x, y, 1.3, 1.3);
        setColor(cr, {1, 1, 0.9}, rng.uniform(0.3, 0.9));
        cairo_fill(cr);
    }
    glow(cr, 820, 150, 200, hex(0xFFF0D0), 0.35);
    ellipsePath(cr, 820, 150, 60, 60);
    setColor(cr, hex(0xF8F0DA));
    cairo_fill(cr);
    cairo_move_to(cr, 0, 560);
    cairo_curve_to(cr, 300, 470, 700, 470, 1024, 540);
    cairo_line_to(cr, 1024, 768);
    cairo_line_to(cr, 0, 768);
    cairo_close_path(cr);
    setColor(cr, hex(0x141A20));
    cairo_fill(cr);
    // The manor: a body, two towers with pointed roofs, lit windows.
    const Rgb stone = hex(0x1C1A24);
    cairo_rectangle(cr, 300, 330, 420, 170);
    setColor(cr, stone);
    cairo_fill(cr);
    cairo_move_to(cr, 290, 330);
    cairo_line_to(cr, 510, 250);
    cairo_line_to(cr, 730, 330);
    cairo_close_path(cr);
    cairo_fill(cr);
    for (double tx : {260.0, 720.0}) {
        cairo_rectangle(cr, tx, 260, 60, 240);
        cairo_fill(cr);
        cairo_move_to(cr, tx - 10, 260);
        cairo_line_to(cr, tx + 30, 170);
        cairo_line_to(cr, tx + 70, 260);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 6; ++col)
            litWindow(cr, {330.0 + col * 64, 360.0 + row * 64, 26, 36}, rng.chance(0.6), rng);
    for (double tx : {278.0, 738.0}) litWindow(cr, {tx, 290, 24, 40}, true, rng);
    for (int i = 0; i < 7; ++i) {  // dead trees at the sides
        const double x = i < 4 ? 30 + i * 55 : 820 + (i - 4) * 70;
        treeTrunk(cr, x, 600 + (i % 2) * 40, 22, 300, hex(0x0C0E12), rng);
    }
    fogBand(cr, 560, 160, 0.25, 1024);
    fogBand(cr, 700, 200, 0.3, 1024);
    vignette(cr, 1024, 768, 0.6);
    out.picture(c, "MainScreen_2.png");
}

// A gilt border over the whole menu; its middle is clear so it hides no button.
void menuFrame(PackWriter& out) {
    Canvas c(1024, 768);
    cairo_t* cr = c.cr();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, 1024, 768);
    roundedRect(cr, 30, 30, 964, 708, 24);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 1024, 768);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.38, 0.12);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.95, 0.8, 0.4);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.55, 0.38, 0.12);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundedRect(cr, 30, 30, 964, 708, 24);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    roundedRect(cr, 10, 10, 1004, 748, 10);
    setColor(cr, hex(0x5A3A10));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Corner flourishes: a jewel in a curl, kept within the corners.
    for (int cx : {0, 1})
        for (int cy : {0, 1}) {
            const double x = cx ? 1024 - 34 : 34, y = cy ? 768 - 34 : 34;
            ellipsePath(cr, x, y, 22, 22);
            fillAndOutline(cr, hex(0xE8C060), kInk, 3);
            ellipsePath(cr, x, y, 11, 11);
            fillAndOutline(cr, hex(0x9A1A28), kInk, 2);
        }
    for (double x = 120; x < 920; x += 100) {
        for (double y : {15.0, 753.0}) {
            ellipsePath(cr, x, y, 5, 5);
            fillAndOutline(cr, hex(0xFFF0C0), hex(0x5A3A10), 1.5);
        }
    }
    out.picture(c, "MainScreen_3.png");
}

// A medallion with a magnifying glass over a key and a feather.
void menuDecoration(PackWriter& out) {
    Canvas c(300, 300);
    cairo_t* cr = c.cr();
    ellipsePath(cr, 150, 150, 140, 140);
    fillAndOutline(cr, hex(0x2A1C30), hex(0xD9B84A), 8);
    ellipsePath(cr, 150, 150, 124, 124);
    setColor(cr, hex(0xD9B84A), 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Rng rng(4, 4, 4);
    IconStyle feather = variedStyle(iconNamed("feather"), rng);
    feather.main = hex(0x3C8C8A);
    drawIcon(cr, iconNamed("feather"), feather, 110, 170, 150, -20);
    IconStyle key = variedStyle(iconNamed("key"), rng);
    key.main = iconNamed("key").main;
    drawIcon(cr, iconNamed("key"), key, 170, 200, 120, 20);
    IconStyle lens = variedStyle(iconNamed("magnifier"), rng);
    lens.main = iconNamed("magnifier").main;
    drawIcon(cr, iconNamed("magnifier"), lens, 160, 130, 170, 0);
    out.picture(c, "MainScreen_4.png");
}

void wideButton(PackWriter& out, const std::string& name, const std::string& text, Glyph g, Rgb colour) {
    Canvas c(270, 92);
    cairo_t* cr = c.cr();
    buttonPlate(cr, 0, 0, 270, 92, 30, colour);
    ellipsePath(cr, 52, 44, 30, 30);
    setColor(cr, darker(colour, 0.45));
    cairo_fill(cr);
    glyph(cr, g, 52, 44, 40);
    const double size = fittingTextSize(cr, text, 38, 165, Font::Bold);
    centredText(cr, text, 170, 44, size, Font::Bold, hex(0xFFFFFF), darker(colour, 0.7), 5);
    out.picture(c, name);
}

// Wide enough that its studs keep clear of the words between them.
void menuPlate(PackWriter& out) {
    Canvas c(340, 80);
    cairo_t* cr = c.cr();
    roundedRect(cr, 4, 6, 332, 68, 12);
    fillAndOutline(cr, hex(0x3A2818), hex(0xD9B84A), 4);
    for (double x : {20.0, 320.0}) {
        ellipsePath(cr, x, 40, 5, 5);
        fillAndOutline(cr, hex(0xE8C060), kInk, 1.5);
    }
    centredText(cr, "50 levels \xC2\xB7 5 locations", 170, 40, 24, Font::Bold, hex(0xFFE8B0));
    out.picture(c, "MainScreen_8.png");
}

// The free-hints button: a gift under a film play sign, and FREE.
void freeHintsButton(PackWriter& out) {
    Canvas c(120, 120);
    cairo_t* cr = c.cr();
    buttonDisc(cr, 60, 58, 56, hex(0x2A8A3A));
    roundedRect(cr, 30, 20, 60, 42, 8);
    fillAndOutline(cr, hex(0x1E2A3A), hex(0x0A0E14), 3);
    glyph(cr, Glyph::Play, 61, 41, 30);
    cairo_rectangle(cr, 40, 63, 40, 19);
    fillAndOutline(cr, hex(0xD03040), kInk, 2.5);
    cairo_rectangle(cr, 56, 63, 8, 19);
    setColor(cr, hex(0xFFD870));
    cairo_fill(cr);
    // The badge is tall enough for its word to keep clear of its edge.
    roundedRect(cr, 6, 79, 108, 38, 12);
    fillAndOutline(cr, hex(0xE03A2A), kInk, 3);
    centredText(cr, "FREE", 60, 98.5, 23, Font::Bold, hex(0xFFFFFF), kInk, 3);
    out.picture(c, "MainScreen_10.png");
}

// The reward notice is shown at the centre of the menu, where the Play button is; its plate is
// drawn in the upper part of a taller picture whose lower part is clear, so that it lies between
// Play and the banner and hides no button.
void rewardNotice(PackWriter& out) {
    Canvas c(380, 272);
    cairo_t* cr = c.cr();
    roundedRect(cr, 6, 6, 368, 118, 24);
    fillAndOutline(cr, hex(0x2A1C30), hex(0xD9B84A), 6);
    Rng rng(3, 3, 3);
    IconStyle lens = variedStyle(iconNamed("magnifier"), rng);
    lens.main = iconNamed("magnifier").main;
    drawIcon(cr, iconNamed("magnifier"), lens, 68, 65, 84, 0);
    centredText(cr, "+2 hints", 236, 44, 46, Font::Bold, kGold, kInk, 5);
    centredText(cr, "Thanks for watching!", 236, 92, 24, Font::Regular, hex(0xF0E0C8));
    out.picture(c, "gettips.png");
}

// The backdrop of the location and level selects: velvet with a diamond lattice.
void selectBackground(PackWriter& out) {
    Canvas c(1024, 768);
    cairo_t* cr = c.cr();
    cairo_pattern_t* p = cairo_pattern_create_radial(512, 384, 50, 512, 384, 640);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.32, 0.12, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.08, 0.03, 0.08);
    cairo_rectangle(cr, 0, 0, 1024, 768);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (double d = -768; d < 1024 + 768; d += 64) {
        strokeLine(cr, d, 0, d + 768, 768, hex(0xD9B84A), 0.8);
        strokeLine(cr, d, 768, d + 768, 0, hex(0xD9B84A), 0.8);
    }
    cairo_rectangle(cr, 0, 0, 1024, 768);
    setColor(cr, hex(0x000000), 0.45);
    cairo_fill(cr);
    for (double x = 32; x < 1024; x += 64)
        for (double y = 0; y <= 768; y += 64) {
            ellipsePath(cr, x, y + 32 * (static_cast<int>(x / 64) % 2), 2.5, 2.5);
            setColor(cr, hex(0xD9B84A), 0.5);
            cairo_fill(cr);
        }
    vignette(cr, 1024, 768, 0.7);
    out.picture(c, "Level_bg.png");
}

}  // namespace

void addMenuJobs(std::vector<Job>& jobs) {
    jobs.push_back({"title banner", titleBanner});
    jobs.push_back({"menu background", menuBackground});
    jobs.push_back({"menu frame", menuFrame});
    jobs.push_back({"menu decoration", menuDecoration});
    jobs.push_back({"menu buttons", [](PackWriter& out) {
                        wideButton(out, "MainScreen_5.png", "PLAY", Glyph::Play, hex(0x2A8A3A));
                        wideButton(out, "MainScreen_6.png", "SOUND ON", Glyph::SpeakerOn, hex(0x2A5AA8));
                        wideButton(out, "MainScreen_9.png", "SOUND OFF", Glyph::SpeakerOff, hex(0x5A5A66));
                        menuPlate(out);
                        freeHintsButton(out);
                        rewardNotice(out);
                    }});
    jobs.push_back({"select background", selectBackground});
    jobs.push_back({"select buttons", [](PackWriter& out) {
                        writeGlyphButton(out, "LS_next.png", 100, Glyph::ArrowRight, hex(0xC08A20));
                        writeGlyphButton(out, "LS_home.png", 90, Glyph::Home, hex(0x2A5AA8));
                        writeGlyphButton(out, "Back.png", 90, Glyph::Back, hex(0x2A5AA8));
                    }});
}

}  // namespace assetgen
