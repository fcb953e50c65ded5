#pragma once
// Buttons and the glyphs on them, shared by the menus, the play area and the popups.
#include <string>
#include "pack.h"
#include "paint.h"

namespace assetgen {

// A glossy rounded plate or disc in `c`, with a dark rim.
void buttonPlate(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb c);
void buttonDisc(cairo_t* cr, double cx, double cy, double r, Rgb c);

// White glyphs with a dark outline, centred on (cx, cy), about `s` pixels across.
enum class Glyph { Play, Pause, Next, Replay, Home, Menu, Back, ArrowRight, SpeakerOn, SpeakerOff, Levels };
void glyph(cairo_t* cr, Glyph g, double cx, double cy, double s, Rgb fill = {1, 1, 1});
// Writes a round button with a glyph on it as a size x size picture.
void writeGlyphButton(PackWriter& out, const std::string& name, int size, Glyph g, Rgb colour);
// The folded tails of a ribbon behind a title plaque: one each side of `cx`, `spread` out, from
// `top` to `bottom`, reaching `tail` outwards with a notch `notch` deep, and `overlap` back under the
// plaque; filled in `c` with a dark outline.
void ribbonTails(cairo_t* cr, double cx, double spread, double top, double bottom, double tail, double notch,
                 double overlap, Rgb c);
// A gold five-pointed star.
void goldStar(cairo_t* cr, double cx, double cy, double r, bool dim = false);

}  // namespace assetgen
