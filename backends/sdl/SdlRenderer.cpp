/*
 * Draws a frame in two passes that share one painter. The world is composed at its sprites' own
 * pixel size into a separate canvas and copied into the camera's viewport; the screen commands are
 * then drawn over it straight at the output's resolution. Render fixes the order: compose, return
 * to the output, fill the bars, copy the world, draw the screen, and lastly let the painter and
 * caches end their frame. World coordinates run upwards and window coordinates downwards, so
 * several vertical formulas here are turned around. The screen pass keeps a stack of clips whose
 * first entry is the letterbox.
 */
#include "backends/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

namespace rpg {

namespace {

// Rounds the edges, not the size, so rectangles that share an edge still share it in whole pixels.
// With x 10.4 and width 5.2 the edges become 10 and 16, giving width 6, where rounding the width
// alone would give 5.
SDL_Rect Rounded(SDL_FRect r) {
    int left = int(std::lround(r.x)), top = int(std::lround(r.y));
    int right = int(std::lround(r.x + r.w)), bottom = int(std::lround(r.y + r.h));
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

// Without an overlap the result is an empty rectangle at a's corner. Further intersections with it
// stay empty, which is what Clipped() tests.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    return SDL_IntersectRect(&a, &b, &out) ? out : SDL_Rect{a.x, a.y, 0, 0};
}

// The letterbox's offset applies to the corner alone; width and height are only scaled.
SDL_FRect ToWindow(const Letterbox& box, Rect canvas) {
    Vec2 corner = box.ToWindow({canvas.x, canvas.y});
    float scale = box.Scale();
    return {corner.x, corner.y, canvas.width * scale, canvas.height * scale};
}

SDL_Color ToSdl(Color color) {
    return {ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a)};
}

SDL_FRect ToFloat(const SDL_Rect& r) {
    return {float(r.x), float(r.y), float(r.w), float(r.h)};
}

}  // namespace

// The painter is declared first in the class and so is built before the caches that receive it,
// and is destroyed after them. The atlases must likewise precede the tiles.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, TextCache::FontResolver resolveFont,
                         SDL_Surface* output)
    : painter(renderer, output),
      atlases(painter),
      tiles(painter, atlases),
      texts(painter, std::move(resolveFont)),
      world(painter) {}

// Asked anew at every call, so a resized window needs no notification. The size is in output
// pixels, which on a high-DPI display can outnumber the window's own units.
Letterbox SdlRenderer::Box() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(painter.Renderer(), &width, &height);
    return Letterbox::Fit(width, height);
}

ScreenSize SdlRenderer::Size() const {
    Letterbox box = Box();
    return {box.width, box.height};
}

void SdlRenderer::DeviceReset() {
    painter.Forget();
    world.Forget();
    tiles.Forget();
    texts.Forget();
    atlases.Forget();
}

void SdlRenderer::Render(const DrawList& list) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(painter.Renderer(), &width, &height);
    painter.BeginFrame(width, height);
    Letterbox box = Letterbox::Fit(width, height);
    SDL_Rect area = WorldArea(list.camera, box);
    const CameraView& camera = list.camera;
    // A camera lost at NaN or infinity shows nothing rather than smears of it.
    bool shown = camera.present && camera.halfHeight > 0 && std::isfinite(camera.halfHeight) &&
                 std::isfinite(camera.position.x) && std::isfinite(camera.position.y) &&
                 area.w > 0 && area.h > 0;
    // While the world is hidden an empty list is passed, so no tile layer counts as still in use.
    tiles.KeepOnly(shown ? list.world : std::vector<WorldCommand>{});
    bool composed = shown && ComposeWorld(list, area);
    // From here on drawing goes to the output itself, however ComposeWorld ended.
    painter.SetTarget(nullptr);
    if (!shown) {
        painter.Clear({0, 0, 0, 255});
    } else {
        FillAround(area, width, height);
        // Composing fails when no command has a usable pixel size or the canvas cannot begin; the
        // viewport then shows the plain background colour.
        if (composed)
            world.CopyTo(area);
        else
            painter.Fill(ToFloat(area), ToSdl(camera.background), SDL_BLENDMODE_NONE);
    }
    // Drawn after the world so that the screen's commands lie on top of it.
    DrawScreen(list.screen, box);
    // DrawScreen leaves its last clip set; it is lifted here so that it does not outlast the
    // frame.
    painter.SetClip(nullptr);
    painter.EndFrame();
    texts.EndFrame();
    atlases.EndFrame();
}

