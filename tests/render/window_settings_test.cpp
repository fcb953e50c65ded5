// The window's remembered settings: the file text both ways, lenient reading, and the file itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/backends/sdl_window_settings.h"
#include "engine/log.h"
#include "support/render_support.h"

namespace {

using engine::sdl::Fit;
using engine::sdl::WindowSettings;

// The fallback given to the parser differs from the 480 x 360 sample in all four fields, so a key
// lost in writing or reading would show up as a fallback value.
TEST(WindowSettings, ReadBackWhatIsWritten) {
    for (const WindowSettings& s : {WindowSettings{}, WindowSettings{1280, 800, true, Fit::Letterbox},
                                    WindowSettings{480, 360, false, Fit::Stretch}}) {
        const std::string text = engine::sdl::formatWindowSettings(s);
        EXPECT_EQ(engine::sdl::parseWindowSettings(text, WindowSettings{700, 500, true, Fit::Letterbox}), s) << text;
    }
    // The exact text pins the key names, their order and the last line end. A round trip alone
    // would still pass if the writer and the reader changed together.
    EXPECT_EQ(engine::sdl::formatWindowSettings({1280, 800, true, Fit::Letterbox}),
              "width 1280\nheight 800\nfullscreen 1\nfit letterbox\n");
}

TEST(WindowSettings, KeepTheDefaultForEachLineThatDoesNotParse) {
    const WindowSettings defaults{1024, 768, false, Fit::Stretch};
    struct Case {
        const char* name;
        const char* text;
        WindowSettings expected;
    };
    // A bad line costs its own field and no other. Sizes out of range fall back to the default and
    // are not clamped: 320 x 240 gives 1024 x 768, not the least size of 480 x 360. A carriage
    // return before the line end is accepted, but a trailing space is not.
    const Case cases[] = {
        {"empty", "", defaults},
        {"one key", "fit letterbox\n", {1024, 768, false, Fit::Letterbox}},
        {"Windows line ends", "width 900\r\nheight 700\r\n", {900, 700, false, Fit::Stretch}},
        {"below the minimum size", "width 320\nheight 240\n", defaults},
        {"the minimum size", "width 480\nheight 360\n", {480, 360, false, Fit::Stretch}},
        {"absurdly large", "width 99999999999999999999\nheight 20000\n", defaults},
        {"not numbers", "width wide\nheight -5\nfullscreen yes\nfit squash\n", defaults},
        {"trailing rubbish", "width 800x\nheight 600 \n", defaults},
        {"unknown keys and no value", "colour blue\nwidth\nfullscreen 1\n", {1024, 768, true, Fit::Stretch}},
        {"binary rubbish", "\x01\x02\xff width 800\n", defaults},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::sdl::parseWindowSettings(c.text, defaults), c.expected) << c.name;
}

TEST(WindowSettings, KeepTheFrontEndsSwitchesBesideTheWindowsOwnLines) {
    using engine::sdl::SettingSwitches;
    const WindowSettings window{1280, 800, true, Fit::Letterbox};
    const SettingSwitches switches{{"large-text", false}, {"relaxed", true}};
    const std::string text = engine::sdl::formatWindowSettings(window, switches);
    // Switches follow the window's four lines, written as 0 or 1.
    EXPECT_EQ(text, "width 1280\nheight 800\nfullscreen 1\nfit letterbox\nlarge-text 0\nrelaxed 1\n");
    EXPECT_EQ(engine::sdl::parseWindowSettings(text, {}), window);  // the window ignores them
    EXPECT_EQ(engine::sdl::parseSettingSwitches(text), switches);

    struct Case {
        const char* name;
        const char* text;
        SettingSwitches expected;
    };
    // The last name is the alphabet plus seven letters, 33 characters, one over the limit. The
    // window's own keys are refused even with a value of 1 that a switch could take, and a name
    // may contain a dash but not start with one.
    const Case cases[] = {
        {"none", "width 900\nfit stretch\n", {}},
        {"Windows line ends and a later line wins", "relaxed 1\r\nrelaxed 0\r\n", {{"relaxed", false}}},
        {"only 0 or 1", "relaxed yes\nlarge-text 2\nquiet 1 \n", {}},
        {"names of lower-case letters and dashes", "Relaxed 1\nslow_mode 1\n-x 1\ntwo words 1\nok-name 1\n",
         {{"ok-name", true}}},
        {"the window's keys are not switches", "fullscreen 1\nfit 1\nwidth 1\n", {}},
        {"a name over 32 characters", "abcdefghijklmnopqrstuvwxyzabcdefg 1\n", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::sdl::parseSettingSwitches(c.text), c.expected) << c.name;

    // A file full of switches keeps the first kMostSwitches names (and still takes new values for them).
    std::string many;
    // Makes 26 names, sa to sz, which is more than the limit, as the missing sz shows below. The
    // extra sa line comes after the limit is reached and must still turn sa off.
    for (char c = 'a'; c <= 'z'; ++c) many += std::string("s") + c + " 1\n";
    many += "sa 0\n";
    const SettingSwitches read = engine::sdl::parseSettingSwitches(many);
    EXPECT_EQ(read.size(), engine::sdl::kMostSwitches);
    EXPECT_FALSE(read.at("sa"));
    EXPECT_EQ(read.count("sz"), 0u);
}

TEST(WindowSettings, AreSavedDurablyAndAMissingFileGivesTheDefaults) {
    render_test::TempFolder folder;
    // Nothing in this test makes nested/data, so the save has to succeed without the caller
    // preparing the folder.
    const std::string path = folder.file("nested/data/window.settings");
    const WindowSettings defaults{};
    EXPECT_EQ(engine::sdl::loadWindowSettings(path, defaults), defaults);

    const WindowSettings saved{1366, 768, true, Fit::Letterbox};
    std::string why;
    ASSERT_TRUE(engine::sdl::saveWindowSettings(path, saved, &why)) << why;
    EXPECT_EQ(engine::sdl::loadWindowSettings(path, defaults), saved);
    // A successful save must leave no temporary file beside the settings.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // A folder where the file should be: the save fails with a reason, and reading it gives the
    // defaults and says so.
    const std::string blocked = folder.file("blocked");
    // The folder has something in it, so it can neither be replaced by a file nor removed as an
    // empty folder.
    std::filesystem::create_directories(blocked + "/window.settings/inside");
    EXPECT_FALSE(engine::sdl::saveWindowSettings(blocked + "/window.settings", saved, &why));
    EXPECT_FALSE(why.empty());
    std::string diagnostics;
    // The sink refers to a local string, so it is cleared straight after the load it listens to.
    engine::setDiagnosticSink([&](const std::string& line) { diagnostics += line; });
    EXPECT_EQ(engine::sdl::loadWindowSettings(blocked + "/window.settings", defaults), defaults);
    engine::setDiagnosticSink(nullptr);
    EXPECT_NE(diagnostics.find("cannot read the window settings"), std::string::npos) << diagnostics;
}

// A settings file an attacker or an accident put in place: a link at the temporary name, a huge file,
// a device. Reading costs a refusal and the defaults; saving never writes through a link.
TEST(WindowSettings, AHostileFileCostsTheDefaultsAndNothingOutside) {
    // prepare runs once good settings and the outside file are both in place, and readsDefaults
    // says what the first load after it must give.
    struct Case {
        const char* name;
        std::function<void(const std::string& folder, const std::string& outside)> prepare;
        bool readsDefaults;
    };
    const Case cases[] = {
        {"link at the old temporary name",
         [](const std::string& folder, const std::string& outside) {
             // The link leads to the outside file, so a save that opened this name for writing
             // would change that file's text.
             ASSERT_EQ(::symlink(outside.c_str(), (folder + "/window.settings.tmp").c_str()), 0);
         },
         false},
        {"a device",
         [](const std::string& folder, const std::string&) {
             // symlink fails on a name that exists, so the good file goes first. Reading /dev/zero
             // to its end would never finish.
             std::filesystem::remove(folder + "/window.settings");
             ASSERT_EQ(::symlink("/dev/zero", (folder + "/window.settings").c_str()), 0);
         },
         true},
        {"500 MB",
         [](const std::string& folder, const std::string&) {
             std::ofstream(folder + "/window.settings") << "width 900\n";
             // Grows the file to 524,288,000 bytes behind a line that parses. The plain defaults
             // are still expected, so the file is refused whole and its first line is not used.
             std::filesystem::resize_file(folder + "/window.settings", 500u << 20);
         },
         true},
    };
    const WindowSettings defaults{}, saved{900, 700, false, Fit::Letterbox};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        render_test::TempFolder folder, elsewhere;
        const std::string outside = elsewhere.file("precious");
        std::ofstream(outside) << "do not touch";
        std::ofstream(folder.file("window.settings")) << engine::sdl::formatWindowSettings(saved);
        c.prepare(folder.file(""), outside);
        const std::string path = folder.file("window.settings");
        engine::setDiagnosticSink([](const std::string&) {});
        const WindowSettings read = engine::sdl::loadWindowSettings(path, defaults);
        engine::setDiagnosticSink(nullptr);
        // The link at the temporary name leaves the settings file itself alone, so that case still
        // reads the saved values.
        EXPECT_EQ(read, c.readsDefaults ? defaults : saved);
        std::string why;
        EXPECT_TRUE(engine::sdl::saveWindowSettings(path, saved, &why)) << why;
        // Getting the saved values back shows that the save replaced the device link or the huge
        // file with an ordinary settings file.
        EXPECT_EQ(engine::sdl::loadWindowSettings(path, defaults), saved);
        std::ifstream in(outside);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "do not touch");
    }
}

