// The headless platform: measured pictures and text, recorded audio, nothing drawn.
#include "headless_parts.h"

namespace engine::headless {

Platform makePlatform(const Options& options, RecordingAudio** audio) {
    Platform platform;
    platform.pictures = makeMeasuringPictures(options);
    platform.text = makeTextMeasurer();
    auto recorder = std::make_unique<RecordingAudio>();
    if (audio) *audio = recorder.get();
    platform.audio = std::move(recorder);
    platform.viewSize = options.viewSize;
    return platform;
}

}  // namespace engine::headless
