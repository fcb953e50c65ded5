// Parsing scripts: the whole text is checked before anything runs, and the first bad line is named.
#include "engine/script.h"

#include "engine/number_text.h"

#include <string_view>

namespace engine {
namespace {

using Kind = ScriptCommand::Kind;

// The arguments a command takes.
enum class Shape { None, Seconds, Count, Point, Key, Host, File };

struct CommandForm {
    std::string_view name;
    Kind kind;
    Shape shape;
    std::string_view usage;
};

constexpr CommandForm kCommands[] = {
    {"wait", Kind::Wait, Shape::Seconds, "wait S"},
    {"frames", Kind::Frames, Shape::Count, "frames N"},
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
};

constexpr int kBackKey = 6;
constexpr double kFramesPerSecond = 60;

// The longest run a script may ask for, in frames or in seconds alike: six hours of virtual time.
// Hours of play are plenty for any scenario or soak, and a typo such as `frames 2147483647` (a year
// of virtual time) is refused instead of running for days.
constexpr double kLongestRunFrames = 6 * 3600 * kFramesPerSecond;
constexpr NumberLimits kSeconds{0, kLongestRunFrames / kFramesPerSecond};
constexpr NumberLimits kFrames{0, kLongestRunFrames, true};
// Touches may land off the screen, but not so far that a float or a view conversion loses them.
constexpr NumberLimits kCoordinate{-100000, 100000};
constexpr NumberLimits kKeyCode{0, 2147483647, true};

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

// Fills `cmd` from the words after the command's name; false with `why` when they do not fit.
bool parseArguments(const CommandForm& form, std::string_view rest, ScriptCommand& cmd, std::string& why,
                    const std::function<bool(const std::string&, const std::string&)>& knowsHost) {
    const std::vector<std::string_view> args = words(rest);
    const auto expect = [&](std::size_t least, std::size_t most) {
        if (args.size() >= least && args.size() <= most) return true;
        why = "usage: " + std::string(form.usage);
        return false;
    };
    switch (form.shape) {
        case Shape::None: return expect(0, 0);
        case Shape::Seconds: return expect(1, 1) && number(args[0], kSeconds, cmd.seconds, why);
        case Shape::Count: {
            double frames = 0;
            if (!expect(1, 1) || !number(args[0], kFrames, frames, why)) return false;
            cmd.frames = static_cast<long>(frames);
            return true;
        }
        case Shape::Point: {
            double x = 0, y = 0;
            if (!expect(2, 2) || !number(args[0], kCoordinate, x, why) || !number(args[1], kCoordinate, y, why))
                return false;
            cmd.x = static_cast<float>(x);
            cmd.y = static_cast<float>(y);
            return true;
        }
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
    std::istream& in, ScriptError& error,
    const std::function<bool(const std::string& name, const std::string& arg)>& knowsHost) {
    std::vector<ScriptCommand> commands;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (text.size() > kLongestLine) {
            error = {number, "the line is longer than " + std::to_string(kLongestLine) + " characters"};
            return std::nullopt;
        }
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
            error = {number, "unknown command " + quoted(name)};
            return std::nullopt;
        }
        ScriptCommand cmd;
        cmd.kind = form->kind;
        cmd.line = number;
        std::string why;
        if (!parseArguments(*form, line.substr(nameEnd), cmd, why, knowsHost)) {
            error = {number, why};
            return std::nullopt;
        }
        commands.push_back(std::move(cmd));
    }
    if (in.bad()) {
        error = {number + 1, "the script cannot be read"};
        return std::nullopt;
    }
    return commands;
}

}  // namespace engine
