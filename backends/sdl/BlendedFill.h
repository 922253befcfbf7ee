#pragma once

#include <SDL.h>

namespace rpg {

// Blends a colour over `area` of a 32-bit surface with ARGB8888's colour channels as SDL's
// software renderer fills a blended rectangle, to the same rounding, but several pixels at a
// time: SDL's takes a pixel at a time, with a division for each channel. `area` lies inside.
void BlendedFill(SDL_Surface* surface, const SDL_Rect& area, SDL_Color color);

}  // namespace rpg
