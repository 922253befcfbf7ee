// The floor of any frame, as a whole program to time from outside: a 1280x720 window whose every
// frame is one full-screen copy of one 1280x720 texture and a present, for N frames, without
// vsync. `bare_present [FRAMES]` (default 900); SDL_RENDER_DRIVER picks the renderer (with
// "software", set SDL_FRAMEBUFFER_ACCELERATION=0 as the game does, or SDL presents through GL).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 900;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_present: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare_present: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1280, 720);
    // A picture, not a flat colour, so that nothing can take a short cut.
    std::vector<Uint32> pixels(1280 * 720);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xff000000u | Uint32(i * 2654435761u >> 8);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 1280 * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    for (long frame = 0; frame < frames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
