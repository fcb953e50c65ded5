#pragma once
// Sound synthesis into mono sample buffers, and their encoding as MP3.
#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 22050;

struct Samples {
    std::vector<float> data;
    // When set, sound that runs past the end is folded back onto the start, so a looped
    // piece joins without a click or a gap in its notes.
    bool loops = false;
};

double noteFrequency(int midiNote);
// A struck bell or chime: a few inharmonic partials, each fading at its own rate.
void addBell(Samples& s, double start, double frequency, double gain, double decay);
// A held tone with a soft attack and release (the pad and the melody), `brightness` adding overtones.
void addTone(Samples& s, double start, double length, double frequency, double gain, double brightness);
// A plucked low note (the bass).
void addPluck(Samples& s, double start, double frequency, double gain);
// Scales the buffer so its loudest sample is at `peak`.
void normalise(Samples& s, double peak);

// MPEG-1/2 layer III at `kbps`, no tags; empty on failure.
std::string encodeMp3(const Samples& s, int kbps);

}  // namespace assetgen
