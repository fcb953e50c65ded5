#pragma once
// Drawing helpers over cairo shared by every picture of the pack. Coordinates are cairo's:
// pixels, origin at the top left, y growing downwards.
#include <cairo.h>
#include <string>

namespace assetgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb mix(Rgb a, Rgb b, double t);
Rgb darker(Rgb c, double amount);   // towards black by `amount` (0..1)
Rgb lighter(Rgb c, double amount);  // towards white by `amount` (0..1)
Rgb hsv(double hueDegrees, double saturation, double value);
Rgb hex(unsigned rgb);

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
// Fills the current path and strokes its outline; the path is consumed.
void fillAndOutline(cairo_t* cr, Rgb fill, Rgb line, double lineWidth);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turnDegrees = -90);
void verticalGradientRect(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom);
// A soft round glow, full at the centre and fading to nothing at `radius`.
void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha);
// Darkens the edges of a w x h picture.
void vignette(cairo_t* cr, double w, double h, double strength);

enum class Font { Regular, Bold };
// Text centred on (cx, cy), filled, with an optional outline drawn under the fill.
void centredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Font font, Rgb fill,
                 Rgb outline = {}, double outlineWidth = 0);
// Largest size not above `size` at which `text` fits in `maxWidth`.
double fittingTextSize(cairo_t* cr, const std::string& text, double size, double maxWidth, Font font);

// Frees the font caches of cairo and fontconfig once no picture is alive, so a leak checker sees
// only real leaks.
void releaseFontCaches();

// An owned ARGB picture with its drawing context.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool writePng(const std::string& path) const;
    // Paints `source` scaled into the rectangle (x, y, w, h).
    void drawScaled(const Canvas& source, double x, double y, double w, double h) const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace assetgen