void SdlRenderer::FillAround(const SDL_Rect& area, int width, int height) {
    // Black bars only where the world does not reach: the world's copy covers the rest.
    const SDL_Color black{0, 0, 0, 255};
    // The top and bottom bars take the full width and the side bars only the area's height, so no
    // corner is painted twice. For a 1280x800 output and an area of 1280x720 at y 40, the bars
    // above and below are 40 high and the side bars, 0 wide, are skipped.
    const SDL_Rect bars[] = {{0, 0, width, area.y},
                             {0, area.y + area.h, width, height - area.y - area.h},
                             {0, area.y, area.x, area.h},
                             {area.x + area.w, area.y, width - area.x - area.w, area.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) painter.Fill(ToFloat(bar), black, SDL_BLENDMODE_NONE);
}

// The viewport's y counts from the bottom of the letterbox. With a letterbox 720 high at y 40, a
// viewport of y 0.5 and height 0.5 gives a top of 40 + (1 - 0.5 - 0.5) * 720 = 40 and a height of
// 360: the upper half.
SDL_Rect SdlRenderer::WorldArea(const CameraView& camera, const Letterbox& box) {
    Rect viewport = camera.viewport;
    return Rounded({float(box.x) + viewport.x * float(box.width),
                    float(box.y) + (1 - viewport.y - viewport.height) * float(box.height),
                    viewport.width * float(box.width), viewport.height * float(box.height)});
}

// Takes the largest value so that coarser sprites are enlarged rather than finer ones losing
// pixels. The result is 0 when nothing in the list has a positive, finite size, and ComposeWorld
// then stops.
float SdlRenderer::NativePixelsPerUnit(const DrawList& list) {
    float finest = 0;
    for (size_t i = 0; i < list.world.size(); ++i) {
        const WorldCommand& command = list.world[i];
        float perUnit = command.sprite ? command.sprite->pixelsPerUnit : 0;
        if (command.kind == WorldCommand::Kind::TileLayer) {
            TileChunkCache::Stack stack = TileChunkCache::StackAt(list.world, i);
            perUnit = tiles.PixelsPerUnit(stack);
            // The loop's own increment takes the last step: a stack of 3 found at index 4 moves i
            // to 6, and the loop goes on at 7.
            i += stack.count - 1;
        }
        if (std::isfinite(perUnit)) finest = std::max(finest, perUnit);
    }
    return finest;
}

// Compares the edges of each unrotated, visible sprite with the view's, in world units. The area
// must have a height and pixelsPerUnit must be above 0, which Render and ComposeWorld check
// beforehand. For example, a 1280x720 area with half height 5.625 has half width 10, so a centred
// 320x180 sprite at 16 pixels a unit, 20 by 11.25 units, just covers it.
bool SdlRenderer::Backdrop(const DrawList& list, const SDL_Rect& area, float pixelsPerUnit) {
    const CameraView& camera = list.camera;
    float halfHeight = camera.halfHeight;
    float halfWidth = halfHeight * float(area.w) / float(area.h);
    // Half a world pixel of tolerance, 0.03125 units at 16 pixels a unit, so that rounding errors
    // do not make an exactly fitting sprite fail.
    float slack = 0.5f / pixelsPerUnit;
    return std::any_of(list.world.begin(), list.world.end(), [&](const WorldCommand& command) {
        const Sprite* sprite = command.sprite;
        if (!sprite || command.rotation != 0 || command.color.a <= 0 ||
            !(sprite->pixelsPerUnit > 0))
            return false;
        float width = float(sprite->rect.width) / sprite->pixelsPerUnit * command.scale.x;
        float height = float(sprite->rect.height) / sprite->pixelsPerUnit * command.scale.y;
        float left =
            command.position.x - (command.flipX ? 1 - sprite->pivot.x : sprite->pivot.x) * width;
        float top =
            command.position.y + (command.flipY ? sprite->pivot.y : 1 - sprite->pivot.y) * height;
        return left <= camera.position.x - halfWidth + slack &&
               left + width >= camera.position.x + halfWidth - slack &&
               top >= camera.position.y + halfHeight - slack &&
               top - height <= camera.position.y - halfHeight + slack;
    });
}

bool SdlRenderer::ComposeWorld(const DrawList& list, const SDL_Rect& area) {
    float perUnit = NativePixelsPerUnit(list);
    // Must come before Backdrop, which divides by this value.
    if (!(perUnit > 0)) return false;
    WorldCanvas::Grid grid =
        Backdrop(list, area, perUnit) ? WorldCanvas::Grid::Camera : WorldCanvas::Grid::World;
    WorldCanvas::Layout layout = WorldCanvas::Fit(list.camera, area, perUnit, grid);
    // Ground that hides the whole view hides the background too: no need to clear it.
    bool covered = !list.world.empty() && list.world[0].kind == WorldCommand::Kind::TileLayer &&
                   tiles.Covers(TileChunkCache::StackAt(list.world, 0), layout.view);
    // Nothing may be cleared or drawn for the world until the canvas has begun; on failure Render
    // fills the area instead.
    if (!world.Begin(layout)) return false;
    if (!covered) painter.Clear(ToSdl(list.camera.background));
    // The list's order is the drawing order, so later commands cover earlier ones.
    for (size_t i = 0; i < list.world.size(); ++i) {
        const WorldCommand& command = list.world[i];
        if (command.kind == WorldCommand::Kind::TileLayer) {
            TileChunkCache::Stack stack = TileChunkCache::StackAt(list.world, i);
            tiles.Draw(stack, layout.view, list.time);
            i += stack.count - 1;
        } else {
            DrawSprite(command, layout.view);
        }
    }
    return true;
}

void SdlRenderer::DrawSprite(const WorldCommand& command, const WorldView& view) {
    const Sprite* sprite = command.sprite;
    if (!sprite || command.color.a <= 0 || sprite->pixelsPerUnit <= 0) return;
    float width = float(sprite->rect.width) / sprite->pixelsPerUnit * command.scale.x * view.scale;
    float height =
        float(sprite->rect.height) / sprite->pixelsPerUnit * command.scale.y * view.scale;
    // Written as a negated test so that NaN is turned away along with zero and negative sizes.
    if (!(width > 0 && height > 0)) return;
    Vec2 pivot = view.ToWindow(command.position);
    // Mirroring happens about the pivot, as the sprite's own x and y turn around.
    float pivotX = (command.flipX ? 1 - sprite->pivot.x : sprite->pivot.x) * width;
    // The sprite's pivot counts from its bottom edge, the target from its top. At pivot.y 0.25 and
    // height 32 the pivot lies 24 pixels below the top, or 8 when flipped.
    float pivotY = (command.flipY ? sprite->pivot.y : 1 - sprite->pivot.y) * height;
    // The distance from the pivot to the farthest corner bounds the sprite at whatever angle it is
    // turned. A 32x32 sprite with a centred pivot reaches about 22.6 pixels. Sprites wholly
    // outside the view are dropped before their atlas is looked up.
    float reach = std::hypot(std::max(pivotX, width - pivotX), std::max(pivotY, height - pivotY));
    if (pivot.x + reach < view.x || pivot.x - reach > view.x + view.width ||
        pivot.y + reach < view.y || pivot.y - reach > view.y + view.height)
        return;
    SDL_Texture* texture = atlases.Find(sprite->image);
    if (!texture) return;
    int flip = (command.flipX ? SDL_FLIP_HORIZONTAL : 0) | (command.flipY ? SDL_FLIP_VERTICAL : 0);
    ModulateTexture(texture, command.color.r, command.color.g, command.color.b, command.color.a);
    // On the world's pixel grid, the nearest pixel: SDL would cut towards zero.
    float left = std::round(pivot.x - pivotX), top = std::round(pivot.y - pivotY);
    // SDL turns clockwise for positive angles, so the command's angle is negated. The rotation
    // centre is given relative to the target's corner, hence the pivot's offsets.
    painter.Copy(texture, SpriteSource(*sprite), {left, top, width, height}, -command.rotation,
                 {pivotX, pivotY}, SDL_RendererFlip(flip));
}

// A nested clip is cut by the one around it, so it can shrink the visible area but never widen it.
void SdlRenderer::PushClip(SDL_FRect area) {
    clips.push_back(Intersect(clips.back(), Rounded(area)));
    painter.SetClip(&clips.back());
}

void SdlRenderer::PopClip() {
    // The letterbox's entry stays even if the list pops too often, because SetClip and Clipped()
    // read the last element.
    if (clips.size() > 1) clips.pop_back();
    painter.SetClip(&clips.back());
}

void SdlRenderer::DrawScreen(const ScreenList& screen, const Letterbox& box) {
    // The stack starts afresh for every list, so a push left open in one frame does not carry into
    // the next.
    clips.assign(1, SDL_Rect{box.x, box.y, box.width, box.height});
    painter.SetClip(&clips.back());
    // Pushes and pops are carried out even under an empty clip, to keep the stack in step; only
    // the drawing is skipped.
    for (const ScreenCommand& command : screen.Commands()) {
        switch (command.kind) {
            case ScreenCommand::Kind::PushClip:
                PushClip(ToWindow(box, command.rect));
                break;
            case ScreenCommand::Kind::PopClip:
                PopClip();
                break;
            case ScreenCommand::Kind::Rectangle:
                if (Clipped() || command.color.a <= 0) break;
                painter.Fill(ToWindow(box, command.rect), ToSdl(command.color),
                             SDL_BLENDMODE_BLEND);
                break;
            case ScreenCommand::Kind::Image:
                if (!Clipped()) DrawImage(command, box);
                break;
            case ScreenCommand::Kind::Text:
                if (!Clipped()) DrawText(screen, command, box);
                break;
        }
    }
}

void SdlRenderer::DrawImage(const ScreenCommand& command, const Letterbox& box) {
    // An image command must carry a sprite.
    const Sprite& sprite = *command.sprite;
    SDL_Texture* texture = atlases.Find(sprite.image);
    if (!texture || command.color.a <= 0) return;
    SDL_FRect area = ToWindow(box, command.rect);
    if (area.w <= 0 || area.h <= 0) return;
    const ImageStyle& style = command.image;
    bool filled = style.fill != FillMethod::None;
    if (filled) {
        float amount = std::clamp(style.fillAmount, 0.0f, 1.0f);
        if (amount <= 0) return;
        // A partial fill cuts the image off instead of squeezing it. An area 200 wide filled to
        // 0.25 shows its left 50 pixels; a vertical fill of an area 100 high shows the bottom 25,
        // starting 75 further down.
        SDL_FRect shown = area;
        if (style.fill == FillMethod::Horizontal) {
            shown.w *= amount;
        } else {
            shown.h *= amount;
            shown.y += area.h - shown.h;
        }
        // The early returns all lie above this push, so the pop at the end always matches it.
        PushClip(shown);
    }
    ModulateTexture(texture, command.color.r, command.color.g, command.color.b, command.color.a);
    const Borders& b = style.borders;
    SDL_Rect source = SpriteSource(sprite);
    if (b == Borders{}) {
        painter.Copy(texture, source, area);
    } else {
        // Corners keep their size in canvas pixels unless the image is too small for them.
        float scale = box.Scale();
        // When two opposite borders exceed the area, both shrink alike. Borders of 20 and 20 at
        // scale 2 need 80 pixels; in an area 60 wide the factor is 0.75, each takes 30 and the
        // middle vanishes. The tiny minimum avoids dividing by zero without borders on that axis.
        float fitX = std::min(1.0f, area.w / std::max((b.left + b.right) * scale, 1e-6f));
        float fitY = std::min(1.0f, area.h / std::max((b.top + b.bottom) * scale, 1e-6f));
        // Four cuts bound three bands. A source 32 wide with borders of 8 is cut at 0, 8, 24 and
        // 32; the outer bands keep their proportion to the border and the middle one stretches.
        int sx[4] = {0, int(b.left), source.w - int(b.right), source.w};
        int sy[4] = {0, int(b.top), source.h - int(b.bottom), source.h};
        float dx[4] = {area.x, area.x + b.left * scale * fitX,
                       area.x + area.w - b.right * scale * fitX, area.x + area.w};
        float dy[4] = {area.y, area.y + b.top * scale * fitY,
                       area.y + area.h - b.bottom * scale * fitY, area.y + area.h};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                SDL_Rect part{source.x + sx[column], source.y + sy[row],
                              sx[column + 1] - sx[column], sy[row + 1] - sy[row]};
                SDL_FRect target{dx[column], dy[row], dx[column + 1] - dx[column],
                                 dy[row + 1] - dy[row]};
                // A border of 0 or a vanished middle leaves an empty band, which is skipped.
                if (part.w > 0 && part.h > 0 && target.w > 0 && target.h > 0)
                    painter.Copy(texture, part, target);
            }
        }
    }
    if (filled) PopClip();
}

