#pragma once
// The files of the asset pack the screens open besides their pictures (those the router's picture
// lists name): sounds, fonts and particle files, each named once here, so that the start-up check
// of the pack knows every one of them.
namespace veldmoor {

inline constexpr const char* kBackgroundMusic = "bg_new.mp3";  // looped after the host's intro video
inline constexpr const char* kClickSound = "click_btn.mp3";    // a button pressed
inline constexpr const char* kChoiceSound = "object.mp3";      // a location or level chosen
inline constexpr const char* kFoundSound = "sound 143.mp3";    // an object found
inline constexpr const char* kHudFont = "arial.ttf";           // the play area's level and clock
inline constexpr const char* kBackgroundParticles = "BackgroundParticle.plist";
inline constexpr const char* kCompletionParticles = "Tool_Completion_Particle.plist";
inline constexpr const char* kHintParticles = "Hintpart.plist";

// What the pack's manifest calls each kind of file.
struct GameFile {
    const char* name;
    const char* kind;  // "sound", "font", "particles"
};

inline constexpr GameFile kFilesBesidePictures[] = {
    {kBackgroundMusic, "sound"},
    {kClickSound, "sound"},
    {kChoiceSound, "sound"},
    {kFoundSound, "sound"},
    {kHudFont, "font"},
    {kBackgroundParticles, "particles"},
    {kCompletionParticles, "particles"},
    {kHintParticles, "particles"},
};

}  // namespace veldmoor
