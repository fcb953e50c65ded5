// Parsing scripts: the whole text is checked before anything runs, and the first bad line is named.
#include "engine/script.h"

#include "engine/number_text.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace engine {
namespace {

using Kind = ScriptCommand::Kind;

// The arguments a command takes.
enum class Shape { None, Seconds, Count, FrameLength, Point, Key, Host, File, PointAndAmount, TwoPoints };

struct CommandForm {
    std::string_view name;
    Kind kind;
    Shape shape;
    std::string_view usage;
};

constexpr CommandForm kCommands[] = {
    {"wait", Kind::Wait, Shape::Seconds, "wait S"},
    {"frames", Kind::Frames, Shape::Count, "frames N"},
    {"dt", Kind::FrameLength, Shape::FrameLength, "dt S"},
    {"tap", Kind::Tap, Shape::Point, "tap X Y"},
    {"down", Kind::Down, Shape::Point, "down X Y"},
    {"move", Kind::Move, Shape::Point, "move X Y"},
    {"up", Kind::Up, Shape::Point, "up X Y"},
    {"cancel", Kind::Cancel, Shape::Point, "cancel X Y"},
    {"key", Kind::Key, Shape::Key, "key back | key N"},
    {"background", Kind::Background, Shape::None, "background"},
    {"foreground", Kind::Foreground, Shape::None, "foreground"},
    {"host", Kind::Host, Shape::Host, "host NAME [ARG]"},
    {"dump", Kind::Dump, Shape::None, "dump"},
    {"screenshot", Kind::Screenshot, Shape::File, "screenshot FILE"},
    {"pinch", Kind::Pinch, Shape::PointAndAmount, "pinch X Y SCALE"},
    {"wheel", Kind::Wheel, Shape::PointAndAmount, "wheel X Y STEPS"},
    {"pan", Kind::Pan, Shape::TwoPoints, "pan X1 Y1 X2 Y2"},
};

constexpr int kBackKey = 6;
constexpr double kFramesPerSecond = 60;

// The longest run a script may ask for, in frames or in seconds alike: six hours of virtual time.
// Hours of play are plenty for any scenario or soak, and a typo such as `frames 2147483647` (a year
// of virtual time) is refused instead of running for days.
constexpr double kLongestRunFrames = 6 * 3600 * kFramesPerSecond;
constexpr NumberLimits kSeconds{0, kLongestRunFrames / kFramesPerSecond};
constexpr NumberLimits kFrames{0, kLongestRunFrames, true};
// A frame may be as long as the longest wait; the shortest is a microsecond, the finest step a frame
// trace shows, so that a frame's length is never zero and a wait always ends.
constexpr NumberLimits kFrameLength{1e-6, kSeconds.high};
// Touches may land off the screen, but not so far that a float or a view conversion loses them.
constexpr NumberLimits kCoordinate{-100000, 100000};
constexpr NumberLimits kKeyCode{0, 2147483647, true};
// How far two fingers may spread or close in one pinch, and how many wheel steps one command turns.
constexpr NumberLimits kPinchScale{0.05, 20};
constexpr NumberLimits kWheelSteps{-100, 100, true};  // a wheel turns by whole notches

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    for (;;) {
        s = trim(s);
        if (s.empty()) return out;
        std::size_t end = 0;
        while (end < s.size() && !isSpace(s[end])) ++end;
        out.push_back(s.substr(0, end));
        s.remove_prefix(end);
    }
}

std::string quoted(std::string_view s) { return quoteForMessage(s); }

bool number(std::string_view text, const NumberLimits& limits, double& out, std::string& why) {
    const std::optional<double> value = readNumber(text, limits, &why);
    if (value) out = *value;
    return value.has_value();
}

// Reads the point args[at], args[at + 1].
bool point(const std::vector<std::string_view>& args, std::size_t at, float& x, float& y, std::string& why) {
    double px = 0, py = 0;
    if (!number(args[at], kCoordinate, px, why) || !number(args[at + 1], kCoordinate, py, why)) return false;
    x = static_cast<float>(px);
    y = static_cast<float>(py);
    return true;
}

// The frames of the script from the current line on. A script that sets no length keeps exactly 60
// frames a second, so a wait is as many frames as it always was.
struct FrameLength {
    float seconds = kScriptFrameSeconds;
    double perSecond = kFramesPerSecond;
};

// A wait of `seconds` in whole frames of `frame`; false with `why` past the run limit.
bool framesOfWait(std::string_view text, double seconds, const FrameLength& frame, long& out, std::string& why) {
    const double frames = std::round(seconds * frame.perSecond);
    if (frames > kLongestRunFrames) {
        char length[32];
        std::snprintf(length, sizeof length, "%g", static_cast<double>(frame.seconds));
        why = quoted(text) + " is more than " + std::to_string(static_cast<long>(kLongestRunFrames)) + " frames of " +
              length + " s";
        return false;
    }
    out = static_cast<long>(frames);
    return true;
}

