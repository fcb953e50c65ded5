// Feeds arbitrary bytes to the headless picture source, which measures a PNG by checking its whole
// structure (the check the drawn path runs before decoding): it must either give a size or refuse
// with a reason, never read out of bounds. Seeds include PngSuite and libpng's crash-test files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backends/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::Platform platform = engine::headless::makePlatform({});
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string why;
    const auto picture = platform.pictures->decode(bytes, &why);
    if (picture ? (picture->width <= 0 || picture->height <= 0) : why.empty()) std::abort();
    return 0;
}
