#pragma once
// The pieces of the SDL backend, shared by the window and the offscreen platform.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw.h"
#include "engine/platform.h"

namespace engine::sdl {

// SDL_image and SDL_ttf are started once per process; false (and `why`) when they cannot be.
bool startLibraries(std::string* why);

std::unique_ptr<PictureSource> makePictures();
std::unique_ptr<TextRasterizer> makeText();
// Plays through SDL_mixer; with no audio device it says so once and stays silent.
std::unique_ptr<AudioOutput> makeMixerAudio();

// The SDL blend mode for a particle file's GL factors on this renderer: a composed custom mode
// where the renderer supports it, else the nearest built-in one. Probes the renderer: cache it.
SDL_BlendMode blendModeFor(SDL_Renderer* renderer, BlendFunc blend);

// A surface's pixels as straight-alpha RGBA rows; empty when it cannot be converted.
std::vector<std::uint8_t> surfaceToRgba(SDL_Surface* surface);

}  // namespace engine::sdl
