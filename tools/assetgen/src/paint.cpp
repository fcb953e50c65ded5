/*
 * Builds cairo paths, colours, gradients and text, and turns a finished canvas into a PNG file.
 * The path helpers only append a closed shape to the current path; a later fill or stroke paints
 * it, and the plain fills and strokes consume it. Colour and line width set on the context persist
 * after a call, except where a helper saves and restores the state around its work. A Canvas owns
 * both the surface and the context that the other functions draw through.
 */
#include "paint.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "png_squeeze.h"

namespace assetgen {

Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb darker(Rgb c, double amount) { return mix(c, {0, 0, 0}, amount); }
Rgb lighter(Rgb c, double amount) { return mix(c, {1, 1, 1}, amount); }

Rgb hsv(double h, double s, double v) {
    // The double fmod brings any angle, negative ones included, into 0..360 before it is cut into
    // six sectors. For -30 it gives 330, then 5.5: sector 5 with f = 0.5, so full saturation and
    // value yield {1, 0, 0.5}.
    h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 60.0;
    const int sector = static_cast<int>(h);
    const double f = h - sector, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

Rgb hex(unsigned rgb) { return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0}; }

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void fillAndOutline(cairo_t* cr, Rgb fill, Rgb line, double lineWidth) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, line);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs overlap, so it is capped
    // there; a large radius thus gives a pill shape.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, cairo would draw a line from the current point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // The scale is undone before anyone strokes the path. The points stay where they were put, but
    // the pen keeps an even width instead of being stretched with the ellipse.
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Vertices alternate between outer and inner radius, 180 / points degrees apart. With 4
        // points and a turn of -90, the tips lie at -90, 0, 90 and 180 degrees, the first straight
        // up because y grows downwards.
        const double a = (turn + i * 180.0 / points) * M_PI / 180.0;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void verticalGradientRect(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.4, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    // The arc joins whatever path is already there, so callers must have consumed theirs first.
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void vignette(cairo_t* cr, double w, double h, double strength) {
    // Half the diagonal puts full strength exactly in the corners. For 1024 x 768, r is 640: the
    // middle stays clear out to 288 pixels, and darkness then grows linearly.
    const double r = std::hypot(w, h) / 2;
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, r * 0.45, w / 2, h / 2, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, strength);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

static void selectFont(cairo_t* cr, Font font, double size) {
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           font == Font::Bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

double fittingTextSize(cairo_t* cr, const std::string& text, double size, double maxWidth, Font font) {
    cairo_save(cr);
    selectFont(cr, font, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_restore(cr);
    // Takes the text's width as proportional to its size, so one measurement is enough: an advance
    // of 220 at size 38 with 165 allowed gives 28.5. Empty text has no advance and keeps the given
    // size.
    return ext.x_advance > maxWidth ? size * maxWidth / ext.x_advance : size;
}

void centredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Font font, Rgb fill,
                 Rgb outline, double outlineWidth) {
    cairo_save(cr);
    selectFont(cr, font, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // Centre the advance box horizontally and the cap height vertically, so words of different
    // letters sit on the same line.
    const double x = cx - ext.x_advance / 2;
    const double y = cy + (fe.ascent - fe.descent) / 2 - size * 0.04;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        setColor(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The stroke is centred on the letters' edge and the fill then covers its inner half, so
        // an outline of 6 shows about 3 pixels around each letter.
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void releaseFontCaches() {
    // Cairo goes first because its cached fonts still hold fontconfig objects, which must be
    // released before FcFini.
    cairo_debug_reset_static_data();
    FcFini();
}

// The context is created from the surface, so surface_ must stay declared before cr_: members are
// initialised in declaration order.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Cairo encodes the picture; its image data is then packed tighter (the pixels stay as they are).
bool Canvas::writePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    std::string encoded;
    const auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    // Encoding goes to memory first, so a failure here, including a surface that could not be
    // created, returns before the target file is opened and truncated.
    if (cairo_surface_write_to_png_stream(surface_, append, &encoded) != CAIRO_STATUS_SUCCESS) return false;
    const std::string squeezed = squeezePng(encoded);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(squeezed.data(), static_cast<std::streamsize>(squeezed.size()));
    out.close();
    return static_cast<bool>(out);
}

void Canvas::drawScaled(const Canvas& source, double x, double y, double w, double h) const {
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    // Maps the source's pixel size onto w x h: a 200 pixel wide source drawn 50 wide is scaled by
    // 0.25. Neither w nor h may be 0, as cairo rejects a scale that cannot be inverted.
    cairo_scale(cr_, w / source.width(), h / source.height());
    cairo_set_source_surface(cr_, source.surface(), 0, 0);
    // The filter belongs to the source pattern, so it has to be set after the source is chosen.
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

}  // namespace assetgen
