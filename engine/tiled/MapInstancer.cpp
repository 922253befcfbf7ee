/*
 * Turns a loaded Tiled map into children of a scene object. Expand finds the map's asset and walks
 * the layer tree depth first; tile layers get their components, and object layers make template
 * instances, noted by Tiled id. An instance with an override of object type waits until the walk
 * is over, when the instances it may name exist and the id list is sorted. The builder's location
 * is pushed and popped on the way, so that a fault names its layer, object and property. Expand
 * does not clear these lists or the layer count, so each call needs a new MapInstancer.
 */
#include "engine/tiled/MapInstancer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/ObjectBuilder.h"
#include "engine/tiled/MapAsset.h"
#include "engine/tiled/MapLoader.h"
#include "engine/tiled/TileCollision.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/TileMap.h"

namespace rpg {

namespace {

constexpr float kUnit = MapAsset::kPixelsPerUnit;

// Tiled's pixels (y down) as local units (y up).
Vec2 Units(double x, double y) {
    // With 16 pixels to a unit, the pixel (32, 48) becomes (2, -3).
    return {float(x / kUnit), float(-y / kUnit)};
}

std::string Quote(const std::string& text) {
    return "\"" + text + "\"";
}

// Where an instance stands: see the class comment.
Vec2 Anchor(const tiled::MapObject& object) {
    // The way from (x, y) to the anchor before the object is turned. Points, polygons and
    // polylines keep zero, so their rotation does not move them.
    double dx = 0, dy = 0;
    switch (object.shape) {
        case tiled::Shape::Rectangle:
        case tiled::Shape::Ellipse:
        case tiled::Shape::Text:
            dx = object.width / 2;
            dy = object.height / 2;
            break;
        // Tiled puts a tile object's (x, y) at its bottom left by default, so half the width leads
        // to the middle of the bottom edge.
        case tiled::Shape::Tile:
            dx = object.width / 2;
            break;
        default:
            break;
    }
    // Tiled turns objects clockwise about their (x, y).
    double radians = object.rotation * std::numbers::pi / 180;
    double c = std::cos(radians), s = std::sin(radians);
    // With y down, this matrix turns clockwise. A 32 x 16 rectangle at (0, 0) turned by 90 degrees
    // has the offset (16, 8), which becomes (-8, 16) in pixels and (-0.5, -1) in units.
    return Units(object.x + dx * c - dy * s, object.y + dx * s + dy * c);
}

// Channel by channel, so that a group's tint and alpha carry over to the layers in it.
Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The builder's location key of a map object, "object 12", which has nothing to escape.
std::string ObjectKey(const tiled::MapObject& object) {
    // The number goes in at offset 7, right after the space. An int needs at most 11 characters,
    // so 24 bytes suffice; to_chars writes no terminator, so its end pointer bounds the string.
    char key[24] = "object ";
    return std::string(key, std::to_chars(key + 7, key + sizeof key, object.id).ptr);
}

// Tells "Class.field" names by a first dot with text on both sides: "Sprite.color" is one, while
// "color", ".color" and "color." are ordinary properties.
bool IsOverride(const std::string& name) {
    size_t dot = name.find('.');
    return dot != std::string::npos && dot > 0 && dot + 1 < name.size();
}

// The cells of a tile layer as one grid of its width and height: a finite layer's own, which
// the asset keeps, or an infinite one's chunks placed in a grid of their bounds. False when that
// grid would be too large.
bool LayerGrid(const MapAsset& asset, const tiled::Layer& layer, TileGrid& grid) {
    if (layer.chunks.empty()) {
        // Points at the layer's cells but shares ownership of the whole asset, so nothing is
        // copied and the cells live as long as the grid. This needs an asset that a shared_ptr
        // already owns.
        grid = TileGrid(std::shared_ptr<const std::vector<TileMapCell>>(asset.shared_from_this(),
                                                                        &layer.cells));
        return true;
    }
    // Two small chunks far apart can span a huge grid, so the bounds are tested before memory is
    // taken, in 64 bits because each side can be as large as INT_MAX.
    if (int64_t(layer.width) * layer.height > tiled::kMaxMapCells) return false;
    // Cleared first, as the chunks need not cover it.
    std::vector<TileMapCell> cells(size_t(layer.width) * size_t(layer.height));
    for (const tiled::Chunk& chunk : layer.chunks) {
        // Row by row, so that the inner loop has no division.
        size_t at =
            size_t(chunk.y - layer.startY) * size_t(layer.width) + size_t(chunk.x - layer.startX);
        // In a grid 32 wide that starts at (-16, 0), a chunk at (0, 16) begins at 16 * 32 + 16 =
        // 528, and its next row at 560. Where chunks overlap, the later one wins.
        for (size_t i = 0; i < chunk.cells.size();
             i += size_t(chunk.width), at += size_t(layer.width))
            std::copy_n(&chunk.cells[i], std::min(chunk.cells.size() - i, size_t(chunk.width)),
                        &cells[at]);
    }
    grid = std::move(cells);
    return true;
}

}  // namespace

// Adds nothing when the value does not convert to a path or the map cannot be had. The path stays
// in the member, as AddTiles gives it to the renderers.
void MapInstancer::Expand(SceneObject& root, const Value& value) {
    if (!FieldTraits<std::string>::FromValue(value, path, builder)) return;
    std::vector<std::string> faults;
    asset = MapAsset::Find(engine.Content(), path, faults);
    for (const std::string& fault : faults)
        builder.Fault(fault);
    if (!asset) return;
    AddLayers(asset->map.layers, root, Color{}, true);
    // Maps number their objects in order, so this seldom sorts; of equal ids the later counts.
    auto byTheirId = [](const auto& a, const auto& b) { return a.first < b.first; };
    // PropertyValue's binary search needs this order. The sort must be stable, because the search
    // takes the last of equal ids.
    if (!std::is_sorted(byId.begin(), byId.end(), byTheirId))
        std::stable_sort(byId.begin(), byId.end(), byTheirId);
    // Last, so that object properties can name objects further on in the map.
    std::string here = builder.Pointer();
    for (const Instance& instance : instances) {
        // The location the instance had in AddObjects, cut from the buffer. The buffer no longer
        // grows here, so the view stays valid.
        builder.SetPointer(std::string_view(places).substr(instance.at, instance.atLength));
        Override(*instance.object, *instance.source);
    }
    // The caller goes on from the location it had before.
    builder.SetPointer(here);
}

// `tint` and `visible` are what the enclosing groups add up to. Positions need no such sum: a
// child is placed relative to its parent, so the layer's own offset is used and not its
// totalOffset.
void MapInstancer::AddLayers(const std::vector<tiled::Layer>& layers, SceneObject& parent,
                             Color tint, bool visible) {
    for (const tiled::Layer& layer : layers) {
        SceneObject* object = engine.CreateHeld(layer.name, &parent);
        object->SetLocalPosition(Units(layer.offset.x, layer.offset.y));
        Color color = Times(tint, layer.tint);
        // Opacities multiply down the tree: a layer at 0.5 in a group at 0.5 is drawn at 0.25, if
        // the tints are opaque.
        color.a *= float(layer.opacity);
        bool shown = visible && layer.visible;
        builder.Push(layer.name);
        switch (layer.kind) {
            case tiled::LayerKind::Tiles:
                AddTiles(layer, *object, color, shown);
                break;
            case tiled::LayerKind::Objects:
                // Neither tint nor visibility is handed on, so a hidden object layer still makes
                // its instances.
                AddObjects(layer, *object);
                break;
            case tiled::LayerKind::Group:
                AddLayers(layer.layers, *object, color, shown);
                break;
            case tiled::LayerKind::Image:
                break;
        }
        builder.Pop();
        // Counted after a group's children, so the index rises through nested layers in file
        // order. For ground, a group of walls and roof, then top, ground has 0, walls 1, roof 2,
        // the group 3 and top 4.
        ++layerIndex;
    }
}

void MapInstancer::AddTiles(const tiled::Layer& layer, SceneObject& object, Color tint,
                            bool visible) {
    const tiled::TiledMap& map = asset->map;
    TileGrid grid;
    if (!LayerGrid(*asset, layer, grid)) {
        builder.Fault("the chunks of the layer span " + std::to_string(layer.width) + " x " +
                      std::to_string(layer.height) + " cells, more than " +
                      std::to_string(tiled::kMaxMapCells));
        // The child stays, without a tile map, renderer or collision boxes.
        return;
    }
    auto* tiles = object.AddComponent<TileMap>();
    tiles->cellSize = {float(map.tileWidth) / kUnit, float(map.tileHeight) / kUnit};
    // An infinite layer can start at negative cells: from cell (-16, -16), with cells of one unit,
    // the origin is (-16, 16).
    tiles->origin = {float(layer.startX) * tiles->cellSize.x,
                     -float(layer.startY) * tiles->cellSize.y};
    if (!tiles->SetCells(layer.width, layer.height, std::move(grid)))
        builder.Fault("the layer has " + std::to_string(layer.cells.size()) +
                      " cells, not width x height = " + std::to_string(layer.width) + " x " +
                      std::to_string(layer.height));

    auto* renderer = object.AddComponent<TileMapRenderer>();
    renderer->tiles = path;
    renderer->color = tint;
    renderer->visible = visible;
    // The default, which a valid "orderInLayer" property replaces below.
    renderer->orderInLayer = layerIndex;
    if (const tiled::Property* order = tiled::FindProperty(layer.properties, "orderInLayer")) {
        builder.Push("orderInLayer");
        // Properties hold 64 bits and the renderer an int, so a number out of range is a fault
        // instead of being cut, and the layer's index stays.
        if (order->type == tiled::PropertyType::Int && order->integer >= INT32_MIN &&
            order->integer <= INT32_MAX)
            renderer->orderInLayer = int(order->integer);
        else
            builder.Fault("expected an int property, a whole number");
        builder.Pop();
    }
    if (const tiled::Property* sorting = tiled::FindProperty(layer.properties, "sortingLayer")) {
        builder.Push("sortingLayer");
        if (sorting->type != tiled::PropertyType::String ||
            !ParseSortingLayer(sorting->text, renderer->sortingLayer))
            builder.Fault(
                "expected a string property naming a sorting layer (Default, "
                "Background, Player or Foreground), got " +
                Quote(sorting->text));
        builder.Pop();
    }

    // Worked out from the layer itself, whatever `visible` says; without boxes the component is
    // left out.
    std::vector<Rect> boxes = tiled::CollisionBoxes(map, layer, kUnit);
    if (!boxes.empty()) object.AddComponent<BoxListArea>()->boxes = std::move(boxes);
}

// An object's key goes into the builder's location only where a fault may need it, and into
// `places` for the overrides of its instance.
void MapInstancer::AddObjects(const tiled::Layer& layer, SceneObject& object) {
    // Each object goes through the same steps: find its class's template, make and place the
    // instance, note its id, then override its fields now or put that off.
    for (const tiled::MapObject& source : layer.objects) {
        std::string className = asset->map.ClassOf(source);
        bool overrides = false, namesObjects = false;
        for (const tiled::Property& property : source.properties) {
            bool one = IsOverride(property.name);
            overrides = overrides || one;
            namesObjects = namesObjects || (one && property.type == tiled::PropertyType::Object);
        }
        Template* found = className.empty() ? nullptr : &TemplateOf(className);
        if (!found || !found->exists) {
            // An object without a template is plain map data and is passed over in silence, unless
            // it has overrides, which would have nothing to act on.
            if (overrides) {
                builder.Push(ObjectKey(source));
                builder.Fault("the object has \"Class.field\" properties, but its class " +
                              Quote(className) + " names no template (templates/" + className +
                              ".json)");
                builder.Pop();
            }
            continue;
        }
        // Looked for again after a fault, so that every object reports it.
        if (!found->original) {
            builder.Push(ObjectKey(source));
            builder.Push("template");
            // Kept once it has loaded, so later objects of the class skip the search.
            found->original = builder.FindTemplate(className);
            builder.Pop();
            builder.Pop();
            if (!found->original) continue;
        }
        SceneObject* instance = builder.Instantiate(*found->original, &object);
        Vec2 at = Anchor(source);
        // An unnamed object leaves the instance the name it was made with.
        if (!source.name.empty()) instance->SetName(source.name);
        instance->SetLocalPosition({at.x, at.y, 0});
        // Tiled's angles run clockwise and the scene's the other way, as y points up here.
        instance->SetLocalRotation(float(-source.rotation));
        // Id 0 stands for no id, and in an object property for no object, so it is not put in the
        // list.
        if (source.id > 0) byId.emplace_back(source.id, instance);
        if (!overrides) continue;
        // Objects that other objects name may come later in the map: those overrides wait.
        if (namesObjects) {
            // Kept as offset and length, since `places` may move its text when it grows and a
            // pointer into it would dangle. The text is what pushing the key would give, and all
            // overrides of the instance wait together, in their order.
            size_t start = places.size();
            places += builder.Pointer();
            places += '/';
            places += ObjectKey(source);
            instances.push_back({instance, &source, start, places.size() - start});
            continue;
        }
        builder.Push(ObjectKey(source));
        Override(*instance, source);
        builder.Pop();
    }
}

void MapInstancer::Override(SceneObject& instance, const tiled::MapObject& source) {
    for (const tiled::Property& property : source.properties) {
        if (!IsOverride(property.name)) continue;
        builder.Push(property.name);
        Value value;
        // When no value can be made, its fault is already reported and the field is left alone;
        // the remaining properties are still tried.
        if (PropertyValue(property, value)) builder.Override(instance, property.name, value);
        builder.Pop();
    }
}

// Converts by the property's type, calling itself for the members of a class value. False means
// that a fault was reported and `out` must not be used.
bool MapInstancer::PropertyValue(const tiled::Property& property, Value& out) {
    switch (property.type) {
        case tiled::PropertyType::String:
        case tiled::PropertyType::File:
            out = property.text;
            return true;
        case tiled::PropertyType::Int:
            out = property.integer;
            return true;
        case tiled::PropertyType::Float:
            out = property.number;
            return true;
        case tiled::PropertyType::Bool:
            out = property.boolean;
            return true;
        case tiled::PropertyType::Color:
            out =
                Value::List{property.color.r, property.color.g, property.color.b, property.color.a};
            return true;
        case tiled::PropertyType::Object: {
            // Tiled writes 0 for a reference to no object, which becomes a null value.
            if (property.integer == 0) {
                out = Value();
                return true;
            }
            // The loader admits object ids from 0 to INT_MAX, so the cast loses nothing.
            const int id = int(property.integer);
            // Finds the first entry past the id, so the one before it is the last with that id, if
            // there is one. Among 3, 5, 5, 8, a search for 5 stops at 8 and takes the second 5;
            // one for 4 steps back to 3 and faults.
            auto after =
                std::upper_bound(byId.begin(), byId.end(), id,
                                 [](int wanted, const auto& b) { return wanted < b.first; });
            if (after == byId.begin() || std::prev(after)->first != id) {
                builder.Fault("object " + std::to_string(property.integer) +
                              " of the map is not an instance of a template, so nothing can "
                              "refer to it");
                return false;
            }
            out = Value(Ref<Object>(std::prev(after)->second));
            return true;
        }
        case tiled::PropertyType::Class: {
            Value::Record members;
            bool ok = true;
            for (const tiled::Property& member : property.members) {
                Value value;
                builder.Push(member.name);
                // The call stands before `&& ok`, so that members after a faulty one are still
                // read and report their own faults.
                ok = PropertyValue(member, value) && ok;
                builder.Pop();
                members.emplace_back(member.name, std::move(value));
            }
            out = std::move(members);
            return ok;
        }
    }
    return false;
}

MapInstancer::Template& MapInstancer::TemplateOf(const std::string& className) {
    // A layer's objects come in runs of one class.
    if (lastTemplate && lastTemplate->first == className) return lastTemplate->second;
    auto it = templates.find(className);
    if (it == templates.end())
        it = templates.emplace(className, Template{engine.Content().HasTemplateFile(className)})
                 .first;
    // Map nodes stay in place when others are added, so this pointer and the returned reference
    // remain valid as more classes come in.
    lastTemplate = &*it;
    return it->second;
}

}  // namespace rpg
