#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/tiled/TiledMap.h"
#include "platform/Math.h"
#include "platform/Value.h"

namespace rpg {

class Engine;
class MapAsset;
class ObjectBuilder;
class SceneObject;

// Expands the Tiled map an object record names ("map": "maps/village.tmx", a path in the
// content folder) into children of that object, while the builder builds its file:
// - each layer becomes a child named after it, at the layer's offset; groups hold theirs;
// - a tile layer's child has a TileMap, a TileMapRenderer (sorting layer and order from the
//   layer's properties "sortingLayer" and "orderInLayer", else "Background" and the layer's
//   index; the colour from its tint and opacity) and, where its tiles have collision shapes,
//   a static BoxListArea of merged boxes (a hidden layer is not drawn, but still collides);
// - an image layer's child is left empty: its picture is not drawn;
// - each object of an object layer whose class names a template becomes an instance of it,
//   named after the object: a rectangle, ellipse or text object stands at its centre, a tile
//   object at the middle of its bottom edge, any other at its (x, y), turned as in Tiled. Its
//   properties named "Class.field" override the instance's fields (an object property names
//   the instance made from that Tiled object); other objects are left out.
// Units: 16 pixels make one unit and y grows upwards, so the map's top-left corner is at the
// object's position and the map extends to the right and downwards. Faults are the builder's,
// at its location (the record's "map" entry, then the layer and the Tiled object id).
class MapInstancer {
  public:
    MapInstancer(Engine& engine, ObjectBuilder& builder) : engine(engine), builder(builder) {}

    void Expand(SceneObject& root, const Value& path);

  private:
    struct Instance {
        SceneObject* object;
        const tiled::MapObject* source;
        size_t at, atLength;  // its object's location in `places`
    };

    void AddLayers(const std::vector<tiled::Layer>& layers, SceneObject& parent, Color tint,
                   bool visible);
    void AddTiles(const tiled::Layer& layer, SceneObject& object, Color tint, bool visible);
    void AddObjects(const tiled::Layer& layer, SceneObject& object);
    // At the instance's location.
    void Override(SceneObject& instance, const tiled::MapObject& source);
    bool PropertyValue(const tiled::Property& property, Value& out);
    // What a class names: whether its template file exists, and the template once it loaded.
    struct Template {
        bool exists = false;
        const SceneObject* original = nullptr;
    };
    Template& TemplateOf(const std::string& className);

    Engine& engine;
    ObjectBuilder& builder;
    std::string path;
    const MapAsset* asset = nullptr;
    int layerIndex = 0;
    std::vector<std::pair<int, SceneObject*>> byId;          // instances by their Tiled object id
    std::map<std::string, Template, std::less<>> templates;  // by class
    std::pair<const std::string, Template>* lastTemplate = nullptr;
    std::vector<Instance> instances;
    std::string places;  // the locations of the instances one after another, in one buffer
};

}  // namespace rpg
