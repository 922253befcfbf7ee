#include "backends/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

namespace rpg {

namespace {

SDL_Rect Rounded(SDL_FRect r) {
    int left = int(std::lround(r.x)), top = int(std::lround(r.y));
    int right = int(std::lround(r.x + r.w)), bottom = int(std::lround(r.y + r.h));
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    return SDL_IntersectRect(&a, &b, &out) ? out : SDL_Rect{a.x, a.y, 0, 0};
}

SDL_FRect ToWindow(const Letterbox& box, Rect canvas) {
    Vec2 corner = box.ToWindow({canvas.x, canvas.y});
    float scale = box.Scale();
    return {corner.x, corner.y, canvas.width * scale, canvas.height * scale};
}

void SetDrawColor(SDL_Renderer* renderer, Color color) {
    SDL_SetRenderDrawColor(renderer, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b),
                           ColorByte(color.a));
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, TextCache::FontResolver resolveFont)
    : painter(renderer),
      atlases(painter),
      tiles(painter, atlases),
      texts(painter, std::move(resolveFont)) {}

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
    tiles.Forget();
    texts.Forget();
    atlases.Forget();
}

void SdlRenderer::Render(const DrawList& list) {
    SDL_Renderer* renderer = painter.Renderer();
    Letterbox box = Box();
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_Rect area = WorldArea(list.camera, box);
    const CameraView& camera = list.camera;
    // A camera lost at NaN or infinity shows nothing rather than smears of it.
    bool world = camera.present && camera.halfHeight > 0 && std::isfinite(camera.halfHeight) &&
                 std::isfinite(camera.position.x) && std::isfinite(camera.position.y) &&
                 area.w > 0 && area.h > 0;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    // A viewport over the whole window needs no black under it.
    bool covered = world && area.x == 0 && area.y == 0 && area.w == width && area.h == height;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SetDrawColor(renderer, covered ? camera.background : Color{0, 0, 0, 1});
    SDL_RenderClear(renderer);
    if (world) DrawWorld(list, area, !covered);
    DrawScreen(list.screen, box);
    SDL_RenderSetClipRect(renderer, nullptr);
    tiles.EndFrame();
    texts.EndFrame();
}

SDL_Rect SdlRenderer::WorldArea(const CameraView& camera, const Letterbox& box) {
    Rect viewport = camera.viewport;
    return Rounded({float(box.x) + viewport.x * float(box.width),
                    float(box.y) + (1 - viewport.y - viewport.height) * float(box.height),
                    viewport.width * float(box.width), viewport.height * float(box.height)});
}

void SdlRenderer::DrawWorld(const DrawList& list, const SDL_Rect& area, bool fillBackground) {
    SDL_Renderer* renderer = painter.Renderer();
    const CameraView& camera = list.camera;
    if (fillBackground) {
        SetDrawColor(renderer, camera.background);
        SDL_RenderFillRect(renderer, &area);
    }
    SDL_RenderSetClipRect(renderer, &area);

    WorldView view;
    view.x = float(area.x);
    view.y = float(area.y);
    view.width = float(area.w);
    view.height = float(area.h);
    view.scale = view.height / (2 * camera.halfHeight);
    view.left = camera.position.x - view.width / view.scale / 2;
    view.top = camera.position.y + camera.halfHeight;
    for (const WorldCommand& command : list.world) {
        if (command.kind == WorldCommand::Kind::TileLayer)
            tiles.Draw(command, view, list.time);
        else
            DrawSprite(command, view);
    }
}

void SdlRenderer::DrawSprite(const WorldCommand& command, const WorldView& view) {
    const Sprite* sprite = command.sprite;
    if (!sprite || command.color.a <= 0 || sprite->pixelsPerUnit <= 0) return;
    float width = float(sprite->rect.width) / sprite->pixelsPerUnit * command.scale.x * view.scale;
    float height =
        float(sprite->rect.height) / sprite->pixelsPerUnit * command.scale.y * view.scale;
    if (!(width > 0 && height > 0)) return;
    Vec2 pivot = view.ToWindow(command.position);
    // Mirroring happens about the pivot, as the sprite's own x and y turn around.
    float pivotX = (command.flipX ? 1 - sprite->pivot.x : sprite->pivot.x) * width;
    float pivotY = (command.flipY ? sprite->pivot.y : 1 - sprite->pivot.y) * height;
    float reach = std::hypot(std::max(pivotX, width - pivotX), std::max(pivotY, height - pivotY));
    if (pivot.x + reach < view.x || pivot.x - reach > view.x + view.width ||
        pivot.y + reach < view.y || pivot.y - reach > view.y + view.height)
        return;
    SDL_Texture* texture = atlases.Find(sprite->image);
    if (!texture) return;
    int flip = (command.flipX ? SDL_FLIP_HORIZONTAL : 0) | (command.flipY ? SDL_FLIP_VERTICAL : 0);
    ModulateTexture(texture, command.color.r, command.color.g, command.color.b, command.color.a);
    painter.Copy(texture, SpriteSource(*sprite),
                 {pivot.x - pivotX, pivot.y - pivotY, width, height}, -command.rotation,
                 {pivotX, pivotY}, SDL_RendererFlip(flip));
}

void SdlRenderer::PushClip(SDL_FRect area) {
    clips.push_back(Intersect(clips.back(), Rounded(area)));
    SDL_RenderSetClipRect(painter.Renderer(), &clips.back());
}

void SdlRenderer::PopClip() {
    if (clips.size() > 1) clips.pop_back();
    SDL_RenderSetClipRect(painter.Renderer(), &clips.back());
}

void SdlRenderer::DrawScreen(const ScreenList& screen, const Letterbox& box) {
    SDL_Renderer* renderer = painter.Renderer();
    clips.assign(1, SDL_Rect{box.x, box.y, box.width, box.height});
    SDL_RenderSetClipRect(renderer, &clips.back());
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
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
                SetDrawColor(renderer, command.color);
                {
                    SDL_FRect area = ToWindow(box, command.rect);
                    SDL_RenderFillRectF(renderer, &area);
                }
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
        SDL_FRect shown = area;
        if (style.fill == FillMethod::Horizontal) {
            shown.w *= amount;
        } else {
            shown.h *= amount;
            shown.y += area.h - shown.h;
        }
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
        float fitX = std::min(1.0f, area.w / std::max((b.left + b.right) * scale, 1e-6f));
        float fitY = std::min(1.0f, area.h / std::max((b.top + b.bottom) * scale, 1e-6f));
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
    request.pixelSize = std::max(1, int(std::lround(command.fontSize * scale)));
    request.wrapWidth =
        command.wrapWidth > 0 ? std::max(1, int(std::lround(command.wrapWidth * scale))) : 0;
    request.alignment = command.horizontal;
    const TextCache::Rendered& rendered = texts.Find(request);
    if (!rendered.texture) return;
    SDL_FRect area = ToWindow(box, command.rect);
    float width = float(rendered.width), height = float(rendered.height);
    float x = area.x, y = area.y;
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
