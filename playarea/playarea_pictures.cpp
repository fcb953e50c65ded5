#include "playarea/playarea_pictures.h"

#include "playarea/level_content.h"

namespace veldmoor {

PictureList playareaPictures(int bunch, int levelIndex) {
    PictureList files = {levelBackgroundFile(bunch, levelIndex), "Panel_Main.png", "hint.png", "video.png",
                         "Playarea_pause.png", "Menu_btn.png",
                         // what the completion burst and the hint sparkle draw
                         "particle_star.png"};
    for (int k = 1; k <= kObjectsPerLevel; ++k) files.push_back(levelObjectFile(bunch, levelIndex, k));
    if (bunch == 0 && levelIndex == 0) files.emplace_back("playtips.png");  // the first-start tutorial
    return files;
}

}  // namespace veldmoor
