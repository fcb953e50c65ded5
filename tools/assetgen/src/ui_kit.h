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
// A gold five-pointed star.
void goldStar(cairo_t* cr, double cx, double cy, double r, bool dim = false);

}  // namespace assetgen
