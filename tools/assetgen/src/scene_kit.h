#pragma once
// Pieces that the location backgrounds are built from: wood, paper, photos, pins, shelves of books,
// windows, trees, fog, and the scattering of decoy objects.
#include <vector>
#include "icons.h"

namespace assetgen {

struct Box {
    double x, y, w, h;
};

struct SceneInput {
    int bunch;                    // 1 to 5
    int level;                    // 1 to 10
    std::vector<int> decoyKinds;  // library indexes that are not this level's objects
};

void woodPlanks(cairo_t* cr, Box area, Rgb base, bool vertical, Rng& rng);
void paperSheet(cairo_t* cr, double cx, double cy, double w, double h, double degrees, Rgb paper, Rng& rng);
void photo(cairo_t* cr, double cx, double cy, double w, double h, double degrees, Rng& rng);
void pin(cairo_t* cr, double x, double y, Rgb c);
void bookRow(cairo_t* cr, double x0, double x1, double shelfY, double maxHeight, Rng& rng);
void litWindow(cairo_t* cr, Box b, bool lit, Rng& rng);
void treeTrunk(cairo_t* cr, double x, double baseY, double width, double height, Rgb bark, Rng& rng);
void fogBand(cairo_t* cr, double y, double height, double alpha, double width);

// Scatters `count` decoys inside the boxes, muted towards `tint` by `tintAmount`.
void scatterDecoys(cairo_t* cr, const SceneInput& in, Rng& rng, const std::vector<Box>& areas, int count,
                   double minSize, double maxSize, Rgb tint, double tintAmount);

// The locations' scenes, each painting a full 1024 x 768 background.
void paintCrimeCaseScene(cairo_t* cr, const SceneInput& in, Rng& rng);
void paintCityScene(cairo_t* cr, const SceneInput& in, Rng& rng);
void paintHotelScene(cairo_t* cr, const SceneInput& in, Rng& rng);
void paintOfficeScene(cairo_t* cr, const SceneInput& in, Rng& rng);
void paintForestScene(cairo_t* cr, const SceneInput& in, Rng& rng);

// A location's art: the name on its card and the scene of its backgrounds.
struct LocationArt {
    const char* name;
    void (*paintScene)(cairo_t* cr, const SceneInput& in, Rng& rng);
};
// The art of location `bunch` (1 to kBunchCount); null for a location the generator has no scene for.
const LocationArt* locationArt(int bunch);

// The background of a level: its location's scene, laid out anew for each level. False (and nothing
// painted) for a location without a scene.
bool paintLevelBackground(cairo_t* cr, int bunch, int level);
// Library indexes of the ten objects of a level, in object order; all different.
std::vector<int> levelObjectKinds(int bunch, int level);

}  // namespace assetgen
