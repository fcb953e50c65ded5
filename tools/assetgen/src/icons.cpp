/*
 * Keeps the table of icons, each a painter function with its usual colours, and draws them at a
 * given place, size and angle. A caller takes an IconKind from the table, gets an IconStyle for
 * it, for instance from variedStyle, and passes both to drawIcon, which sets up the cairo context
 * and calls the painter. shape and strokeLine are drawing helpers that work in whatever
 * coordinates the context has at the time.
 */
#include "icons.h"

#include <cmath>
#include <string_view>

namespace assetgen {

const std::vector<IconKind>& iconLibrary() {
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid. The first entry doubles as the fallback of iconNamed.
    static const std::vector<IconKind> kinds = {
        {"key", paintKey, hex(0xD9A93A), hex(0x8C6A1E), false},
        {"magnifier", paintMagnifier, hex(0x7A4A2A), hex(0xBFD8E8), false},
        {"pocket watch", paintPocketWatch, hex(0xD4AF37), hex(0xF4EEDC), false},
        {"revolver", paintRevolver, hex(0x5E6670), hex(0x6B3E22), false},
        {"badge", paintBadge, hex(0xE0B83C), hex(0x2F4E8C), false},
        {"camera", paintCamera, hex(0x3A3A3E), hex(0xB0B4BA), true},
        {"envelope", paintEnvelope, hex(0xEADCB8), hex(0xB0241C), false},
        {"pipe", paintPipe, hex(0x7B4A26), hex(0x2A2220), false},
        {"glasses", paintGlasses, hex(0x3C2A20), hex(0xCFE6F2), true},
        {"fountain pen", paintPen, hex(0x1E3E7A), hex(0xD9B84A), true},
        {"playing card", paintCard, hex(0xFAF6EC), hex(0xC8202A), false},
        {"dice", paintDice, hex(0xF2EEE4), hex(0x1E1E1E), true},
        {"candle", paintCandle, hex(0xF1E6C8), hex(0xC9A23C), true},
        {"teacup", paintTeacup, hex(0xF4F1EA), hex(0x3A6EA8), true},
        {"umbrella", paintUmbrella, hex(0xB8282E), hex(0x3A2A22), true},
        {"bottle", paintBottle, hex(0x2E7A46), hex(0xE8DDB5), true},
        {"book", paintBook, hex(0x8A2430), hex(0xD9B84A), true},
        {"top hat", paintTopHat, hex(0x2A2A30), hex(0x9A2A2A), true},
        {"lantern", paintLantern, hex(0x3C3C40), hex(0xFFD24A), false},
        {"bell", paintBell, hex(0xD9A93A), hex(0x6B4A1A), false},
        {"scissors", paintScissors, hex(0xC0C6CE), hex(0xC0303A), true},
        {"hourglass", paintHourglass, hex(0x7B4A26), hex(0xE8C878), false},
        {"goblet", paintGoblet, hex(0xC9A23C), hex(0xB0202A), false},
        {"crown", paintCrown, hex(0xE8C040), hex(0xC0202A), false},
        {"ring", paintRing, hex(0xE0B83C), hex(0x3AA0E0), false},
        {"anchor", paintAnchor, hex(0x50606E), hex(0x8A5A30), true},
        {"coin", paintCoin, hex(0xE0B83C), hex(0x9A7420), false},
        {"locket", paintLocket, hex(0xD9A93A), hex(0xB0202A), false},
        {"feather", paintFeather, hex(0x3C8C8A), hex(0xF0E8D8), true},
        {"skull", paintSkull, hex(0xEDE6D2), hex(0x2A2220), false},
        {"mushroom", paintMushroom, hex(0xC8302A), hex(0xF2E8D0), true},
        {"owl", paintOwl, hex(0x8A6038), hex(0xF2C230), false},
        {"leaf", paintLeaf, hex(0x5A9A36), hex(0x2E5A1E), true},
        {"apple", paintApple, hex(0xC8282A), hex(0x4A8A2A), false},
        {"fish", paintFish, hex(0x3A8AC8), hex(0xF0A030), true},
    };
    return kinds;
}

// Compares the text, not the pointers, and needs an exact match, spaces included. `name` must not
// be null.
const IconKind& iconNamed(const char* name) {
    for (const IconKind& kind : iconLibrary())
        if (std::string_view(kind.name) == name) return kind;
    return iconLibrary().front();
}

Rgb randomHsv(Rng& rng, Rng::Span hue, Rng::Span saturation, Rng::Span value) {
    // Drawn into named values because C++ leaves the evaluation order of function arguments open;
    // calls nested inside hsv() could give other colours for the same seed.
    const double h = rng.uniform(hue);
    const double s = rng.uniform(saturation);
    const double v = rng.uniform(value);
    return hsv(h, s, v);
}

// Makes three calls to rng.uniform for an anyColour icon and one otherwise, so changing that flag
// in the table also shifts what later users of the same `rng` draw.
IconStyle variedStyle(const IconKind& kind, Rng& rng) {
    IconStyle s;
    if (kind.anyColour) {
        s.main = randomHsv(rng, {0, 360}, {0.45, 0.8}, {0.45, 0.85});
    } else {
        // Its own colour, a little lighter or darker.
        const double v = rng.uniform(-0.18, 0.18);
        s.main = v < 0 ? darker(kind.main, -v) : lighter(kind.main, v);
    }
    s.accent = kind.accent;
    // Taken from the varied main colour, so the outline follows it; this replaces the default line
    // colour of IconStyle.
    s.line = darker(s.main, 0.78);
    return s;
}

void drawIcon(cairo_t* cr, const IconKind& kind, const IconStyle& style, double cx, double cy, double size,
              double degrees) {
    cairo_save(cr);
    // cairo applies these to a point in reverse: scale, turn, then move. At size 50 and 90
    // degrees, the point (50, 0) becomes (25, 0), then (0, 25), then (cx, cy + 25). Line widths
    // scale too, so 3.5 units come out 1.75 pixels wide.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, degrees * M_PI / 180.0);
    cairo_scale(cr, size / 100.0, size / 100.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    kind.paint(cr, style);
    // Also drops any colour, line width or transform the painter left set.
    cairo_restore(cr);
}

// The fill comes from the caller; the style's main and accent are not consulted.
void shape(cairo_t* cr, Rgb fill, const IconStyle& s) { fillAndOutline(cr, fill, s.line, s.lineWidth); }

// Strokes the whole current path, so a path still pending on `cr` is drawn along with the line.
// The colour and width stay set afterwards. Under the round caps of drawIcon, the line reaches
// half its width past each end.
void strokeLine(cairo_t* cr, double x1, double y1, double x2, double y2, Rgb c, double width) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace assetgen