void SdlRenderer::DrawText(const ScreenList& screen, const ScreenCommand& command,
                           const Letterbox& box) {
    if (command.color.a <= 0) return;
    float scale = box.Scale();
    TextCache::Request request;
    request.text = screen.TextOf(command);
    request.font = screen.FontOf(command);
    // Text is rendered at its final size in output pixels, so 24 at scale 1.5 asks for 36, and the
    // result is copied below without scaling.
    request.pixelSize = std::max(1, int(std::lround(command.fontSize * scale)));
    // A positive width stays at least 1, since rounding it to 0 would turn it into the value
    // passed for no wrap width.
    request.wrapWidth =
        command.wrapWidth > 0 ? std::max(1, int(std::lround(command.wrapWidth * scale))) : 0;
    request.alignment = command.horizontal;
    request.visibleLength = command.visibleLength;
    const TextCache::Rendered& rendered = texts.Find(request);
    if (!rendered.texture) return;
    SDL_FRect area = ToWindow(box, command.rect);
    float width = float(rendered.width), height = float(rendered.height);
    float x = area.x, y = area.y;
    // The request aligned the lines within the text; this places the whole block. A block 120 wide
    // in an area of 200 moves by 40 when centred and by 80 at the right. A block wider than the
    // area gets a negative shift and sticks out.
    if (command.horizontal == HorizontalAlignment::Center) x += (area.w - width) / 2;
    if (command.horizontal == HorizontalAlignment::Right) x += area.w - width;
    if (command.vertical == VerticalAlignment::Middle) y += (area.h - height) / 2;
    if (command.vertical == VerticalAlignment::Bottom) y += area.h - height;
    ModulateTexture(rendered.texture, command.color.r, command.color.g, command.color.b,
                    command.color.a);
    // Whole pixels keep the glyphs sharp.
    painter.Copy(rendered.texture, {0, 0, rendered.width, rendered.height},
                 {std::round(x), std::round(y), width, height});
}

}  // namespace rpg
