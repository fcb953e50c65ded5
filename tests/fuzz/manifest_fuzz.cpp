// Feeds arbitrary bytes to the pack check as the text of manifest.tsv, on a pack where every name but
// those starting with "absent" is a file: it either accepts the manifest, which then lists every
// file the game needs with its kind and gives each picture a size in range, or refuses it in one
// short line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "runner/asset_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using veldmoor::runner::NeededFile;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<NeededFile> needed = {{"bg.png", "picture"}, {"click.mp3", "sound"}, {"a.ttf", "font"}};
    engine::PictureSizes sizes;
    const auto isFile = [](const std::string& name) { return name.rfind("absent", 0) != 0; };
    std::string error;
    if (!veldmoor::runner::checkManifest("pack", text, isFile, needed, &sizes, &error)) {
        fuzzing::require(error.find('\n') == std::string::npos, "a refusal of more than one line");
        fuzzing::require(error.size() < 400, "a refusal too long for one line");
        return 0;
    }
    fuzzing::require(sizes.count("bg.png") == 1, "a manifest without a needed picture was accepted");
    for (const auto& [name, picture] : sizes) {
        fuzzing::require(name.find('/') == std::string::npos && isFile(name), "an accepted picture is no file");
        fuzzing::require(picture.width >= 1 && picture.width <= 16384 && picture.height >= 1 && picture.height <= 16384,
                         "a picture size out of range was accepted");
    }
    return 0;
}
