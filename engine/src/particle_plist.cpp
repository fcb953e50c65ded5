// Reading particle-designer property lists: an XML <plist> holding one <dict> of <key> followed by
// <real>, <integer>, <string>, <true/> or <false/>.
#include <pugixml.hpp>

#include <cmath>
#include <string_view>

#include "engine/number_text.h"
#include "engine/particles.h"

namespace engine {
namespace {

// The pool is allocated up front, so an absurd count in a file must not become an absurd allocation.
constexpr int kMaxParticlesLimit = 100000;

// A null `why` drops the reason, so each failing exit of the parser can report without testing the
// pointer itself.
void setWhy(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

using FloatField = float ParticleConfig::*;
using ColorField = Color4 ParticleConfig::*;

// Pairs a key's spelling in the file with a pointer to the member it fills, so that one lookup and
// one assignment in parseParticleConfig serve each plain float setting.
struct FloatKey {
    const char* key;
    FloatField field;
};

// Keys are matched whole and with their case. A key that is neither here nor handled by name or by
// colorChannel is skipped without a message, so a misspelt row shows up only as a setting that
// keeps its default.
constexpr FloatKey kFloatKeys[] = {
    {"duration", &ParticleConfig::duration},
    {"particleLifespan", &ParticleConfig::particleLifespan},
    {"particleLifespanVariance", &ParticleConfig::particleLifespanVariance},
    {"angle", &ParticleConfig::angle},
    {"angleVariance", &ParticleConfig::angleVariance},
    {"speed", &ParticleConfig::speed},
    {"speedVariance", &ParticleConfig::speedVariance},
    {"gravityx", &ParticleConfig::gravityx},
    {"gravityy", &ParticleConfig::gravityy},
    {"radialAcceleration", &ParticleConfig::radialAcceleration},
    {"radialAccelVariance", &ParticleConfig::radialAccelVariance},
    {"tangentialAcceleration", &ParticleConfig::tangentialAcceleration},
    {"tangentialAccelVariance", &ParticleConfig::tangentialAccelVariance},
    {"startParticleSize", &ParticleConfig::startParticleSize},
    {"startParticleSizeVariance", &ParticleConfig::startParticleSizeVariance},
    {"finishParticleSize", &ParticleConfig::finishParticleSize},
    {"finishParticleSizeVariance", &ParticleConfig::finishParticleSizeVariance},
    {"rotationStart", &ParticleConfig::rotationStart},
    {"rotationStartVariance", &ParticleConfig::rotationStartVariance},
    {"rotationEnd", &ParticleConfig::rotationEnd},
    {"rotationEndVariance", &ParticleConfig::rotationEndVariance},
    {"sourcePositionVariancex", &ParticleConfig::sourcePositionVariancex},
    {"sourcePositionVariancey", &ParticleConfig::sourcePositionVariancey},
    {"maxRadius", &ParticleConfig::maxRadius},
    {"maxRadiusVariance", &ParticleConfig::maxRadiusVariance},
    {"minRadius", &ParticleConfig::minRadius},
    {"minRadiusVariance", &ParticleConfig::minRadiusVariance},
    {"rotatePerSecond", &ParticleConfig::rotatePerSecond},
    {"rotatePerSecondVariance", &ParticleConfig::rotatePerSecondVariance},
};

// The colour channel a key names, or null. Designer files spell variances "startColorVarianceRed";
// "startColorRedVariance" is accepted too.
float* colorChannel(ParticleConfig& config, std::string_view key) {
    // One colour setting: the start of its keys, and the two Color4 members that its plain and its
    // variance channels go to.
    struct ColorKey {
        std::string_view prefix;
        ColorField value, variance;
    };
    static constexpr ColorKey kColors[] = {
        {"startColor", &ParticleConfig::startColor, &ParticleConfig::startColorVariance},
        {"finishColor", &ParticleConfig::finishColor, &ParticleConfig::finishColorVariance},
    };
    // The order must match the `channels` array below, because the same index picks the name here
    // and the member there.
    static constexpr std::string_view kChannels[] = {"Red", "Green", "Blue", "Alpha"};
    static constexpr std::string_view kVariance = "Variance";
    for (const ColorKey& color : kColors) {
        if (!key.starts_with(color.prefix)) continue;
        const std::string_view rest = key.substr(color.prefix.size());
        for (int c = 0; c < 4; ++c) {
            // For "startColorVarianceRed" the rest is "VarianceRed". It is not "Red" itself, but
            // "Red" remains once "Variance" is cut off, so c = 0 selects startColorVariance and
            // the result points at its r.
            ColorField field = nullptr;
            const std::string_view ch = kChannels[c];
            if (rest == ch)
                field = color.value;
            else if ((rest.starts_with(kVariance) && rest.substr(kVariance.size()) == ch) ||
                     (rest.starts_with(ch) && rest.substr(ch.size()) == kVariance))
                field = color.variance;
            if (!field) continue;
            // The pointer returned leads into the caller's config, so it is good only while that
            // object stays where it is.
            Color4& target = config.*field;
            float* channels[] = {&target.r, &target.g, &target.b, &target.a};
            return channels[c];
        }
    }
    // Also reached by a key with a known prefix and an unknown ending, such as "startColorHue";
    // the parser then treats it as a key it does not use.
    return nullptr;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// An element's text, with the spaces around the number that these files may have.
bool parseNumber(std::string_view text, double& out) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // Text that was nothing but spaces is empty by now. On failure `out` keeps its former value.
    const std::optional<double> value = parseDecimal(text);
    if (value) out = *value;
    return value.has_value();
}

// The number an element holds (<real>, <integer>, <true/>, <false/>); false when it holds none.
bool numberOf(const pugi::xml_node& element, double& out) {
    const std::string_view tag = element.name();
    // Booleans count as numbers for whichever setting they are given to: <true/> under emitterType
    // reads as 1 and selects Radius.
    if (tag == "true" || tag == "false") {
        out = tag == "true" ? 1 : 0;
        return true;
    }
    // The tag decides, not the text: <string>12</string> is refused although it holds digits.
    if (tag != "real" && tag != "integer") return false;
    return parseNumber(element.child_value(), out);
}

// The bound lies just under the largest float, so the later cast cannot overflow. NaN fails the
// comparison and is refused along with the infinities.
bool fitsFloat(double v) { return std::fabs(v) <= 3.0e38; }
// Fractions pass and are cut off by the cast, so 2.7 is stored as 2. Beyond these bounds,
// converting a double to a 32-bit int would be undefined.
bool fitsInt(double v) { return v >= -2147483648.0 && v <= 2147483647.0; }

}  // namespace

// All or nothing: the first bad entry ends the parse with no configuration and a reason in `why`.
// Settings the file leaves out keep the defaults of ParticleConfig, and a key that occurs twice
// takes its last value.
std::optional<ParticleConfig> parseParticleConfig(const std::string& plistText, std::string* why) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(plistText.data(), plistText.size());
    if (!parsed) {
        setWhy(why, std::string("not a property list: ") + parsed.description());
        return std::nullopt;
    }
    // A <dict> at the top level, without the <plist> around it, is accepted as well.
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) dict = doc.child("dict");
    if (!dict) {
        setWhy(why, "no <dict> in the property list");
        return std::nullopt;
    }

