// How `cmake --install` puts the asset pack in place (cmake/InstallPack.cmake): the files its
// manifest lists, copied, except the fonts a distribution's package links to its own files.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/testing/temp_folder.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::TempFolder;
using package_test::run;

// Each case builds a small pack and a system font in a scratch folder, runs the install script on
// them with CMake, and inspects the resulting tree or the error. The manifest lists three files
// while the pack folder also holds leftover.png, which shows whether copying follows the manifest
// or the folder.
const std::string kManifest = "file\tkind\twidth\theight\na.png\tpicture\t4\t4\nb.ttf\tfont\t\t\nc.ttf\tfont\t\t\n";

// Neither linked nor refusal may be null: the test reads the first character of refusal and
// compares linked with a string.
struct LinkCase {
    const char* name;
    std::string links;    // VELDMOOR_FONT_LINKS; FONT stands for the stand-in system font
    const char* linked;   // the pack file that must be a link; empty: none
    const char* refusal;  // part of the error when the install must fail; empty: it succeeds
};

class PackInstall : public ::testing::TestWithParam<LinkCase> {};

TEST_P(PackInstall, CopiesWhatTheManifestListsAndLinksOnlyTheNamedFonts) {
    const LinkCase& c = GetParam();
    TempFolder work;
    fs::create_directories(work.file("pack"));
    fs::create_directories(work.file("system"));
    ASSERT_TRUE(work.write("pack/manifest.tsv", kManifest));
    for (const char* f : {"a.png", "b.ttf", "c.ttf", "leftover.png"})
        ASSERT_TRUE(work.write(std::string("pack/") + f, f));
    ASSERT_TRUE(work.write("system/Font.ttf", "the system's font"));
    std::string links = c.links;
    // Only the first FONT is replaced. In "c.ttf=FONT;d.ttf=FONT" the second stays as written,
    // which does no harm because the error expected there is matched only up to "d.ttf=".
    if (const auto at = links.find("FONT"); at != std::string::npos) links.replace(at, 4, work.file("system/Font.ttf"));

    // The -D definitions come before -P, as CMake needs them set before it runs the script.
    // DESTDIR is put in front of the prefix, so files land under root/usr in the scratch folder
    // and not in the real /usr.
    const package_test::Run installed = run({CMAKE_COMMAND, "-DVELDMOOR_PACK=" + work.file("pack"),
                                             "-DVELDMOOR_PACK_DESTINATION=share/games/veldmoor",
                                             "-DVELDMOOR_FONT_LINKS=" + links, "-DCMAKE_INSTALL_PREFIX=/usr", "-P",
                                             package_test::sourceFolder() + "/cmake/InstallPack.cmake"},
                                            work.path(), {{"DESTDIR", work.file("root")}});
    const std::string to = work.file("root/usr/share/games/veldmoor");
    // A refused install is judged by its exit code and message alone; the tree is not examined.
    if (c.refusal[0] != '\0') {
        EXPECT_NE(installed.exitCode, 0);
        EXPECT_NE(installed.err.find(c.refusal), std::string::npos) << installed.err;
        return;
    }
    ASSERT_EQ(installed.exitCode, 0) << installed.out << installed.err;
    for (const char* f : {"manifest.tsv", "a.png", "b.ttf", "c.ttf"}) {
        const fs::path file = fs::path(to) / f;
        // With an empty linked no name matches, so every file must be a copy. In oneFont only
        // c.ttf must be a link.
        const bool link = std::string(f) == c.linked;
        // is_symlink looks at the entry itself, while is_regular_file follows links, so this check
        // is the one that tells a copy from a link.
        EXPECT_EQ(fs::is_symlink(file), link) << f;
        if (link)
            EXPECT_EQ(fs::read_symlink(file), work.file("system/Font.ttf"));
        else
            EXPECT_TRUE(fs::is_regular_file(file)) << f;
    }
    EXPECT_FALSE(fs::exists(fs::path(to) / "leftover.png"));
}

// The case name becomes part of the test's name, so it must be unique and use only characters
// GoogleTest accepts there, with no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Links, PackInstall,
    ::testing::Values(LinkCase{"none", "", "", ""}, LinkCase{"oneFont", "c.ttf=FONT", "c.ttf", ""},
                      LinkCase{"nameNotInThePack", "c.ttf=FONT;d.ttf=FONT", "", "lists none of d.ttf="},
                      LinkCase{"systemFileMissing", "b.ttf=/no/such/font.ttf", "",
                               "b.ttf is to be a link to /no/such/font.ttf, which does not exist"}),
    [](const ::testing::TestParamInfo<LinkCase>& c) { return std::string(c.param.name); });

}  // namespace
