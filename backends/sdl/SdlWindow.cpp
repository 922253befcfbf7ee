/*
 * Opens the window with its renderer and answers questions about both. Open sets SDL's hints,
 * creates the window, then tries an accelerated renderer and falls back to software. Sizes for
 * drawing, touch points and screenshots are taken from the renderer's output, while Resize works
 * in window units; the two can differ on high-DPI displays.
 */
#include "backends/sdl/SdlWindow.h"

#include <SDL_image.h>

#include "backends/sdl/Letterbox.h"
#include "platform/Log.h"

namespace rpg {

namespace {

// SDL_FRAMEBUFFER_ACCELERATION set in the environment still has the last word.
void NoFramebufferTexture() {
    // Default priority gives way to a value from the environment or one set earlier at a higher
    // priority.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const char* title, int width, int height,
                                           bool fullScreen, bool vsync, std::string& error) {
    // The hints must be set before the renderer exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // A software renderer shows its frames itself: through a texture, SDL would load a GL driver
    // (one that draws on the processor, where there is no GPU) to present every frame.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcasecmp(driver, "software") == 0) NoFramebufferTexture();
    // Owned from the start, so that each early return below destroys whatever has been made so
    // far.
    std::unique_ptr<SdlWindow> made(new SdlWindow());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    made->window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, flags);
    if (!made->window) {
        error = SDL_GetError();
        return nullptr;
    }
    // Index -1 lets SDL pick the first driver that offers the requested flags. Render targets are
    // requested because the world is composed into a texture.
    made->renderer = SDL_CreateRenderer(
        made->window, -1, (vsync ? SDL_RENDERER_PRESENTVSYNC : 0) | SDL_RENDERER_TARGETTEXTURE);
    if (!made->renderer) {
        Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() +
                     "); drawing in software");
        // Must again come before the renderer is created, as the earlier check covered only a
        // driver named in the hint.
        NoFramebufferTexture();
        made->renderer = SDL_CreateRenderer(made->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!made->renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(made->renderer, &info) == 0)
        Log::Info(std::string("Renderer: ") + info.name);
    return made;
}

SdlWindow::~SdlWindow() {
    // The renderer draws into the window, so it goes first. Either may be null when Open gave up
    // halfway.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
}

bool SdlWindow::FullScreen() const {
    // SDL's desktop full-screen flag contains this bit, so the test recognises both kinds of full
    // screen.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::SetFullScreen(bool fullScreen) {
    if (fullScreen == FullScreen()) return;
    if (SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Cannot change to ") + (fullScreen ? "full screen" : "a window") +
                     ": " + SDL_GetError());
}

void SdlWindow::Resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("A display of " + std::to_string(width) + "x" + std::to_string(height) +
                   " was asked for; expected a width and a height above 0");
        return;
    }
    // In full screen the request is dropped, not kept for the return to a window.
    if (!FullScreen()) SDL_SetWindowSize(window, width, height);
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window);
    // SDL reports a rate of 0 when the display does not specify one, so that case falls back like
    // a failed query.
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return 60;
    return mode.refresh_rate;
}

Vec2 SdlWindow::ToCanvas(Vec2 normalized) const {
    int width = 0, height = 0;
    // The fractions are scaled by the output's pixels, the same size the renderer fits its
    // letterbox to, so a touch meets what is drawn there.
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return Letterbox::Fit(width, height)
        .ToCanvas({normalized.x * float(width), normalized.y * float(height)});
}

bool SdlWindow::SavePng(const std::string& path, std::string& error) const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    // The chain stops at the first step that fails, so the pixels are not read without a surface,
    // and SDL's error still belongs to that step when it is stored below.
    bool saved = surface &&
                 SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels,
                                      surface->pitch) == 0 &&
                 IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) error = SDL_GetError();
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace rpg