    ParticleConfig config;
    bool haveMax = false;
    // Only keys directly inside this <dict> are visited; those of a dictionary nested as some
    // key's value are never seen.
    for (pugi::xml_node keyNode = dict.child("key"); keyNode; keyNode = keyNode.next_sibling("key")) {
        const std::string key = keyNode.child_value();
        // With pugixml's default options, comments and the white space between elements are not
        // kept as nodes, so the next sibling is the value even in an indented file.
        const pugi::xml_node valueNode = keyNode.next_sibling();
        // Tested before the key is looked up, so a key without a value fails the file even if the
        // engine has no use for that key.
        if (!valueNode || std::string_view(valueNode.name()) == "key") {
            setWhy(why, "key " + key + " has no value");
            return std::nullopt;
        }
        if (key == "textureFileName" || key == "textureImageData") {
            if (std::string_view(valueNode.name()) != "string") {
                setWhy(why, key + " is not a string");
                return std::nullopt;
            }
            (key == "textureFileName" ? config.textureFileName : config.textureImageData) = valueNode.child_value();
            continue;
        }

        FloatField floatField = nullptr;
        for (const FloatKey& fk : kFloatKeys)
            if (key == fk.key) floatField = fk.field;
        // Colours are tried only when the table had no match, so at most one of the two pointers
        // is set.
        float* channel = floatField ? nullptr : colorChannel(config, key);
        // Each name here also needs its own branch below. The last branch there is a plain else,
        // so an integer key added only to this list would be written into blendFuncDestination.
        const bool isInt = key == "maxParticles" || key == "emitterType" || key == "blendFuncSource" ||
                           key == "blendFuncDestination";
        // This comes before the value is read, so an unused key may hold an array, a date or
        // whatever else without failing the file.
        if (!floatField && !channel && !isInt) continue;  // a key this engine does not use

        double number = 0;
        if (!numberOf(valueNode, number)) {
            setWhy(why, "key " + key + " is not a number");
            return std::nullopt;
        }
        // The range must be settled before the casts below, which are undefined for a value the
        // target type cannot hold.
        if (isInt ? !fitsInt(number) : !fitsFloat(number)) {
            setWhy(why, "key " + key + " is out of range");
            return std::nullopt;
        }
        if (floatField) {
            config.*floatField = static_cast<float>(number);
        } else if (channel) {
            *channel = static_cast<float>(number);
        } else if (key == "maxParticles") {
            config.maxParticles = static_cast<int>(number);
            haveMax = true;
        } else if (key == "emitterType") {
            const int type = static_cast<int>(number);
            if (type != 0 && type != 1) {
                setWhy(why, "emitterType must be 0 or 1");
                return std::nullopt;
            }
            config.emitterType = type == 0 ? EmitterType::Gravity : EmitterType::Radius;
        } else if (key == "blendFuncSource") {
            config.blendFuncSource = static_cast<int>(number);
        } else {
            config.blendFuncDestination = static_cast<int>(number);
        }
    }

    // The flag tells a file that says 0, which is accepted, from one that does not give the count
    // at all.
    if (!haveMax) {
        setWhy(why, "maxParticles is missing");
        return std::nullopt;
    }
    // Checked after the loop, so it judges the value that finally stands if the key was repeated.
    if (config.maxParticles < 0 || config.maxParticles > kMaxParticlesLimit) {
        setWhy(why, "maxParticles must be between 0 and " + std::to_string(kMaxParticlesLimit));
        return std::nullopt;
    }
    return config;
}

}  // namespace engine
