/*
 * Turns the command line into an Options value. parseOptions walks the arguments once, sets the
 * flags that stand alone through a table of member pointers, and passes each name with its value
 * to applyOption, which checks the value with the small parsers above it. The first error ends the
 * walk with a message, and a value option given twice keeps the later value.
 */
#include "runner/options.h"

#include <optional>
#include <string_view>

#include "engine/number_text.h"
#include "runner/emulated_host.h"

namespace veldmoor::runner {

namespace {

// Splits "a,b,c" into its parts; empty parts are kept so that callers can reject them.
std::vector<std::string> splitList(std::string_view text) {
    // There is one part more than there are commas: "host,audio" is cut at index 4 and goes on
    // from 5, "a," ends with an empty part, and an empty text gives one empty part.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        parts.emplace_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

// The whole text as a decimal number within [low, high].
bool parseInteger(const std::string& text, long long low, long long high, long long& out) {
    // The bounds pass through double; the largest one used here is 16384, far below 2^53, so they
    // stay exact.
    const std::optional<double> value = engine::readNumber(text,
                                                           {static_cast<double>(low), static_cast<double>(high), true},
                                                           nullptr);
    if (!value) return false;
    out = static_cast<long long>(*value);
    return true;
}

bool parseUnsigned(const std::string& text, std::uint64_t& out) {
    const std::optional<std::uint64_t> value = engine::parseUnsigned(text);
    if (value) out = *value;
    return value.has_value();
}

bool parseWindow(const std::string& text, int& width, int& height) {
    // The first x divides the text: "1024x768" splits at index 4 into 1024 and 768. Any further x
    // stays in the height part for the number parser to judge.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long long w = 0, h = 0;
    constexpr long long kLargest = 16384;
    if (!parseInteger(text.substr(0, x), 1, kLargest, w) || !parseInteger(text.substr(x + 1), 1, kLargest, h))
        return false;
    // Written only once both halves fit, so a bad height does not leave a new width behind.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool parseTraceCategory(const std::string& name, engine::TraceCategory& out) {
    using engine::TraceCategory;
    // A new category has to be added to this list, and to the error text in applyOption, before
    // --trace can accept it.
    for (TraceCategory c : {TraceCategory::Host, TraceCategory::Audio, TraceCategory::Store, TraceCategory::Scene,
                            TraceCategory::Frames}) {
        if (name == engine::Trace::name(c)) {
            out = c;
            return true;
        }
    }
    return false;
}

// The options that stand alone, and what each turns on (--help and --version are answered before
// the rest of the command line is read, so they set nothing here).
struct Flag {
    const char* name;
    // Null marks a name that is known but sets nothing, so it must be tested before use.
    bool Options::*turnsOn;
};
constexpr Flag kFlags[] = {
    {"--headless", &Options::headless}, {"--relaxed", &Options::relaxed}, {"--large-text", &Options::largeText},
    {"--stats", &Options::stats},       {"--version", nullptr},           {"--help", nullptr}};

const Flag* flagNamed(const std::string& name) {
    for (const Flag& flag : kFlags)
        if (name == flag.name) return &flag;
    return nullptr;
}

// "--stats" for "--stats=1".
std::string flagGivenAValue(const std::string& argument) {
    // rfind from position 0 is a starts-with test. The "=" is part of the prefix, so "--statsx=1"
    // is not taken for --stats.
    for (const Flag& flag : kFlags)
        if (argument.rfind(std::string(flag.name) + "=", 0) == 0) return flag.name;
    return {};
}

bool takesValue(const std::string& name) {
    // Keep this list in step with the branches of applyOption. A name left out here would be
    // refused when its value is a separate argument, yet still work as --name=value.
    for (const char* known :
         {"--script", "--assets", "--data", "--window", "--today", "--seed", "--host", "--ad-flag", "--trace", "--fit"})
        if (name == known) return true;
    return false;
}

// One option and its value; false with `error` when the value does not fit.
bool applyOption(const std::string& name, const std::string& value, Options& out, std::string& error) {
    // Returns false each time, so a branch can set the message and leave in one statement.
    const auto bad = [&](const char* expected) {
        error = "bad value " + engine::quoteForMessage(value) + " for " + name + ": expected " + expected;
        return false;
    };
    if (name == "--script") {
        if (value.empty()) return bad("a file name or -");
        out.script = value;
    } else if (name == "--assets") {
        if (value.empty()) return bad("a folder");
        out.assets = value;
    } else if (name == "--data") {
        if (value.empty()) return bad("a folder");
        out.data = value;
    } else if (name == "--window") {
        if (!parseWindow(value, out.windowWidth, out.windowHeight)) return bad("WIDTHxHEIGHT, e.g. 1024x768");
        out.windowGiven = true;
    } else if (name == "--fit") {
        if (value != "stretch" && value != "letterbox") return bad("stretch or letterbox");
        out.fit = value;
    } else if (name == "--today") {
        long long day = 0;
        // Both ends are allowed, which makes 366 possible days.
        if (!parseInteger(value, 0, 365, day)) return bad("a day of the year from 0 to 365");
        out.today = static_cast<int>(day);
    } else if (name == "--seed") {
        if (!parseUnsigned(value, out.seed)) return bad("a non-negative whole number");
    } else if (name == "--host") {
        if (value == "all") {
            // No set means that all methods exist, while the empty set below means that none do;
            // the two must not be mixed up.
            out.hostMethods.reset();
        } else if (value == "none") {
            out.hostMethods = std::set<std::string>{};
        } else {
            // all and none stand alone: in a list they contradict it, or each other.
            std::set<std::string> methods;
            for (const std::string& method : splitList(value)) {
                if (!EmulatedHost::knowsMethod(method))
                    return bad("all, none or a comma list of OnShowAd, GetAdFlag, OnExitGame");
                methods.insert(method);
            }
            out.hostMethods = std::move(methods);
        }
    } else if (name == "--ad-flag") {
        if (value == "yes")
            out.adFlag = true;
        else if (value == "no")
            out.adFlag = false;
        else
            return bad("yes or no");
    } else if (name == "--trace") {
        // Gathered aside, so a second --trace replaces the first list instead of adding to it.
        std::vector<engine::TraceCategory> traces;
        for (const std::string& category : splitList(value)) {
            engine::TraceCategory c{};
            if (!parseTraceCategory(category, c)) return bad("a comma list of host, audio, store, scene, frames");
            traces.push_back(c);
        }
        out.traces = std::move(traces);
    } else {
        // Only the --name=value form gets here with an unknown name; parseOptions turns the other
        // form away through takesValue.
        error = "unknown option " + engine::quoteForMessage(name);
        return false;
    }
    return true;
}

}  // namespace

bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    // Everything is collected here and moved to out at the end, so a failed parse leaves the
    // caller's options as they were.
    Options parsed;
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        if (const Flag* flag = flagNamed(name); flag != nullptr && flag->turnsOn != nullptr) {
            parsed.*(flag->turnsOn) = true;
            continue;
        }
        // Has to come before the split at "=", or "--stats=1" would reach applyOption and be
        // called an unknown option.
        if (const std::string flag = flagGivenAValue(name); !flag.empty()) {
            error = flag + " takes no value";
            return false;
        }
        if (name.rfind("--", 0) != 0) {
            error = "unexpected argument " + engine::quoteForMessage(name);
            return false;
        }
        std::string value;
        if (const std::size_t eq = name.find('='); eq != std::string::npos) {
            // The value is copied before resize cuts it off the name. Only the first "=" divides,
            // so "--data=/a=b" gives the value "/a=b".
            value = name.substr(eq + 1);
            name.resize(eq);
        } else if (!takesValue(name)) {
            error = "unknown option " + engine::quoteForMessage(name);
            return false;
        } else if (i + 1 < argc) {
            // The next argument is taken whatever it looks like, which lets "--script -" name
            // standard input; moving i on keeps the loop from reading it as an option.
            value = argv[++i];
        } else {
            error = "missing value for " + engine::quoteForMessage(name);
            return false;
        }
        if (!applyOption(name, value, parsed, error)) return false;
    }
    out = std::move(parsed);
    return true;
}

}  // namespace veldmoor::runner
