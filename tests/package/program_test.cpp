// The program as a player meets it: its version and help, and the one clear line and exit code 1
// when there is no display, no pack or a damaged one, before anything starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "engine/testing/temp_folder.h"
#include "support/run_program.h"

namespace {

using engine::testing::TempFolder;
using package_test::Environment;
using package_test::lines;
using package_test::program;
using package_test::run;

constexpr int kExitCannotStart = 1;

// No pack from the environment, so the program looks where it would by itself.
const Environment kPlainEnvironment = {{"VELDMOOR_ASSETS", std::nullopt}};

// A file that cannot be opened gives an empty string, not a failure, so a caller that searches the
// text has to check that it found something.
std::string sourceText(const std::string& relative) {
    std::ifstream in(package_test::sourceFolder() + "/" + relative);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// In the GNU form: name and version on the first line, then the copyright and the licence.
TEST(Program, VersionIsTheProjectsVersionWithCopyrightAndLicence) {
    TempFolder here;
    const package_test::Run r = run({program(), "--version"}, here.path(), kPlainEnvironment);
    EXPECT_EQ(r.exitCode, 0);
    const std::vector<std::string> said = lines(r.out);
    ASSERT_GE(said.size(), 3u) << r.out;
    EXPECT_EQ(said[0], "veldmoor " VELDMOOR_VERSION);
    EXPECT_TRUE(
        std::regex_match(said[1], std::regex("Copyright \\(C\\) 20[0-9]{2}(-20[0-9]{2})? The Veldmoor developers")))
        << said[1];
    EXPECT_EQ(said[2].rfind("License MIT", 0), 0u) << said[2];
    EXPECT_EQ(r.err, "");
}

// A bad command line is a usage error (2), unlike a failure to start (1), as --help's table says.
TEST(Program, ABadCommandLineExits2) {
    TempFolder here;
    for (const char* bad : {"--no-such-option", "--window=0x0"}) {
        const package_test::Run r = run({program(), bad}, here.path(), kPlainEnvironment);
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_NE(r.err.find("see veldmoor --help"), std::string::npos) << r.err;
    }
}

// Every option the parser knows is explained, with the keys, files and exit codes.
TEST(Program, HelpExplainsEveryOptionTheParserKnows) {
    TempFolder here;
    const package_test::Run r = run({program(), "--help"}, here.path(), kPlainEnvironment);
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, sourceText("runner/usage.txt"));
    // Options are looked for in both sources, joined into one text.
    const std::string parser = sourceText("runner/options.cpp") + sourceText("runner/main.cpp");
    std::set<std::string> options;
    // Matches a string literal that is an option and nothing else: "--data" in quotes counts,
    // while a longer message that mentions --data does not.
    const std::regex option("\"(--[a-z-]+)\"");
    // Group 1 is the name without its quotes, and the set keeps one copy of an option the sources
    // compare more than once.
    for (auto it = std::sregex_iterator(parser.begin(), parser.end(), option); it != std::sregex_iterator(); ++it)
        options.insert((*it)[1]);
    // Keeps the loop below from passing on nothing: unreadable sources or a pattern that no longer
    // fits would leave the set empty.
    ASSERT_GE(options.size(), 10u);
    // An option counts as explained when it begins a help line, indented by two spaces and perhaps
    // after "-h, ". The space or line end required after it stops a longer option from standing in
    // for a shorter one with the same beginning.
    for (const std::string& name : options)
        EXPECT_TRUE(std::regex_search(r.out, std::regex("\n  (-h, )?" + name + "( |\n)")))
            << name << " is not explained";
    // The line ends on both sides require each heading to have a line to itself.
    for (const char* section : {"\nKeys:\n", "\nFiles:\n", "\nEnvironment:\n", "\nExit status:\n"})
        EXPECT_NE(r.out.find(section), std::string::npos) << section;
}

// A program in its build tree finds the build's pack by its place from the program's folder, not by
// a folder of the build written into it: copied elsewhere, it finds none while the build's is there.
TEST(Program, CopiedOutOfItsBuildTreeItFindsNoPack) {
    TempFolder here;
    const std::string copy = here.file("elsewhere/runner/veldmoor");
    std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
    std::filesystem::copy_file(program(), copy);
    const package_test::Run r = run({copy, "--headless", "--script", "-", "--data", here.file("data")}, here.path(),
                                    kPlainEnvironment);
    EXPECT_EQ(r.exitCode, kExitCannotStart);
    ASSERT_EQ(lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find("no asset pack found"), std::string::npos) << r.err;
}

TEST(Program, WithoutADisplaySaysSoOnceAndExits1) {
    TempFolder here;
    const package_test::Run r = run({program(), "--data", here.file("data")}, here.path(),
                                    {{"DISPLAY", std::nullopt},
                                     {"WAYLAND_DISPLAY", std::nullopt},
                                     {"SDL_VIDEODRIVER", std::nullopt},
                                     {"VELDMOOR_ASSETS", std::nullopt}});
    EXPECT_EQ(r.exitCode, kExitCannotStart);
    ASSERT_EQ(lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "the game started";
}

// A small stand-in pack: what the manifest lists exists; its bytes are never decoded here.
struct StandInPack {
    TempFolder folder;
    explicit StandInPack(const std::string& manifest) {
        // The names are those of the rows in kGoodLines, so a manifest built from these rows names
        // files that exist.
        for (const char* f : {"a.png", "b.mp3", "c.ttf", "d.plist"}) folder.write(f, "x");
        // An empty string leaves the pack without a manifest, whereas the single space of the
        // "empty" case writes a file that has no header.
        if (!manifest.empty()) folder.write("manifest.tsv", manifest);
    }
};

// A stand-in of the whole pack: the built pack's manifest, with `edit` applied to its lines (each
// without its line end; an edit that empties a line drops it), and a file of one byte for each line.
struct WholeStandInPack {
    TempFolder folder;
    explicit WholeStandInPack(const std::function<void(std::string& line)>& edit = nullptr) {
        std::ifstream in(std::string(VELDMOOR_ASSET_DIR) + "/manifest.tsv");
        std::string line, manifest;
        // The header is read apart from the rows, so `edit` is not called on it and cannot drop
        // it.
        std::getline(in, line);
        manifest = line + "\n";
        while (std::getline(in, line)) {
            // The edit comes before the test for an empty line, so a row it clears loses both its
            // place in the manifest and its file. The pack stays consistent in itself.
            if (edit) edit(line);
            if (line.empty()) continue;
            manifest += line + "\n";
            // The name runs up to the first tab. The file is made after the edit, so it bears the
            // name the edited row gives.
            folder.write(line.substr(0, line.find('\t')), "x");
        }
        folder.write("manifest.tsv", manifest);
    }
};

// Four columns need three tabs in each row, so a row without a size ends in two tabs.
const std::string kHeader = "file\tkind\twidth\theight\n";
const std::string kGoodLines = "a.png\tpicture\t10\t20\nb.mp3\tsound\t\t\nc.ttf\tfont\t\t\nd.plist\tparticles\t\t\n";

struct PackCase {
    // Becomes the last part of the test's name, so it has to be unique in the suite and made of
    // letters, digits or underscores.
    const char* name;
    std::string manifest;  // empty: none
    const char* said;      // part of the one line the program prints
};

class DamagedPack : public ::testing::TestWithParam<PackCase> {};

TEST_P(DamagedPack, IsRefusedInOneLineWithExit1BeforeAnythingStarts) {
    const PackCase& c = GetParam();
    StandInPack pack(c.manifest);
    TempFolder here;
    for (const bool headless : {true, false}) {
        std::vector<std::string> args = {program(), "--assets", pack.folder.path(), "--data", here.file("data")};
        if (headless) args.insert(args.end(), {"--headless", "--script", "-"});
        const package_test::Run r = run(args, here.path(), kPlainEnvironment);
        EXPECT_EQ(r.exitCode, kExitCannotStart) << r.err;
        ASSERT_EQ(lines(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "the game started";
    }
}

// The expected texts show tabs as spaces, so the two empty fields of unknownKind leave two spaces
// before the bracket. The row in threeFields also repeats a.png, so the count of fields has to be
// reported ahead of the repetition. In controlBytesShownSafely the escape byte has to come out as
// a question mark, so that it cannot act on a terminal.
INSTANTIATE_TEST_SUITE_P(
    Manifests, DamagedPack,
    ::testing::Values(
        PackCase{"missing", "", "has no manifest.tsv"}, PackCase{"empty", " ", "has no header line"},
        PackCase{"onlyHeader", kHeader, "lists no files"},
        PackCase{"wrongHeader", "name\tkind\n" + kGoodLines, "has no header line"},
        PackCase{"threeFields", kHeader + kGoodLines + "a.png\tpicture\t10\n", "line 6 (a.png picture 10): expected 4"},
        PackCase{"unknownKind", kHeader + "a.png\tmovie\t\t\n", "line 2 (a.png movie  ): unknown kind"},
        PackCase{"pictureWithoutSize", kHeader + "a.png\tpicture\t\t\n", "needs its width and height"},
        PackCase{"pictureOfSizeZero", kHeader + "a.png\tpicture\t0\t20\n", "needs its width and height"},
        PackCase{"soundWithSize", kHeader + "b.mp3\tsound\t1\t1\n", "only pictures have a size"},
        PackCase{"listedTwice", kHeader + kGoodLines + "c.ttf\tfont\t\t\n", "listed twice"},
        PackCase{"fileMissing", kHeader + kGoodLines + "e.png\tpicture\t5\t5\n",
                 "line 6 (e.png picture 5 5): the file is missing"},
        PackCase{"pathOutsideThePack", kHeader + "../a.png\tpicture\t5\t5\n", "not a file name"},
        PackCase{"controlBytesShownSafely", kHeader + "a\x1b[2J.png\tpicture\t5\t5\n", "(a?[2J.png picture 5 5)"},
        PackCase{"crlfLines", "file\tkind\twidth\theight\r\n" + kGoodLines, "has no header line"}),
    [](const ::testing::TestParamInfo<PackCase>& c) { return std::string(c.param.name); });

// The counterpart of PackLackingAFile: the same pack without an edit is accepted, so the refusals
// there come from the edit.
TEST(Program, AWholeStandInPackIsAccepted) {
    WholeStandInPack pack;
    TempFolder here;
    const package_test::Run r = run({program(), "--assets", pack.folder.path(), "--data", here.file("data"),
                                     "--headless", "--script", "-"},
                                    here.path(), kPlainEnvironment);
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// A pack that is whole in itself but lacks what the game opens: refused before anything starts, with
// the names.
struct LackingCase {
    const char* name;
    // Called once for each row after the header; it may change the row or clear it.
    std::function<void(std::string& line)> edit;
    const char* said;
};

class PackLackingAFile : public ::testing::TestWithParam<LackingCase> {};

TEST_P(PackLackingAFile, IsRefusedWithTheNamesAndExit1) {
    WholeStandInPack pack(GetParam().edit);
    TempFolder here;
    const package_test::Run r = run({program(), "--assets", pack.folder.path(), "--data", here.file("data"),
                                     "--headless", "--script", "-"},
                                    here.path(), kPlainEnvironment);
    EXPECT_EQ(r.exitCode, kExitCannotStart) << r.err;
    ASSERT_EQ(lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find(GetParam().said), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "the game started";
}

// rfind with position 0 tests the start of the line alone, and the tab makes the whole name match:
// "a.png" does not drop "a.png2". An already cleared line stays empty.
void dropLine(std::string& line, const char* file) {
    if (line.rfind(std::string(file) + "\t", 0) == 0) line.clear();
}

// The cases cover the wording for one file and for two, a file listed under the wrong kind, and a
// list too long to print, which has to end in a count of what is left out.
INSTANTIATE_TEST_SUITE_P(
    Packs, PackLackingAFile,
    ::testing::Values(
        LackingCase{"aLevelPicture", [](std::string& l) { dropLine(l, "Hidden_Obj_3_Level_7_Obj_10.png"); },
                    "lacks 1 file the game needs: Hidden_Obj_3_Level_7_Obj_10.png"},
        LackingCase{"theDefaultFontAndASound",
                    [](std::string& l) {
                        dropLine(l, "default.ttf");
                        dropLine(l, "sound 143.mp3");
                    },
                    "lacks 2 files the game needs: default.ttf, sound 143.mp3"},
        LackingCase{"aParticleFile", [](std::string& l) { dropLine(l, "Hintpart.plist"); }, "Hintpart.plist"},
        LackingCase{"aSoundListedAsAFont",
                    [](std::string& l) {
                        // Name and number of tabs stay right, so the row is well formed and its
                        // file exists; the kind alone makes the sound count as lacking.
                        if (l.rfind("click_btn.mp3\t", 0) == 0) l = "click_btn.mp3\tfont\t\t";
                    },
                    "needs: click_btn.mp3"},
        LackingCase{"everyPicture",
                    [](std::string& l) {
                        // The tabs on both sides tie the match to the kind column, so a file name
                        // containing "picture" is not taken for one.
                        if (l.find("\tpicture\t") != std::string::npos) l.clear();
                    },
                    " more"}),
    [](const ::testing::TestParamInfo<LackingCase>& c) { return std::string(c.param.name); });

struct MissingFolderCase {
    const char* name;
    bool fromEnvironment;
    const char* said;
};

class MissingPackFolder : public ::testing::TestWithParam<MissingFolderCase> {};

TEST_P(MissingPackFolder, IsRefusedInOneLineWithExit1) {
    TempFolder here;
    const std::string nowhere = here.file("no-such-pack");
    std::vector<std::string> args = {program(), "--headless", "--script", "-", "--data", here.file("data")};
    Environment env = kPlainEnvironment;
    if (GetParam().fromEnvironment)
        env = {{"VELDMOOR_ASSETS", nowhere}};
    else
        args.insert(args.end(), {"--assets", nowhere});
    const package_test::Run r = run(args, here.path(), env);
    EXPECT_EQ(r.exitCode, kExitCannotStart);
    ASSERT_EQ(lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find(std::string(GetParam().said) + " names " + nowhere + ", which is not a folder"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "");
}

INSTANTIATE_TEST_SUITE_P(Folders, MissingPackFolder,
                         ::testing::Values(MissingFolderCase{"option", false, "--assets"},
                                           MissingFolderCase{"environment", true, "VELDMOOR_ASSETS"}),
                         [](const ::testing::TestParamInfo<MissingFolderCase>& c) {
                             return std::string(c.param.name);
                         });

TEST(Program, TheOptionWinsOverTheEnvironment) {
    WholeStandInPack pack;
    TempFolder here;
    const package_test::Run r = run({program(), "--assets", pack.folder.path(), "--data", here.file("data"),
                                     "--headless", "--script", "-"},
                                    here.path(), {{"VELDMOOR_ASSETS", here.file("no-such-pack")}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

#ifdef VELDMOOR_DRAWN_RUNS
// The metainfo's screenshots script draws the main menu, then a level being played: its countdown
// running, objects found (the first screenshot a software centre shows is of play).
TEST(Program, TheScreenshotsScriptDrawsALevelBeingPlayed) {
    TempFolder here;
    const package_test::Run r = run({program(), "--data", here.file("data"), "--headless", "--today", "100", "--script",
                                     package_test::sourceFolder() + "/packaging/screenshots.script"},
                                    here.path(), kPlainEnvironment);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* shot : {"main-menu.png", "playing.png"})
        EXPECT_EQ(package_test::pngSize(here.file(shot)), std::make_pair(1024, 768)) << shot;
    const std::vector<std::string> said = lines(r.out);
    ASSERT_FALSE(said.empty());
    const std::string& dump = said.back();
    EXPECT_NE(dump.find("\"whichBunch\":1,\"whichLevel\":0"), std::string::npos) << "not in the level";
    EXPECT_TRUE(std::regex_search(dump, std::regex("\"text\":\"0[23]:[0-5][0-9]\""))) << "no countdown running";
}

// A drawn run over the real pack with its fonts and one sound broken: each says so in one line,
// however often it is used, and the game plays on to the end of the walk.
TEST(Program, ABrokenFontOrSoundIsSaidOnceAndTheGameGoesOn) {
    TempFolder pack;
    for (const auto& entry : std::filesystem::directory_iterator(VELDMOOR_ASSET_DIR))
        std::filesystem::create_symlink(entry.path(), pack.file(entry.path().filename().string()));
    for (const char* broken : {"arial.ttf", "default.ttf", "click_btn.mp3"}) {
        std::filesystem::remove(pack.file(broken));
        ASSERT_TRUE(pack.write(broken, "not what it claims to be"));
    }
    TempFolder here;
    const package_test::Run r = run({program(), "--assets", pack.path(), "--data", here.file("data"), "--headless",
                                     "--script", package_test::sourceFolder() + "/runner/demo.script"},
                                    here.path(), kPlainEnvironment);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(here.file("demo_finds.png"))) << "the walk did not reach its end";
    for (const char* broken : {"arial.ttf", "default.ttf", "click_btn.mp3"}) {
        int said = 0;
        for (const std::string& line : lines(r.err)) said += line.find(broken) != std::string::npos;
        EXPECT_EQ(said, 1) << broken << "\n" << r.err;
    }
}
#endif

}  // namespace
