#pragma once
// The library of object drawings. Every icon is drawn in a box of 100 x 100 units centred on the
// origin; the same drawings serve the hidden objects and the decoys of the backgrounds, so that
// a hidden object looks like it belongs to its scene.
#include <vector>
#include "paint.h"
#include "rng.h"

namespace assetgen {

struct IconStyle {
    Rgb main;
    Rgb accent;
    Rgb line{0.12, 0.09, 0.08};
    double lineWidth = 3.5;  // in icon units
};

using IconPainter = void (*)(cairo_t*, const IconStyle&);

struct IconKind {
    const char* name;
    IconPainter paint;
    Rgb main;  // the thing's usual colour
    Rgb accent;
    bool anyColour;  // whether any hue looks right (a book, an umbrella), or only its own (a coin)
};

const std::vector<IconKind>& iconLibrary();
// The library's icon of that name; the first icon when there is none.
const IconKind& iconNamed(const char* name);

// A style of the icon's own colours, varied by `rng`.
IconStyle variedStyle(const IconKind& kind, Rng& rng);
// A colour of random hue, saturation and value within the spans, drawn in that order.
Rgb randomHsv(Rng& rng, Rng::Span hue, Rng::Span saturation, Rng::Span value);
// Draws `kind` centred on (cx, cy), `size` pixels across its box, turned by `degrees`.
void drawIcon(cairo_t* cr, const IconKind& kind, const IconStyle& style, double cx, double cy, double size,
              double degrees);

// Shared by the drawings: fill the current path with `fill` and outline it in the style's line.
void shape(cairo_t* cr, Rgb fill, const IconStyle& s);
void strokeLine(cairo_t* cr, double x1, double y1, double x2, double y2, Rgb c, double width);

// The drawings, grouped by theme in their own files.
void paintKey(cairo_t*, const IconStyle&);
void paintMagnifier(cairo_t*, const IconStyle&);
void paintPocketWatch(cairo_t*, const IconStyle&);
void paintRevolver(cairo_t*, const IconStyle&);
void paintBadge(cairo_t*, const IconStyle&);
void paintCamera(cairo_t*, const IconStyle&);
void paintEnvelope(cairo_t*, const IconStyle&);
void paintPipe(cairo_t*, const IconStyle&);
void paintGlasses(cairo_t*, const IconStyle&);
void paintPen(cairo_t*, const IconStyle&);
void paintCard(cairo_t*, const IconStyle&);
void paintDice(cairo_t*, const IconStyle&);

void paintCandle(cairo_t*, const IconStyle&);
void paintTeacup(cairo_t*, const IconStyle&);
void paintUmbrella(cairo_t*, const IconStyle&);
void paintBottle(cairo_t*, const IconStyle&);
void paintBook(cairo_t*, const IconStyle&);
void paintTopHat(cairo_t*, const IconStyle&);
void paintLantern(cairo_t*, const IconStyle&);
void paintBell(cairo_t*, const IconStyle&);
void paintScissors(cairo_t*, const IconStyle&);
void paintHourglass(cairo_t*, const IconStyle&);
void paintGoblet(cairo_t*, const IconStyle&);
void paintCrown(cairo_t*, const IconStyle&);
void paintRing(cairo_t*, const IconStyle&);
void paintAnchor(cairo_t*, const IconStyle&);
void paintCoin(cairo_t*, const IconStyle&);
void paintLocket(cairo_t*, const IconStyle&);

void paintFeather(cairo_t*, const IconStyle&);
void paintSkull(cairo_t*, const IconStyle&);
void paintMushroom(cairo_t*, const IconStyle&);
void paintOwl(cairo_t*, const IconStyle&);
void paintLeaf(cairo_t*, const IconStyle&);
void paintApple(cairo_t*, const IconStyle&);
void paintFish(cairo_t*, const IconStyle&);

}  // namespace assetgen
