// Running parsed scripts on the director: frames of the length the parser gave each wait and frames
// command (exactly 1/60 s by default), input at design points.
#include <cstdio>

#include "engine/director.h"
#include "engine/dump.h"
#include "engine/events.h"
#include "engine/number_text.h"
#include "engine/script.h"

namespace engine {
namespace {

// Replays a list of parsed commands against a director, in order and on the calling thread. Only
// the wait and frames commands step the director; input commands go straight to its handlers, so
// whatever stands between two waits happens between the same two frames. Positions are turned from
// design points into view points as each command runs. Hooks replace or supply what the director
// does not do itself, and the first command that fails ends the run with its line and a reason.
void printToStdout(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed after each line, so a reader on a pipe sees it at once and a later crash does not
    // lose it.
    std::fflush(stdout);
}

// A count of zero or less steps nothing. With 3 frames of 0.5 s the director gets three steps of
// 0.5, not one of 1.5.
void stepFrames(Director& director, const ScriptCommand& cmd) {
    for (long i = 0; i < cmd.frames; ++i) director.stepFrame(cmd.frameSeconds);
}

TouchPhase phaseOf(ScriptCommand::Kind kind) {
    switch (kind) {
        case ScriptCommand::Kind::Move: return TouchPhase::Moved;
        case ScriptCommand::Kind::Up: return TouchPhase::Ended;
        case ScriptCommand::Kind::Cancel: return TouchPhase::Cancelled;
        // Down lands here; the caller passes no kinds but the four touch ones.
        default: return TouchPhase::Began;
    }
}

// Two fingers (ids after the mouse's 0) land either side of (x, y), spread to `scale` times their
// distance in a few moves and lift, all between two frames as a tap is.
constexpr float kPinchHalfSpan = 50.0f;
constexpr int kPinchMoves = 4;

void pinch(Director& director, float x, float y, float scale) {
    const auto fingers = [&](TouchPhase phase, float half) {
        director.handleTouch(phase, 1, director.convertToView({x - half, y}), true);
        director.handleTouch(phase, 2, director.convertToView({x + half, y}), true);
    };
    fingers(TouchPhase::Began, kPinchHalfSpan);
    float half = kPinchHalfSpan;
    for (int i = 1; i <= kPinchMoves; ++i) {
        // Worked out from the starting span each time, so the steps are even and do not compound:
        // scale 2 gives 62.5, 75, 87.5 and 100. The last move reaches the full scale, and the
        // fingers lift there.
        half = kPinchHalfSpan * (1.0f + (scale - 1.0f) * static_cast<float>(i) / kPinchMoves);
        fingers(TouchPhase::Moved, half);
    }
    fingers(TouchPhase::Ended, half);
}

}  // namespace

// Returns true once every command has run, leaving `error` untouched. On failure the earlier
// commands keep their effect, and a finger put down by the script is not lifted.
bool runScript(Director& director, const std::vector<ScriptCommand>& commands, const ScriptHooks& hooks,
               ScriptError* error) {
    const auto print = [&](const std::string& line) { hooks.print ? hooks.print(line) : printToStdout(line); };
    const auto fail = [&](const ScriptCommand& cmd, std::string why) {
        // Callers may pass a null `error`; the result is still false.
        if (error) *error = {cmd.line, std::move(why)};
        return false;
    };
    using Kind = ScriptCommand::Kind;
    for (const ScriptCommand& cmd : commands) {
        switch (cmd.kind) {
            case Kind::Wait:
            case Kind::Frames: stepFrames(director, cmd); break;
            case Kind::FrameLength: break;  // the parser gave the waits and frames after it their length
            case Kind::Tap: {
                const ViewPoint at = director.convertToView({cmd.x, cmd.y});
                director.handleTouch(TouchPhase::Began, 0, at);
                director.handleTouch(TouchPhase::Ended, 0, at);
                break;
            }
            case Kind::Down:
            case Kind::Move:
            case Kind::Up:
            case Kind::Cancel:
                // One finger, id 0, as for a tap; frames pass between its phases only where the
                // script waits.
                director.handleTouch(phaseOf(cmd.kind), 0, director.convertToView({cmd.x, cmd.y}));
                break;
            case Kind::Pinch: pinch(director, cmd.x, cmd.y, static_cast<float>(cmd.amount)); break;
            case Kind::Wheel:
                director.handleWheel(director.convertToView({cmd.x, cmd.y}), static_cast<float>(cmd.amount));
                break;
            case Kind::Pan:
                director.handlePan(director.convertToView({cmd.x, cmd.y}), director.convertToView({cmd.x2, cmd.y2}));
                break;
            case Kind::Key:
                // Press and release come with no frame between them.
                director.handleKey(cmd.key, true);
                director.handleKey(cmd.key, false);
                break;
            case Kind::Background:
                if (hooks.background)
                    hooks.background();
                else
                    director.stopAnimation();
                break;
            case Kind::Foreground:
                if (hooks.foreground)
                    hooks.foreground();
                else
                    director.startAnimation();
                break;
            case Kind::Host:
                if (!hooks.host) return fail(cmd, "no host to call " + quoteForMessage(cmd.name));
                if (!hooks.host(cmd.name, cmd.arg))
                    return fail(cmd, "host callback " + quoteForMessage(cmd.name) + " failed");
                break;
            case Kind::Dump: print("scene " + (hooks.dump ? hooks.dump() : dumpScene(director, {}))); break;
            case Kind::Screenshot: {
                if (!hooks.screenshot) return fail(cmd, "screenshots are not available in this run");
                std::string why;
                if (!hooks.screenshot(cmd.name, &why)) {
                    fail(cmd, "cannot write the screenshot " + quoteForMessage(cmd.name) +
                                  (why.empty() ? std::string() : ": " + why));
                    // Set after `fail`, which assigns the whole error and would overwrite the
                    // flag.
                    if (error) error->atRunTime = true;
                    return false;
                }
                break;
            }
        }
    }
    return true;
}

}  // namespace engine