// The file of an earlier version, in the data folder, moves once to where state is kept: whole (a
// key this version does not know goes with it), and never over a newer file; a move that cannot be
// made leaves it where it was, to be read there.
TEST(WindowSettings, AnOlderFileMovesOnceAndNothingIsLost) {
    const std::string older = "width 900\nheight 700\nrelaxed 1\n";
    const std::string newer = "width 1280\nheight 800\n";
    // The first three flags set up the folders before the move, and the other fields say what must
    // be found after it.
    struct Case {
        const char* name;
        bool oldThere, newThere, stateBlocked;
        const char* readFrom;  // "new" or "old"
        const char* newHolds;  // "" for no file
        bool oldStays;
    };
    // These entries point into the two strings above, which therefore have to outlive the table.
    const Case cases[] = {
        {"moved", true, false, false, "new", older.c_str(), false},
        {"a newer file wins", true, true, false, "new", newer.c_str(), true},
        {"nothing to move", false, false, false, "new", "", false},
        {"state folder cannot be made", true, false, true, "old", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        render_test::TempFolder folder;
        const std::string oldPath = folder.file("data/window.settings");
        const std::string newPath = folder.file("state/veldmoor/window.settings");
        std::filesystem::create_directories(folder.file("data"));
        if (c.oldThere) std::ofstream(oldPath) << older;
        if (c.newThere) {
            std::filesystem::create_directories(folder.file("state/veldmoor"));
            std::ofstream(newPath) << newer;
        }
        // An ordinary file named state makes it impossible to create state/veldmoor under it.
        if (c.stateBlocked) std::ofstream(folder.file("state")) << "a file where the folder goes";
        std::string diagnostics;
        engine::setDiagnosticSink([&](const std::string& line) { diagnostics += line; });
        const std::string readFrom = engine::sdl::moveWindowSettings(oldPath, newPath);
        engine::setDiagnosticSink(nullptr);
        // The new path is the answer even when there was nothing to move. The old one comes back
        // only in the case where the move cannot be made.
        EXPECT_EQ(readFrom, std::string(c.readFrom) == "new" ? newPath : oldPath);
        std::ifstream in(newPath);
        // A file that is not there leaves the stream unopened and the text empty, so this line
        // also checks that no new file appeared.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.newHolds);
        EXPECT_EQ(std::filesystem::exists(oldPath), c.oldStays);
        if (c.oldStays && c.oldThere) {
            std::ifstream old(oldPath);
            // Where the old file stays, its text must be unchanged, both beside a newer file and
            // after a move that failed.
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), older);
        }
        // Compares two truths: the blocked move has to report something, and the other cases have
        // to stay silent.
        EXPECT_EQ(diagnostics.empty(), !c.stateBlocked) << diagnostics;
    }
}

}  // namespace