// Fills `cmd` from the words after the command's name; false with `why` when they do not fit.
bool parseArguments(const CommandForm& form, std::string_view rest, ScriptCommand& cmd, std::string& why,
                    FrameLength& frame, const std::function<bool(const std::string&, const std::string&)>& knowsHost) {
    const std::vector<std::string_view> args = words(rest);
    const auto expect = [&](std::size_t least, std::size_t most) {
        if (args.size() >= least && args.size() <= most) return true;
        why = "usage: " + std::string(form.usage);
        return false;
    };
    switch (form.shape) {
        case Shape::None: return expect(0, 0);
        case Shape::Seconds:
            cmd.frameSeconds = frame.seconds;
            return expect(1, 1) && number(args[0], kSeconds, cmd.seconds, why) &&
                   framesOfWait(args[0], cmd.seconds, frame, cmd.frames, why);
        case Shape::Count: {
            double frames = 0;
            if (!expect(1, 1) || !number(args[0], kFrames, frames, why)) return false;
            cmd.frames = static_cast<long>(frames);
            cmd.frameSeconds = frame.seconds;
            return true;
        }
        case Shape::FrameLength:
            if (!expect(1, 1) || !number(args[0], kFrameLength, cmd.seconds, why)) return false;
            frame = {static_cast<float>(cmd.seconds), 1.0 / cmd.seconds};
            return true;
        case Shape::Point: return expect(2, 2) && point(args, 0, cmd.x, cmd.y, why);
        case Shape::PointAndAmount:
            return expect(3, 3) && point(args, 0, cmd.x, cmd.y, why) &&
                   number(args[2], form.kind == Kind::Pinch ? kPinchScale : kWheelSteps, cmd.amount, why);
        case Shape::TwoPoints:
            return expect(4, 4) && point(args, 0, cmd.x, cmd.y, why) && point(args, 2, cmd.x2, cmd.y2, why);
        case Shape::Key: {
            if (!expect(1, 1)) return false;
            if (args[0] == "back") {
                cmd.key = kBackKey;
                return true;
            }
            double code = 0;
            if (!number(args[0], kKeyCode, code, why)) return false;
            cmd.key = static_cast<int>(code);
            return true;
        }
        case Shape::Host:
            if (!expect(1, 2)) return false;
            cmd.name = std::string(args[0]);
            if (args.size() == 2) cmd.arg = std::string(args[1]);
            if (knowsHost && !knowsHost(cmd.name, cmd.arg)) {
                why = cmd.arg.empty() ? "unknown host callback " + quoted(cmd.name)
                                      : "unknown host callback or argument " + quoted(cmd.name + " " + cmd.arg);
                return false;
            }
            return true;
        case Shape::File:
            // The rest of the line, so a file name may hold spaces.
            cmd.name = std::string(trim(rest));
            if (cmd.name.empty()) {
                why = "usage: " + std::string(form.usage);
                return false;
            }
            if (cmd.name.find('\0') != std::string::npos) {
                why = "the file name " + quoted(cmd.name) + " holds a NUL byte";
                return false;
            }
            return true;
    }
    return false;
}

// No command needs more; a longer line is a wrong file, not a script.
constexpr std::size_t kLongestLine = 4096;

}  // namespace

std::optional<std::vector<ScriptCommand>> parseScript(
    std::istream& in, ScriptError* why,
    const std::function<bool(const std::string& name, const std::string& arg)>& knowsHost) {
    const auto fail = [why](int line, std::string reason) {
        if (why) *why = {line, std::move(reason)};
        return std::nullopt;
    };
    std::vector<ScriptCommand> commands;
    FrameLength frame;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();  // a line end of CR LF is one line end
        if (text.size() > kLongestLine)
            return fail(number, "the line is longer than " + std::to_string(kLongestLine) + " characters");
        std::string_view line = text;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = trim(line);
        if (line.empty()) continue;

        std::size_t nameEnd = 0;
        while (nameEnd < line.size() && !isSpace(line[nameEnd])) ++nameEnd;
        const std::string_view name = line.substr(0, nameEnd);
        const CommandForm* form = nullptr;
        for (const CommandForm& s : kCommands)
            if (s.name == name) form = &s;
        if (!form) {
            return fail(number, "unknown command " + quoted(name));
        }
        ScriptCommand cmd;
        cmd.kind = form->kind;
        cmd.line = number;
        std::string reason;
        if (!parseArguments(*form, line.substr(nameEnd), cmd, reason, frame, knowsHost))
            return fail(number, std::move(reason));
        commands.push_back(std::move(cmd));
    }
    if (in.bad()) {
        return fail(number + 1, "the script cannot be read");
    }
    return commands;
}

}  // namespace engine
