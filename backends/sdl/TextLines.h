#pragma once

#include <SDL_ttf.h>

#include <string>

namespace rpg {

// `text` with the spaces where its lines break at `wrapWidth` pixels turned into line breaks:
// each line holds the words that fit (a word wider than the width stands alone). Every byte keeps
// its place, so the first bytes of the result are a part of the text broken as the whole is.
std::string BreakLines(TTF_Font* font, std::string text, int wrapWidth);

}  // namespace rpg
