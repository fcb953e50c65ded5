/*
 * Checks how AudioEngine stands between the game and an AudioOutput: it resolves names to full
 * paths, keeps unplayable files from the output, and traces requests. The fixture gives it a
 * recording output and a temporary folder of small sample files, and collects three separate
 * lists: output calls, diagnostics and trace lines. A test makes requests and compares those
 * lists, whose order is the order of the calls.
 */
#include "engine/audio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/platform.h"
#include "engine/testing/temp_folder.h"
#include "engine/trace.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Records what reaches the backend, with full paths.
class FakeOutput : public AudioOutput {
public:
    void preloadMusic(const std::string& path) override { calls.push_back("preload " + path); }
    void playMusic(const std::string& path, bool loop) override {
        calls.push_back("play " + path + (loop ? " loop" : ""));
    }
    void pauseMusic() override { calls.push_back("pause"); }
    void resumeMusic() override { calls.push_back("resume"); }
    // The loop flag, pitch, pan and gain are dropped here, so effect settings are checked through
    // the trace instead.
    void playEffect(const std::string& path, bool, float, float, float) override { calls.push_back("effect " + path); }
    std::vector<std::string> calls;
};

class AudioTest : public ::testing::Test {
protected:
    // Both callbacks capture the fixture and append to its lists.
    void SetUp() override {
        setDiagnosticSink([this](const std::string& line) { diagnostics.push_back(line); });
        trace.setObserver([this](TraceCategory, const std::string& line) { traced.push_back(line); });
        // The explicit length is needed because the literal holds zero bytes; built from the
        // pointer alone, the string would stop after the fourth byte. These ten bytes are a tag
        // header of size zero, with no audio after it.
        dir.write("tagged.mp3", std::string("ID3\x04\0\0\0\0\0\0", 10));
        // A bare MPEG frame header, so a file without a tag is covered too.
        dir.write("frame.mp3", std::string("\xff\xfb\x90\x64", 4));
        dir.write("text.mp3", "this is not a sound");
        dir.write("empty.mp3", "");
    }
    // The sink is set outside the fixture's own objects, so it must be cleared before the lists
    // its callback writes to are destroyed.
    void TearDown() override { setDiagnosticSink(nullptr); }

    testing::TempFolder dir;
    Trace trace;
    FakeOutput out;
    // Built from the three members above, so it must stay declared after them; it is also
    // destroyed before them.
    AudioEngine audio{out, trace, dir.path()};
    std::vector<std::string> diagnostics;
    std::vector<std::string> traced;
};

TEST_F(AudioTest, PlayableFilesReachTheOutputByFullPath) {
    audio.preloadMusic("tagged.mp3");
    audio.playMusic("tagged.mp3", true);
    audio.pauseMusic();
    audio.resumeMusic();
    audio.playEffect("frame.mp3");
    EXPECT_THAT(out.calls, ElementsAre("preload " + dir.file("tagged.mp3"), "play " + dir.file("tagged.mp3") + " loop",
                                       "pause", "resume", "effect " + dir.file("frame.mp3")));
    EXPECT_THAT(diagnostics, IsEmpty());
}

TEST_F(AudioTest, AnUnplayableFileGivesOneDiagnosticAndSilence) {
    // Two effect requests and one music request share a single diagnostic, so the report is kept
    // per file and not per request or kind of sound.
    for (const char* file : {"missing.mp3", "text.mp3", "empty.mp3"}) {
        SCOPED_TRACE(file);
        diagnostics.clear();
        audio.playEffect(file);
        audio.playEffect(file);
        audio.playMusic(file, false);
        EXPECT_THAT(diagnostics, ElementsAre(HasSubstr(std::string("cannot play sound ") + file + ": ")));
    }
    EXPECT_THAT(out.calls, IsEmpty());
}

TEST_F(AudioTest, EachFileIsCheckedOnce) {
    audio.playEffect("frame.mp3");
    // The contents are now unplayable, yet the second request still reaches the output: a file
    // once accepted is not examined again.
    dir.write("frame.mp3", "replaced by junk");
    audio.playEffect("frame.mp3");
    EXPECT_THAT(out.calls, ElementsAre("effect " + dir.file("frame.mp3"), "effect " + dir.file("frame.mp3")));
}

// A page downloads the music after the game has started: the piece preloaded while missing plays
// once it has arrived, and the log tells of the missing file only the first time.
TEST_F(AudioTest, AFileThatArrivesLaterPlays) {
    audio.preloadMusic("late.mp3");
    audio.playMusic("late.mp3", true);
    // Two requests have already failed here. The next one must look at the file again, so a failed
    // check, unlike a successful one, cannot be final.
    dir.write("late.mp3", std::string("ID3\x04\0\0\0\0\0\0", 10));
    audio.playMusic("late.mp3", true);
    EXPECT_THAT(out.calls, ElementsAre("play " + dir.file("late.mp3") + " loop"));
    EXPECT_THAT(diagnostics, ElementsAre(HasSubstr("cannot play sound late.mp3: ")));
}

TEST_F(AudioTest, EveryRequestIsTracedWithOnlyItsNonDefaultSettings) {
    audio.preloadMusic("bg_new.mp3");  // traced even though the file is missing: the trace shows requests
    audio.playMusic("bg_new.mp3", true);
    audio.playMusic("bg_new.mp3", false);
    audio.pauseMusic();
    audio.resumeMusic();
    audio.playEffect("click_btn.mp3");
    audio.playEffect("click_btn.mp3", true);
    audio.playEffect("click_btn.mp3", false, 1.5f, 0.0f, 1.0f);
    audio.playEffect("click_btn.mp3", false, 1.0f, -0.25f, 0.5f);
    // A setting is left out when it equals its default: pitch 1, pan 0 and gain 1. The call with
    // 1.5, 0 and 1 therefore shows only its pitch, and the one with 1, -0.25 and 0.5 only pan and
    // gain.
    EXPECT_THAT(traced, ElementsAre("music preload bg_new.mp3", "music play bg_new.mp3 loop", "music play bg_new.mp3",
                                    "music pause", "music resume", "effect click_btn.mp3", "effect click_btn.mp3 loop",
                                    "effect click_btn.mp3 pitch=1.5", "effect click_btn.mp3 pan=-0.25 gain=0.5"));
}

}  // namespace
}  // namespace engine
