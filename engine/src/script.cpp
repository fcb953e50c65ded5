// Parsing scripts: the whole text is checked before anything runs, and the first bad line is named.
#include "engine/script.h"

#include <charconv>
#include <cmath>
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

// A wait longer than this is surely a typo, and would not fit a frame count.
constexpr double kLongestWait = 1.0e9;
constexpr int kBackKey = 6;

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

std::string quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

bool parseDouble(std::string_view text, double& out, std::string& why) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(out)) {
        why = quoted(text) + " is not a number";
        return false;
    }
    return true;
}

bool parseWhole(std::string_view text, long& out, std::string& why) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec == std::errc::result_out_of_range) {
        why = quoted(text) + " is too large";
        return false;
    }
    if (ec != std::errc() || end != text.data() + text.size()) {
        why = quoted(text) + " is not a whole number";
        return false;
    }
    if (out < 0) {
        why = quoted(text) + " must not be negative";
        return false;
    }
    return true;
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
        case Shape::None:
            return expect(0, 0);
        case Shape::Seconds:
            if (!expect(1, 1) || !parseDouble(args[0], cmd.seconds, why)) return false;
            if (cmd.seconds < 0) {
                why = "seconds must not be negative";
                return false;
            }
            if (cmd.seconds > kLongestWait) {
                why = quoted(args[0]) + " seconds is too long";
                return false;
            }
            return true;
        case Shape::Count:
            return expect(1, 1) && parseWhole(args[0], cmd.frames, why);
        case Shape::Point: {
            double x = 0, y = 0;
            if (!expect(2, 2) || !parseDouble(args[0], x, why) || !parseDouble(args[1], y, why)) return false;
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
            long code = 0;
            if (!parseWhole(args[0], code, why)) return false;
            if (code > 0x7fffffffL) {
                why = quoted(args[0]) + " is too large";
                return false;
            }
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
            return true;
    }
    return false;
}

}  // namespace

std::optional<std::vector<ScriptCommand>> parseScript(
    std::istream& in, ScriptError& error,
    const std::function<bool(const std::string& name, const std::string& arg)>& knowsHost) {
    std::vector<ScriptCommand> commands;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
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
