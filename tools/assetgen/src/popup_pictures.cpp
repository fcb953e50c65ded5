// The pause and level result popups: the dark veil, the boards, their buttons, stars and titles.
#include "pack.h"
#include "ui_kit.h"

namespace assetgen {

namespace {

const Rgb kInk = hex(0x1A0E04);

struct BoardButton {
    double x, y;        // design points of the button's centre
    const char* label;  // written under it
};

// A button is called by where it leads, with the same word on every board.
constexpr const char* kResume = "Resume";
constexpr const char* kReplay = "Replay";
constexpr const char* kNextLevel = "Next";
constexpr const char* kLevelSelect = "Levels";
constexpr const char* kLocationSelect = "Locations";
constexpr const char* kMainMenu = "Home";

// Sizes in pixels of the board pictures, which the popups show at scale 1. Captions are at least
// 24 pixels high so that they stay readable on a small phone, where the design area is squeezed
// to about half its height; the title sits clear of the frame line above it.
constexpr double kCaptionSize = 24;
constexpr double kCaptionBelow = 80;  // from a button's centre to its caption's
constexpr double kTitleSize = 32;
constexpr double kTitleCentre = 48;  // from the board's top edge

// A board centred on `centre` (design points) with a title and a well with a caption under each
// button, so the buttons sit on it where the popup places them.
void board(PackWriter& out, const std::string& name, int w, int h, double centreX, double centreY, const char* title,
           const std::vector<BoardButton>& buttons, const std::vector<std::pair<double, double>>& starSlots) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    auto px = [&](double x) { return x - centreX + w / 2.0; };
    auto py = [&](double y) { return h / 2.0 - (y - centreY); };
    roundedRect(cr, 4, 8, w - 8, h - 10, 34);
    setColor(cr, {0, 0, 0}, 0.4);
    cairo_fill(cr);
    roundedRect(cr, 4, 4, w - 8, h - 10, 34);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.36, 0.22, 0.38);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.16, 0.09, 0.18);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, hex(0xD9B84A));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    roundedRect(cr, 18, 18, w - 36, h - 38, 24);
    setColor(cr, hex(0xD9B84A), 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (title) centredText(cr, title, w / 2.0, kTitleCentre, kTitleSize, Font::Bold, hex(0xFFD870), kInk, 5);
    for (const BoardButton& b : buttons) {
        ellipsePath(cr, px(b.x), py(b.y), 64, 64);
        setColor(cr, {0, 0, 0}, 0.3);
        cairo_fill(cr);
        centredText(cr, b.label, px(b.x), py(b.y) + kCaptionBelow, kCaptionSize, Font::Bold, hex(0xF4E4C0), kInk, 3);
    }
    for (auto& s : starSlots) goldStar(cr, px(s.first), py(s.second), 42, true);
    out.picture(c, name);
}

void veil(PackWriter& out) {
    Canvas c(1024, 768);
    cairo_rectangle(c.cr(), 0, 0, 1024, 768);
    setColor(c.cr(), hex(0x05030A), 0.62);
    cairo_fill(c.cr());
    out.picture(c, "Popup_Trans.png");
}

void star(PackWriter& out) {
    Canvas c(60, 60);
    goldStar(c.cr(), 30, 30, 28);
    out.picture(c, "Popup_star.png");
}

void title(PackWriter& out, const std::string& name, const std::string& text, Rgb ribbon) {
    Canvas c(460, 110);
    cairo_t* cr = c.cr();
    ribbonTails(cr, 230, 190, 40, 92, 34, 14, 30, darker(ribbon, 0.35));
    roundedRect(cr, 30, 14, 400, 72, 18);
    fillAndOutline(cr, ribbon, kInk, 4);
    roundedRect(cr, 40, 22, 380, 24, 10);
    setColor(cr, {1, 1, 1}, 0.2);
    cairo_fill(cr);
    const double size = fittingTextSize(cr, text, 46, 370, Font::Bold);
    centredText(cr, text, 230, 50, size, Font::Bold, hex(0xFFF4D0), kInk, 6);
    out.picture(c, name);
}

}  // namespace

void addPopupJobs(std::vector<Job>& jobs) {
    jobs.push_back({"popup veil", veil});
    jobs.push_back({"pause board", [](PackWriter& out) {
                        board(out, "Popup_pause.png", 440, 480, 534.96, 433.98, "Paused",
                              {{638.79, 527.93, kResume},
                               {640.79, 363.2, kNextLevel},
                               {450.1, 362.2, kLevelSelect},
                               {449.1, 523.93, kMainMenu}},
                              {});
                    }});
    jobs.push_back({"result board", [](PackWriter& out) {
                        board(out, "popup.png", 420, 510, 534.96, 393.98, nullptr,
                              {{638.79, 427.93, kReplay},
                               {640.79, 263.2, kNextLevel},
                               {450.1, 262.2, kLocationSelect},
                               {449.1, 423.93, kMainMenu}},
                              {{437.12, 565.7}, {534.96, 565.7}, {635.8, 565.7}});
                    }});
    jobs.push_back({"popup buttons", [](PackWriter& out) {
                        writeGlyphButton(out, "Popup_play.png", 120, Glyph::Play, hex(0x2A8A3A));
                        writeGlyphButton(out, "Popup_next.png", 120, Glyph::Next, hex(0xC08A20));
                        writeGlyphButton(out, "Popup_menu.png", 120, Glyph::Levels, hex(0x2A5AA8));
                        writeGlyphButton(out, "Popup_home.png", 120, Glyph::Home, hex(0x8A2A30));
                        writeGlyphButton(out, "Popup_Replay.png", 120, Glyph::Replay, hex(0x2A8A8A));
                        star(out);
                    }});
    jobs.push_back({"titles", [](PackWriter& out) {
                        title(out, "Popup_levelcompleted.png", "Level Complete!", hex(0x2A8A3A));
                        title(out, "Popup_failed.png", "Time's Up!", hex(0xB02A2A));
                    }});
}

}  // namespace assetgen
