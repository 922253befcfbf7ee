/*
 * Builds each frame's draw list from the components and tile layers registered here, then passes
 * it to the target. Draw fixes the camera and the light first, because the world commands depend
 * on both, then sorts the world, then runs the screen drawers. Two results are carried between
 * frames to save work: the renderers stay in the last drawing order, and the screen steps are kept
 * until the drawers or the hierarchy change.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Atlas.h"
#include "platform/Camera.h"
#include "platform/GlobalLight.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace rpg {

namespace {

void Install(Engine& engine) {
    RegisterSpriteAssets(engine.Content());
    engine.AddSubsystem(std::make_unique<RenderSystem>(engine));
}

// Its initialiser registers the module when the program starts; the value itself is not read.
[[maybe_unused]] const bool installed = RegisterEngineModule(Install);

// Keeps the list sorted by creation, whatever order the items are enabled in, so front() is the
// oldest one.
template <class T>
void InsertByCreation(std::vector<T*>& list, T& item) {
    auto at = std::upper_bound(list.begin(), list.end(), &item, [](const T* a, const T* b) {
        return a->CreationOrder() < b->CreationOrder();
    });
    list.insert(at, &item);
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The part of a rectangle inside the unit square.
Rect ClampToUnit(Rect r) {
    // Right and top are clamped from left and bottom up, so a size is never negative: x 0.5 with
    // width 1 gives width 0.5, and x 2 with width 1 gives x 1 and width 0.
    float left = std::clamp(r.x, 0.0f, 1.0f), bottom = std::clamp(r.y, 0.0f, 1.0f);
    float right = std::clamp(r.x + r.width, left, 1.0f);
    float top = std::clamp(r.y + r.height, bottom, 1.0f);
    return {left, bottom, right - left, top - bottom};
}

// More out of place than this, and a full sort is quicker than insertion.
constexpr size_t kFewOutOfPlace = 16;

bool DrawsBefore(const WorldCommand& a, const WorldCommand& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.kind == WorldCommand::Kind::Sprite && a.position.y != b.position.y)
        return a.position.y > b.position.y;
    // Tile layers and renderers count their creation separately, but the kinds are equal by here,
    // so the two counts are never compared with each other.
    return a.creationOrder < b.creationOrder;
}

}  // namespace

RenderSystem& RenderSystem::Of(Engine& engine) {
    // Dereferenced unchecked: the engine must already have this subsystem installed.
    return *engine.FindSubsystem<RenderSystem>();
}

float RenderSystem::ScreenAspect() const {
    ScreenSize size = Screen();
    return size.height > 0 ? float(size.width) / float(size.height) : 16.0f / 9.0f;
}

Camera* RenderSystem::MainCamera() const {
    // The oldest camera with the tag wins; without a tagged one, the oldest of all.
    for (Camera* camera : cameras)
        if (camera->Owner().CompareTag("MainCamera")) return camera;
    return cameras.empty() ? nullptr : cameras.front();
}

void RenderSystem::Add(SpriteRenderer& renderer) {
    // The place does not matter, as the next SortWorld moves it into drawing order.
    renderers.push_back(&renderer);
}
void RenderSystem::Remove(SpriteRenderer& renderer) {
    std::erase(renderers, &renderer);
}
void RenderSystem::Add(Camera& camera) {
    InsertByCreation(cameras, camera);
}
void RenderSystem::Remove(Camera& camera) {
    std::erase(cameras, &camera);
}
void RenderSystem::Add(GlobalLight& light) {
    InsertByCreation(lights, light);
}
void RenderSystem::Remove(GlobalLight& light) {
    std::erase(lights, &light);
}

void RenderSystem::AddTileLayer(const TileLayer& layer) {
    // The count never goes down, so a layer removed and added again draws after its equals.
    tileLayers.push_back({&layer, ++tileLayersAdded});
}

void RenderSystem::RemoveTileLayer(const TileLayer& layer) {
    std::erase_if(tileLayers, [&layer](const TileEntry& entry) { return entry.layer == &layer; });
    // The kept list must not point at a layer that is gone.
    for (WorldCommand& command : frame.world)
        if (command.tiles == &layer) command.tiles = nullptr;
}

void RenderSystem::AddScreenDrawer(const Component& component, ScreenDrawer& drawer) {
    drawers[&component] = &drawer;
    ++drawersChanged;
    stepsKnown = false;
}

void RenderSystem::RemoveScreenDrawer(const Component& component) {
    drawers.erase(&component);
    ++drawersChanged;
    stepsKnown = false;
}

CameraView RenderSystem::View() const {
    CameraView view;
    const Camera* camera = MainCamera();
    if (!camera) return view;
    view.present = true;
    view.position = camera->Owner().Position().XY();
    view.halfHeight = camera->halfHeight;
    view.viewport = ClampToUnit(camera->viewport);
    view.aspect = ScreenAspect();
    // A viewport of half the width on a 16:9 screen gives 16/9 * 0.5 = 8/9. An empty viewport
    // keeps the screen's aspect and avoids a division by zero.
    if (view.viewport.width > 0 && view.viewport.height > 0)
        view.aspect *= view.viewport.width / view.viewport.height;
    view.background = camera->backgroundColor;
    return view;
}

void RenderSystem::CollectWorld() {
    frame.world.clear();
    if (!frame.camera.present) return;
    sorting.clear();
    unsprited.clear();
    for (const TileEntry& entry : tileLayers) {
        // emplace_back() value-initialises the entry, so its renderer is null, which marks a tile
        // layer in SortWorld.
        WorldCommand& command = sorting.emplace_back().command;
        command.kind = WorldCommand::Kind::TileLayer;
        command.layer = entry.layer->Layer();
        command.order = entry.layer->OrderInLayer();
        command.creationOrder = entry.order;
        command.tiles = entry.layer;
        command.position = entry.layer->Origin();
        command.color = Times(entry.layer->Tint(), frame.light);
    }
    for (SpriteRenderer* renderer : renderers) {
        if (!renderer->sprite) {
            // Set aside, not dropped: SortWorld rewrites `renderers` from both lists, so each
            // renderer must be in exactly one of them.
            unsprited.push_back(renderer);
            continue;
        }
        Vec3 position, scale;
        float rotation = 0;
        renderer->Owner().WorldPose(position, rotation, scale);
        Sorting& entry = sorting.emplace_back();
        entry.renderer = renderer;
        WorldCommand& command = entry.command;
        command.layer = renderer->sortingLayer;
        command.order = renderer->orderInLayer;
        command.creationOrder = renderer->CreationOrder();
        command.sprite = renderer->sprite;
        command.position = position.XY();
        command.rotation = rotation;
        command.scale = {std::abs(scale.x), std::abs(scale.y)};
        command.color = Times(renderer->color, frame.light);
        // A negative scale toggles the flip: scale -2 with flipX set gives scale 2 and no flip.
        command.flipX = renderer->flipX != (scale.x < 0);
        command.flipY = renderer->flipY != (scale.y < 0);
    }
    SortWorld();
}

// The drawing order is total (creation decides last), so any sort gives the same list; starting
// from the last frame's order, few commands are out of place and an insertion sort is quickest.
void RenderSystem::SortWorld() {
    auto before = [](const Sorting& a, const Sorting& b) {
        return DrawsBefore(a.command, b.command);
    };
    // Counts neighbours in the wrong order, not all misplaced entries: 1 2 5 3 4 counts one, for 5
    // and 3, though the insertion then moves both 3 and 4.
    size_t outOfPlace = 0;
    for (size_t i = 1; i < sorting.size(); ++i)
        outOfPlace += before(sorting[i], sorting[i - 1]);
    if (outOfPlace > kFewOutOfPlace) {
        std::sort(sorting.begin(), sorting.end(), before);
    } else if (outOfPlace > 0) {
        for (size_t i = 1; i < sorting.size(); ++i) {
            if (!before(sorting[i], sorting[i - 1])) continue;
            // A copy, because the shift below overwrites this slot.
            Sorting moving = sorting[i];
            size_t j = i;
            for (; j > 0 && before(moving, sorting[j - 1]); --j)
                sorting[j] = sorting[j - 1];
            sorting[j] = moving;
        }
    }
    size_t next = 0;
    for (const Sorting& entry : sorting) {
        frame.world.push_back(entry.command);
        // Writes the order back for the next frame. The sprited and unsprited renderers together
        // fill the list exactly.
        if (entry.renderer) renderers[next++] = entry.renderer;
    }
    for (SpriteRenderer* renderer : unsprited)
        renderers[next++] = renderer;
}

void RenderSystem::FindScreenSteps() {
    // A subtree without a drawer draws nothing: the walk keeps to the drawers' paths.
    paths.clear();
    for (const auto& entry : drawers)
        for (const SceneObject* o = &entry.first->Owner(); o; o = o->Parent())
            paths.push_back(o);
    // Drawers share ancestors, so objects repeat. Sorting brings the repeats together for unique
    // and allows the binary search in OnPaths.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    screenSteps.clear();
    for (const SceneObject* root : engine.Roots())
        if (OnPaths(root)) AddScreenSteps(*root);
    stepsKnown = true;
    stepsOrder = SceneObject::OrderRevision();
}

bool RenderSystem::OnPaths(const SceneObject* object) const {
    return std::binary_search(paths.begin(), paths.end(), object);
}

// Nests the calls like brackets: an object with drawers A and B and a child with C gives A, B, C,
// then the after calls for C, B, A.
void RenderSystem::AddScreenSteps(const SceneObject& object) {
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i)
        if (auto it = drawers.find(components[i].get()); it != drawers.end())
            screenSteps.push_back({it->first, it->second, false});
    for (const SceneObject* child : object.Children())
        if (OnPaths(child)) AddScreenSteps(*child);
    for (size_t i = components.size(); i-- > 0;)
        if (auto it = drawers.find(components[i].get()); it != drawers.end())
            screenSteps.push_back({it->first, it->second, true});
}

// The walk skips inactive objects, and a drawer's object is active only if all above it are.
void RenderSystem::CollectScreen() {
    if (!stepsKnown || stepsOrder != SceneObject::OrderRevision()) FindScreenSteps();
    // Drawers may be added or removed during the walk. That leaves screenSteps untouched and only
    // clears stepsKnown, so the loop stays valid and a new drawer first draws next frame.
    uint64_t drawersAtStart = drawersChanged;
    for (const ScreenStep& step : screenSteps) {
        // A drawer that went during the walk draws no more.
        if (drawersChanged != drawersAtStart && !drawers.count(step.component)) continue;
        // Must come after the lookup above, since a removed component may no longer exist.
        if (!step.component->Owner().ActiveInHierarchy()) continue;
        if (step.afterChildren)
            step.drawer->DrawScreenAfterChildren(frame.screen);
        else
            step.drawer->DrawScreen(frame.screen);
    }
}

void RenderSystem::Draw() {
    frame.frame = engine.Frame();
    frame.time = engine.Now();
    ScreenSize size = Screen();
    frame.screenWidth = size.width;
    frame.screenHeight = size.height;
    frame.camera = View();
    const GlobalLight* light = Light();
    frame.light = light ? light->Tint() : Color{};
    CollectWorld();
    frame.screen.Clear();
    if (!drawers.empty()) CollectScreen();
    frame.screen.Finish();
    if (!notice.empty()) DrawNotice();
    // Without a target the list is still built and can be read through LastFrame.
    if (target) target->Render(frame);
}

void RenderSystem::DrawNotice() {
    // Room for three lines: a fault names a file and a place in it before it says what is wrong.
    constexpr float kHeight = 84, kMargin = 12;
    frame.screen.Rectangle({0, 0, DrawList::canvasWidth, kHeight}, {0.25f, 0.02f, 0.02f, 0.9f});
    TextStyle style;
    style.size = 20;
    style.color = {1, 0.85f, 0.55f, 1};
    style.vertical = VerticalAlignment::Middle;
    // 1280 less a margin of 12 on both sides leaves 1256 for the text.
    style.wrapWidth = DrawList::canvasWidth - 2 * kMargin;
    frame.screen.Text(notice, {kMargin, 0, style.wrapWidth, kHeight}, style);
}

}  // namespace rpg
