// The three particle effects as particle-designer property lists, each with its particle picture.
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <utility>
#include "pack.h"

namespace assetgen {

namespace {

// Settings of one effect, split by number type because the property list tags reals and integers
// differently. Keys and texture are bare pointers, which suits the string literals used below;
// text built at run time would have to outlive the Effect.
struct Effect {
    std::vector<std::pair<const char*, double>> reals;
    std::vector<std::pair<const char*, int>> integers;
    const char* texture;
};

// Four fixed decimals, so 0.15 becomes 0.1500 and -1 becomes -1.0000. Finer steps are rounded
// away.
std::string number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", v);
    return buffer;
}

// Wraps each value in its tag first, so that reals, integers and the texture name become plain
// text pairs that can be sorted and written as one list. Nothing is escaped: keys and texture
// names must not contain characters special to XML, such as & or <.
std::string propertyList(const Effect& e) {
    // Keys in a fixed, sorted order as designer tools write them.
    std::vector<std::pair<std::string, std::string>> entries;
    for (auto& [key, v] : e.reals) entries.emplace_back(key, "<real>" + number(v) + "</real>");
    for (auto& [key, v] : e.integers) entries.emplace_back(key, "<integer>" + std::to_string(v) + "</integer>");
    // The explicit std::string is needed because two C strings cannot be joined with +.
    entries.emplace_back("textureFileName", std::string("<string>") + e.texture + "</string>");
    // Pairs compare by key first, in byte order, so capitals come before small letters:
    // finishColorVarianceRed precedes finishParticleSize. A key given twice is not merged and
    // would appear twice in the output.
    std::sort(entries.begin(), entries.end());
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n";
    for (auto& [key, value] : entries) out << "    <key>" << key << "</key>\n    " << value << "\n";
    out << "</dict>\n</plist>\n";
    return out.str();
}

// A soft white dot, or a four-pointed glint; the effect's colours tint it.
void particlePicture(PackWriter& out, const std::string& name, bool glint) {
    Canvas c(32, 32);
    cairo_t* cr = c.cr();
    // The radius is half the picture's side, so the glow fades to nothing just at the edges and no
    // square border shows. It is pure white so that a tint can give it any colour.
    glow(cr, 16, 16, 16, {1, 1, 1}, 1.0);
    if (glint) {
        // Four tips of radius 16 reach the middle of each side, while the inner radius of 2.5
        // pinches the shape into thin rays. The glow beneath stays visible between them.
        starPath(cr, 16, 16, 16, 2.5, 4, -90);
        setColor(cr, {1, 1, 1}, 0.9);
        cairo_fill(cr);
    }
    out.picture(c, name);
}

}  // namespace

