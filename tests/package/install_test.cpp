// The installed game: `cmake --install` puts each file where a desktop looks for it, the desktop
// entry and metainfo pass their validators, and the tree plays after being moved anywhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/testing/temp_folder.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::TempFolder;
using package_test::run;

const char* const kAppId = VELDMOOR_APP_ID;
const package_test::Environment kPlainEnvironment = {{"VELDMOOR_ASSETS", std::nullopt}};

std::string readText(const std::string& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One installed tree shared by the cases (installing takes a moment).
class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        prefix_ = folder_->file("usr");
        install_ = run({CMAKE_COMMAND, "--install", package_test::buildFolder(), "--prefix", prefix_}, folder_->path());
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override { ASSERT_EQ(install_.exitCode, 0) << install_.out << install_.err; }
    static std::string installed(const std::string& relative) { return prefix_ + "/" + relative; }

    static inline TempFolder* folder_ = nullptr;
    static inline std::string prefix_;
    static inline package_test::Run install_;
};

TEST_F(Installed, EveryFileIsWhereADesktopLooksForIt) {
    for (const std::string& file :
         {std::string("bin/veldmoor"), std::string("share/veldmoor/manifest.tsv"),
          std::string("share/veldmoor/bg_new.mp3"), std::string("share/applications/") + kAppId + ".desktop",
          std::string("share/metainfo/") + kAppId + ".metainfo.xml", std::string("share/man/man6/veldmoor.6"),
          std::string("share/doc/veldmoor/LICENSE"), std::string("share/doc/veldmoor/liberation-fonts.copyright"),
          std::string("share/doc/veldmoor/GPL-2")})
        EXPECT_TRUE(fs::is_regular_file(installed(file))) << file;
    for (int size : {48, 64, 128, 256}) {
        const std::string icon = installed("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                                           "/apps/" + kAppId + ".png");
        EXPECT_EQ(package_test::pngSize(icon), std::make_pair(size, size)) << icon;
    }
}

// Every file the manifest lists, and nothing else.
TEST_F(Installed, ThePackIsWhatItsManifestLists) {
    std::ifstream manifest(installed("share/veldmoor/manifest.tsv"));
    std::string line;
    std::getline(manifest, line);
    std::size_t listed = 1;  // the manifest itself
    while (std::getline(manifest, line)) {
        ++listed;
        const std::string name = line.substr(0, line.find('\t'));
        EXPECT_TRUE(fs::is_regular_file(installed("share/veldmoor/" + name))) << name;
    }
    const auto files = std::distance(fs::directory_iterator(installed("share/veldmoor")), fs::directory_iterator());
    EXPECT_EQ(static_cast<std::size_t>(files), listed);
}

TEST_F(Installed, TheDesktopEntryAndMetainfoPassTheirValidators) {
    const package_test::Run entry = run(
        {DESKTOP_FILE_VALIDATE, installed(std::string("share/applications/") + kAppId + ".desktop")}, folder_->path());
    EXPECT_EQ(entry.exitCode, 0) << entry.out << entry.err;
    EXPECT_EQ(entry.out + entry.err, "");
    const package_test::Run metainfo = run({APPSTREAMCLI, "validate", "--no-net",
                                            installed(std::string("share/metainfo/") + kAppId + ".metainfo.xml")},
                                           folder_->path());
    // No error or warning, but that AppStream 1.0 (Debian 13) warns of the homepage the game has not
    // got yet (0.16, Debian 12, passes it).
    for (const std::string& line : package_test::lines(metainfo.out + metainfo.err))
        EXPECT_FALSE(std::regex_search(line, std::regex("^\\s*[EW]: ")) &&
                     line.find("url-homepage-missing") == std::string::npos)
            << line;
    if (metainfo.out.find("url-homepage-missing") == std::string::npos) {
        EXPECT_EQ(metainfo.exitCode, 0) << metainfo.out;
    }
    const std::string text = readText(installed(std::string("share/metainfo/") + kAppId + ".metainfo.xml"));
    EXPECT_NE(text.find("<release version=\"" VELDMOOR_VERSION "\""), std::string::npos);
    // No address that is not true: no web home, no screenshot, until a publisher names one (so the
    // validator with the network has nothing to fetch either).
    EXPECT_EQ(text.find("http"), std::string::npos) << text;
    EXPECT_EQ(text.find("example"), std::string::npos) << text;
}

// A desktop ties the window to its launcher by the window's class, which the program sets to the
// application id.
TEST_F(Installed, TheDesktopEntryNamesTheWindowsClass) {
    const std::string entry = readText(installed(std::string("share/applications/") + kAppId + ".desktop"));
    EXPECT_NE(entry.find(std::string("\nStartupWMClass=") + kAppId + "\n"), std::string::npos) << entry;
}

// The man page is made from the help text: every term of --help is a term of the page.
TEST_F(Installed, TheManPageSaysWhatTheHelpSays) {
    const std::string page = readText(installed("share/man/man6/veldmoor.6"));
    EXPECT_EQ(page.rfind(".TH VELDMOOR 6 ", 0), 0u);
    EXPECT_NE(page.find("veldmoor " VELDMOOR_VERSION), std::string::npos);
    const package_test::Run help = run({installed("bin/veldmoor"), "--help"}, folder_->path(), kPlainEnvironment);
    int terms = 0;
    for (std::string line : package_test::lines(help.out)) {
        if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ') continue;
        // The page names the installed pack where the help says PREFIX.
        if (const auto at = line.find("PREFIX/share/veldmoor"); at != std::string::npos)
            line.replace(at, std::string("PREFIX/share/veldmoor").size(), VELDMOOR_INSTALLED_PACK);
        std::string escaped;
        for (char c : line.substr(2)) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(page.find(escaped), std::string::npos) << line;
        ++terms;
    }
    EXPECT_GT(terms, 15);
    // Its FILES section names where the program and the pack are installed, not a placeholder.
    EXPECT_EQ(page.find("PREFIX"), std::string::npos);
    for (const char* installedPath : {VELDMOOR_INSTALLED_PROGRAM, VELDMOOR_INSTALLED_PACK}) {
        std::string escaped;
        for (const char* c = installedPath; *c; ++c) escaped += *c == '-' ? std::string("\\-") : std::string(1, *c);
        EXPECT_NE(page.find(escaped), std::string::npos) << installedPath;
    }
}

#ifdef VELDMOOR_DRAWN_RUNS
// Moved elsewhere, the tree still finds its own pack: it plays to a screenshot, and once its pack
// is gone it says so, naming the moved folder (so it never used the build's pack).
TEST_F(Installed, TheTreeMovedElsewherePlaysOnItsOwnPack) {
    TempFolder elsewhere;
    const std::string moved = elsewhere.file("somewhere/else");
    fs::create_directories(fs::path(moved).parent_path());
    fs::copy(prefix_, moved, fs::copy_options::recursive);
    ASSERT_TRUE(elsewhere.write("shot.script", "wait 1\nscreenshot main_menu.png\n"));
    const std::string veldmoor = moved + "/bin/veldmoor";
    const package_test::Run played = run({veldmoor, "--headless", "--script", "shot.script", "--data",
                                          elsewhere.file("data"), "--window", "640x480"},
                                         elsewhere.path(), kPlainEnvironment);
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(package_test::pngSize(elsewhere.file("main_menu.png")), std::make_pair(640, 480));

    fs::remove(moved + "/share/veldmoor/manifest.tsv");
    const package_test::Run unpacked = run({veldmoor, "--headless", "--script", "shot.script", "--data",
                                            elsewhere.file("data")},
                                           elsewhere.path(), kPlainEnvironment);
    EXPECT_EQ(unpacked.exitCode, 1);
    EXPECT_NE(unpacked.err.find(moved + "/share/veldmoor has no manifest.tsv"), std::string::npos) << unpacked.err;
}
#endif

}  // namespace
