// Bunch 5: a dark forest at night: layers of trees in fog, roots, mushrooms and fireflies.
#include <cmath>
#include "scene_kit.h"

namespace assetgen {

// Paints a night forest from back to front: sky and moon, three layers of trees with fog between
// them, the ground with grass, stones and mushrooms, then decoys, a low fog, fireflies and a
// vignette. One random hue, 150 to 200, is the base for the sky, bark, leaves and grass, so each
// scene keeps to one range of colour. The order of the steps decides what the fog veils and what
// shines through it.
void paintForestScene(cairo_t* cr, const SceneInput& in, Rng& rng) {
    const double hue = 170 + rng.uniform(-20, 30);
    verticalGradientRect(cr, 0, 0, 1024, 768, hsv(hue, 0.6, 0.1), hsv(hue + 20, 0.5, 0.3));
    const double moonX = rng.uniform(150, 880);
    glow(cr, moonX, 120, 220, hex(0xD8F0F0), 0.3);
    ellipsePath(cr, moonX, 120, 44, 44);
    setColor(cr, hex(0xE8F4EC));
    cairo_fill(cr);
    // Three layers of trees, each farther one paler behind fog.
    for (int layer = 0; layer < 3; ++layer) {
        const Rgb bark = hsv(hue + 10, 0.35, 0.1 + layer * 0.07);
        // Nearer layers have fewer but thicker trees standing lower: 9, 7 and 5 trees, from 20, 42
        // and 64 pixels wide, with bases at 470, 550 and 630.
        const int count = 9 - layer * 2;
        const double baseY = 470 + layer * 80;
        for (int i = 0; i < count; ++i) {
            // One tree to each equal share of the width, kept off the share's edges, so the trees
            // spread out without forming a regular row.
            const double x = (i + rng.uniform(0.1, 0.9)) * 1024.0 / count;
            const double w = 20 + layer * 22 + rng.uniform(0, 14);
            treeTrunk(cr, x, baseY, w, baseY + 40, bark, rng);
            for (int c = 0; c < 4; ++c) {  // dark canopy clumps above
                const double cx = x + rng.uniform(-90, 90), cy = rng.uniform(-20, 120);
                const double rx = rng.uniform(60, 120), ry = rng.uniform(40, 80);
                ellipsePath(cr, cx, cy, rx, ry);
                setColor(cr, hsv(hue - 30, 0.5, 0.08 + layer * 0.05), 0.9);
                cairo_fill(cr);
            }
        }
        // Laid over this layer before the next is painted, so the farthest trees lie behind three
        // bands and the nearest behind one.
        fogBand(cr, baseY - 40, 160, 0.22 - layer * 0.04, 1024);
    }
    // Ground with grass and stones.
    cairo_move_to(cr, 0, 620);
    // The test includes 1024, which 16 steps of 64 reach exactly, so the uneven edge runs right to
    // the picture's side.
    for (double x = 0; x <= 1024; x += 64) cairo_line_to(cr, x, 610 + rng.uniform(-12, 12));
    cairo_line_to(cr, 1024, 768);
    cairo_line_to(cr, 0, 768);
    cairo_close_path(cr);
    setColor(cr, hsv(hue - 40, 0.5, 0.16));
    cairo_fill(cr);
    for (int i = 0; i < 260; ++i) {
        const double x = rng.uniform(0, 1024), y = rng.uniform(600, 768);
        cairo_move_to(cr, x, y);
        const double dx = rng.uniform(-6, 6), rise = rng.uniform(8, 22);
        cairo_line_to(cr, x + dx, y - rise);
        setColor(cr, hsv(hue - 50, 0.6, rng.uniform(0.2, 0.4)));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 8; ++i) {
        const double x = rng.uniform(0, 1024), y = rng.uniform(640, 760);
        const double rx = rng.uniform(16, 34), ry = rng.uniform(8, 16);
        ellipsePath(cr, x, y, rx, ry);
        fillAndOutline(cr, hex(0x4A5054), hex(0x1A1E20), 2);
    }
    for (int i = 0; i < 6; ++i) {
        const IconKind& mushroom = iconNamed("mushroom");
        // Draws from the generator before the place and size do, so this order is part of what
        // fixes the picture.
        IconStyle st = variedStyle(mushroom, rng);
        const double x = rng.uniform(20, 1000), y = rng.uniform(640, 740);
        const double size = rng.uniform(26, 44), turn = rng.uniform(-10, 10);
        drawIcon(cr, mushroom, st, x, y, size, turn);
    }
    scatterDecoys(cr, in, rng, {{20, 240, 984, 330}}, 16, 34, 62, hsv(hue, 0.4, 0.25), 0.3);
    scatterDecoys(cr, in, rng, {{20, 600, 984, 140}}, 20, 44, 88, hsv(hue, 0.4, 0.25), 0.25);
    // Comes after the decoys to veil the lower ones, and before the fireflies so that their light
    // is not dimmed by it.
    fogBand(cr, 700, 180, 0.3, 1024);
    for (int i = 0; i < 30; ++i) {  // fireflies
        const double x = rng.uniform(0, 1024), y = rng.uniform(200, 700), radius = rng.uniform(6, 12);
        glow(cr, x, y, radius, hex(0xE8FF90), 0.8);
    }
    vignette(cr, 1024, 768, 0.6);
}

}  // namespace assetgen