// One line a group of related keys, as the effects are tuned.
// clang-format off
void addParticleJobs(std::vector<Job>& jobs) {
    // The effects below refer to these two pictures by file name only, so the jobs may run in any
    // order. Renaming a picture here means changing the texture in each effect that uses it.
    jobs.push_back({"particle pictures", [](PackWriter& out) {
                        particlePicture(out, "particle_star.png", true);
                        particlePicture(out, "particle_mote.png", false);
                    }});
    // A short golden burst where an object is found or a card is chosen.
    jobs.push_back({"completion particles", [](PackWriter& out) {
                        // Emission lasts 0.15 seconds and a particle lives 0.7 give or take 0.25,
                        // so the burst is over after about 1.1 seconds. An angle variance of 180
                        // on either side covers the full circle, and speeds run from 140 to 300.
                        // Gravity and the negative radial acceleration then bend and slow the
                        // spray. The final alpha of 0, with no variance, makes particles fade out
                        // instead of vanishing abruptly.
                        Effect e{{{"duration", 0.15},
                                  {"particleLifespan", 0.7}, {"particleLifespanVariance", 0.25},
                                  {"angle", 90}, {"angleVariance", 180},
                                  {"speed", 220}, {"speedVariance", 80},
                                  {"gravityx", 0}, {"gravityy", -260},
                                  {"radialAcceleration", -60}, {"radialAccelVariance", 0},
                                  {"tangentialAcceleration", 0}, {"tangentialAccelVariance", 0},
                                  {"startParticleSize", 30}, {"startParticleSizeVariance", 10},
                                  {"finishParticleSize", 6}, {"finishParticleSizeVariance", 2},
                                  {"startColorRed", 1}, {"startColorGreen", 0.85}, {"startColorBlue", 0.35}, {"startColorAlpha", 1},
                                  {"startColorVarianceRed", 0}, {"startColorVarianceGreen", 0.1}, {"startColorVarianceBlue", 0.2}, {"startColorVarianceAlpha", 0},
                                  {"finishColorRed", 1}, {"finishColorGreen", 0.5}, {"finishColorBlue", 0.1}, {"finishColorAlpha", 0},
                                  {"finishColorVarianceRed", 0}, {"finishColorVarianceGreen", 0}, {"finishColorVarianceBlue", 0}, {"finishColorVarianceAlpha", 0},
                                  {"rotationStart", 0}, {"rotationStartVariance", 180}, {"rotationEnd", 360}, {"rotationEndVariance", 180},
                                  {"sourcePositionVariancex", 12}, {"sourcePositionVariancey", 12},
                                  {"maxRadius", 0}, {"maxRadiusVariance", 0}, {"minRadius", 0}, {"minRadiusVariance", 0},
                                  {"rotatePerSecond", 0}, {"rotatePerSecondVariance", 0}},
                                 {{"maxParticles", 80}, {"emitterType", 0}, {"blendFuncSource", 770}, {"blendFuncDestination", 1}},
                                 "particle_star.png"};
                        // The kind given here goes unchanged into the manifest's second column,
                        // and must not be "picture", which would make the manifest print a size.
                        out.bytes("Tool_Completion_Particle.plist", "particles", propertyList(e));
                    }});
    // A sparkle circling an object for a few seconds.
    jobs.push_back({"hint particles", [](PackWriter& out) {
                        // The only effect with emitterType 1 and non-zero radii. Speed, gravity
                        // and accelerations are all zero, leaving the motion to the radius and the
                        // rotation: a particle starts about 46 from the centre, give or take 8,
                        // and heads for 10. At 180 degrees a second and a life of about one second
                        // it makes roughly half a turn. The last ones fade up to 1.3 seconds after
                        // the 4 seconds of emission.
                        Effect e{{{"duration", 4.0},
                                  {"particleLifespan", 1.0}, {"particleLifespanVariance", 0.3},
                                  {"angle", 90}, {"angleVariance", 180},
                                  {"speed", 0}, {"speedVariance", 0},
                                  {"gravityx", 0}, {"gravityy", 0},
                                  {"radialAcceleration", 0}, {"radialAccelVariance", 0},
                                  {"tangentialAcceleration", 0}, {"tangentialAccelVariance", 0},
                                  {"startParticleSize", 26}, {"startParticleSizeVariance", 8},
                                  {"finishParticleSize", 4}, {"finishParticleSizeVariance", 2},
                                  {"startColorRed", 1}, {"startColorGreen", 1}, {"startColorBlue", 0.7}, {"startColorAlpha", 1},
                                  {"startColorVarianceRed", 0}, {"startColorVarianceGreen", 0}, {"startColorVarianceBlue", 0.3}, {"startColorVarianceAlpha", 0},
                                  {"finishColorRed", 0.6}, {"finishColorGreen", 0.9}, {"finishColorBlue", 1}, {"finishColorAlpha", 0},
                                  {"finishColorVarianceRed", 0}, {"finishColorVarianceGreen", 0}, {"finishColorVarianceBlue", 0}, {"finishColorVarianceAlpha", 0},
                                  {"rotationStart", 0}, {"rotationStartVariance", 45}, {"rotationEnd", 90}, {"rotationEndVariance", 45},
                                  {"sourcePositionVariancex", 0}, {"sourcePositionVariancey", 0},
                                  {"maxRadius", 46}, {"maxRadiusVariance", 8}, {"minRadius", 10}, {"minRadiusVariance", 0},
                                  {"rotatePerSecond", 180}, {"rotatePerSecondVariance", 30}},
                                 {{"maxParticles", 60}, {"emitterType", 1}, {"blendFuncSource", 770}, {"blendFuncDestination", 1}},
                                 "particle_star.png"};
                        out.bytes("Hintpart.plist", "particles", propertyList(e));
                    }});
    // Slow motes drifting up over the whole screen, for ever.
    jobs.push_back({"background particles", [](PackWriter& out) {
                        // The position variances are half of 1024 and 768, so motes start anywhere
                        // over a full-size background when the emitter sits at its centre. The
                        // angle stays within 60 to 120 degrees, which keeps the drift upwards.
                        // Start alpha lies between 0.3 and 0.6, so the motes remain faint; they
                        // grow from about 14 to 22 while fading to nothing over 6 to 12 seconds.
                        Effect e{{{"duration", -1},
                                  {"particleLifespan", 9}, {"particleLifespanVariance", 3},
                                  {"angle", 90}, {"angleVariance", 30},
                                  {"speed", 18}, {"speedVariance", 8},
                                  {"gravityx", 3}, {"gravityy", 2},
                                  {"radialAcceleration", 0}, {"radialAccelVariance", 0},
                                  {"tangentialAcceleration", 0}, {"tangentialAccelVariance", 2},
                                  {"startParticleSize", 14}, {"startParticleSizeVariance", 8},
                                  {"finishParticleSize", 22}, {"finishParticleSizeVariance", 8},
                                  {"startColorRed", 1}, {"startColorGreen", 0.9}, {"startColorBlue", 0.7}, {"startColorAlpha", 0.45},
                                  {"startColorVarianceRed", 0}, {"startColorVarianceGreen", 0.1}, {"startColorVarianceBlue", 0.2}, {"startColorVarianceAlpha", 0.15},
                                  {"finishColorRed", 1}, {"finishColorGreen", 0.85}, {"finishColorBlue", 0.6}, {"finishColorAlpha", 0},
                                  {"finishColorVarianceRed", 0}, {"finishColorVarianceGreen", 0}, {"finishColorVarianceBlue", 0}, {"finishColorVarianceAlpha", 0},
                                  {"rotationStart", 0}, {"rotationStartVariance", 0}, {"rotationEnd", 0}, {"rotationEndVariance", 0},
                                  {"sourcePositionVariancex", 512}, {"sourcePositionVariancey", 384},
                                  {"maxRadius", 0}, {"maxRadiusVariance", 0}, {"minRadius", 0}, {"minRadiusVariance", 0},
                                  {"rotatePerSecond", 0}, {"rotatePerSecondVariance", 0}},
                                 {{"maxParticles", 50}, {"emitterType", 0}, {"blendFuncSource", 770}, {"blendFuncDestination", 1}},
                                 "particle_mote.png"};
                        // Of the three effects this one alone uses the plain dot, whose soft edge
                        // suits particles that grow as they fade.
                        out.bytes("BackgroundParticle.plist", "particles", propertyList(e));
                    }});
}
// clang-format on

}  // namespace assetgen
