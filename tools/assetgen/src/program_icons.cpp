// The program's icon at the sizes a desktop asks for: a magnifier over the moor at night on a
// rounded tile. The window shows one of them; the install puts them in the icon theme; the browser
// page offers its own sizes to a phone.
#include <cmath>
#include "icons.h"
#include "pack.h"

namespace assetgen {

namespace {

// Drawn in a 256-unit box and scaled, so every size is drawn sharp rather than shrunk. A maskable
// icon (a phone cuts it to its own shape) has the night sky to every edge and the tile shrunk into
// the middle four fifths, the part every shape keeps.
void programIcon(PackWriter& out, int size, bool maskable = false) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    cairo_scale(cr, size / 256.0, size / 256.0);
    if (maskable) {
        verticalGradientRect(cr, 0, 0, 256, 256, hex(0x141A3A), hex(0x4A3458));
        cairo_translate(cr, 128, 128);
        cairo_scale(cr, 0.72, 0.72);
        cairo_translate(cr, -128, -128);
    }
    roundedRect(cr, 8, 8, 240, 240, 44);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    verticalGradientRect(cr, 8, 8, 240, 240, hex(0x141A3A), hex(0x4A3458));
    ellipsePath(cr, 186, 66, 26, 26);  // the moon
    setColor(cr, hex(0xF4ECC8));
    cairo_fill(cr);
    cairo_move_to(cr, 8, 200);  // the moor's ridge
    cairo_curve_to(cr, 70, 170, 150, 214, 248, 178);
    cairo_line_to(cr, 248, 248);
    cairo_line_to(cr, 8, 248);
    cairo_close_path(cr);
    setColor(cr, hex(0x1E2A22));
    cairo_fill(cr);
    cairo_restore(cr);
    setColor(cr, hex(0xD9B84A));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);

    const IconKind& magnifier = iconNamed("magnifier");
    IconStyle style;
    style.main = magnifier.main;
    style.accent = magnifier.accent;
    style.line = darker(style.main, 0.78);
    style.lineWidth = 5;
    drawIcon(cr, magnifier, style, 124, 132, 190, 0);
    out.picture(c, formatName(maskable ? "icon_maskable_%d.png" : "icon_%d.png", size));
}

}  // namespace

void addProgramIconJobs(std::vector<Job>& jobs) {
    jobs.push_back({"program icons", [](PackWriter& out) {
                        for (int size : {48, 64, 128, 256}) programIcon(out, size);
                        // The browser page's icons, for a phone's home screen.
                        for (int size : {192, 512}) programIcon(out, size);
                        programIcon(out, 512, true);
                    }});
}

}  // namespace assetgen
