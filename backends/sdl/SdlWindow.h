#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/Math.h"

namespace rpg {

// The game's window and its renderer: resizable, nearest-neighbour scaling, batched, vsync'd
// unless told otherwise.
class SdlWindow {
  public:
    // Nullptr, with SDL's reason in `error`, when no window can be made.
    static std::unique_ptr<SdlWindow> Open(const char* title, int width, int height,
                                           bool fullScreen, bool vsync, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* Renderer() const { return renderer; }
    bool FullScreen() const;
    void SetFullScreen(bool fullScreen);
    void Resize(int width, int height);
    // A point of the window, 0 to 1 across and down, in canvas pixels.
    Vec2 ToCanvas(Vec2 normalized) const;
    // Writes what has been drawn since the last present as a PNG file.
    bool SavePng(const std::string& path, std::string& error) const;
    void Present() { SDL_RenderPresent(renderer); }
    // Of the display the window is on; 60 where the display does not say.
    int RefreshRate() const;

  private:
    SdlWindow() = default;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

}  // namespace rpg
