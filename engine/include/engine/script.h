#pragma once
// The script interpreter of scripted runs: one command a line, '#' starts a comment, coordinates in
// design points. Commands: wait S, frames N, dt S, tap X Y, down/move/up/cancel X Y, key back, key N,
// background, foreground, host NAME [ARG], dump, screenshot FILE; for a picture that zooms: pinch X Y
// SCALE, wheel X Y STEPS, pan X1 Y1 X2 Y2. Frames last 1/60 s until a `dt S` line gives the frames
// after it a length of S seconds, as a desktop's uneven frames would.
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Director;

// The frame length of a script that sets none.
inline constexpr float kScriptFrameSeconds = 1.0f / 60.0f;

struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        FrameLength,
        Tap,
        Down,
        Move,
        Up,
        Cancel,
        Key,
        Background,
        Foreground,
        Host,
        Dump,
        Screenshot,
        Pinch,
        Wheel,
        Pan
    };
    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0;  // wait: as written; dt: the new frame length
    long frames = 0;     // frames; wait: its seconds in whole frames of the length in force
    // wait, frames: the length of each of their frames
    float frameSeconds = kScriptFrameSeconds;
    float x = 0, y = 0;
    float x2 = 0, y2 = 0;  // pan: where the drag ends
    double amount = 0;     // pinch: the scale the fingers spread by; wheel: steps
    int key = 0;
    std::string name;  // host callback name or screenshot file
    std::string arg;   // host callback argument, may be empty
};

// Like every fallible call of the engine, parseScript and runScript say what failed through their
// last out-pointer (here with the line), which may be null.
struct ScriptError {
    int line = 0;
    std::string why;
    bool atRunTime = false;  // a good command that failed as it ran (a screenshot on a full disk)
};

// Parses the whole script before anything runs; an error names the first bad line. `knowsHost`
// tells whether a host callback name and argument are valid (unset: any).
std::optional<std::vector<ScriptCommand>> parseScript(
    std::istream& in, ScriptError* why,
    const std::function<bool(const std::string& name, const std::string& arg)>& knowsHost = {});

// What the interpreter cannot do on its own: the game's side of things.
struct ScriptHooks {
    std::function<void()> background;  // the app's background hook (and stop the animation)
    std::function<void()> foreground;
    // A host callback by name, called from a thread of its own as a host would.
    std::function<bool(const std::string& name, const std::string& arg)> host;
    std::function<std::string()> dump;  // the whole "scene ..." line's JSON
    std::function<bool(const std::string& file, std::string* why)> screenshot;
    std::function<void(const std::string& line)> print;  // default: stdout
};

// Runs commands on the director, each wait and frames in frames of its own length (exactly 1/60 s
// unless a dt line said otherwise). Touch points are converted from design points to view pixels of
// the current view size. Returns false, with `why` when given, on a failed command.
bool runScript(Director& director, const std::vector<ScriptCommand>& commands, const ScriptHooks& hooks,
               ScriptError* why);

}  // namespace engine
