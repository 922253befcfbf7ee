/*
 * Turns a loaded map into indented JSON text. The layer tree is walked recursively, and the walk
 * also counts objects by class in one tally that all nesting levels share, so the tally is
 * complete only once the layers are done. The file variant loads first and summarizes only on
 * success. Keys print in the order they are added, because the JSON type keeps insertion order.
 */
#include "engine/tiled/MapSummary.h"

#include <map>
#include <nlohmann/json.hpp>

namespace rpg::tiled {

namespace {

using Json = nlohmann::ordered_json;

const char* KindName(LayerKind kind) {
    switch (kind) {
        case LayerKind::Tiles:
            return "tiles";
        case LayerKind::Objects:
            return "objects";
        case LayerKind::Image:
            return "image";
        case LayerKind::Group:
            return "group";
    }
    // Reached only by a value outside the kinds above; having no default case lets compilers warn
    // when a kind is added.
    return "?";
}

Json Layers(const TiledMap& map, const std::vector<Layer>& layers,
            std::map<std::string, int>& byClass) {
    // Starts as an array, so that a map or group without layers prints [] and not null.
    Json list = Json::array();
    for (const Layer& layer : layers) {
        Json entry = {{"name", layer.name}, {"kind", KindName(layer.kind)}};
        switch (layer.kind) {
            case LayerKind::Tiles:
                entry["width"] = layer.width;
                entry["height"] = layer.height;
                entry["cells"] = layer.UsedCells();
                break;
            case LayerKind::Objects:
                entry["objects"] = layer.objects.size();
                for (const MapObject& object : layer.objects)
                    ++byClass[map.ClassOf(object)];
                break;
            case LayerKind::Group:
                entry["layers"] = Layers(map, layer.layers, byClass);
                break;
            case LayerKind::Image:
                break;
        }
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace

std::string SummarizeMap(const TiledMap& map) {
    std::map<std::string, int> byClass;
    Json summary = {{"file", map.file},           {"orientation", map.orientation},
                    {"width", map.width},         {"height", map.height},
                    {"tileWidth", map.tileWidth}, {"tileHeight", map.tileHeight},
                    {"infinite", map.infinite}};
    summary["layers"] = Layers(map, map.layers, byClass);
    Json tilesets = Json::array();
    for (const Tileset& tileset : map.tilesets)
        tilesets.push_back({{"name", tileset.name},
                            {"firstGid", tileset.firstGid},
                            {"tileCount", tileset.tileCount}});
    summary["tilesets"] = std::move(tilesets);
    Json classes = Json::object();
    // The tally is sorted by name, so the classes print in the same order on each run.
    for (const auto& [name, count] : byClass)
        classes[name] = count;
    summary["objectsByClass"] = std::move(classes);
    // Names come from the file as they are: never let bad UTF-8 stop the summary.
    return summary.dump(2, ' ', false, Json::error_handler_t::replace);
}

bool SummarizeMapFile(const std::string& path, std::string& summary,
                      std::vector<std::string>& faults, const FileReader& read) {
    TiledMap map;
    // On failure `summary` keeps whatever the caller had in it.
    if (!LoadMap(path, map, faults, read)) return false;
    summary = SummarizeMap(map);
    return true;
}

}  // namespace rpg::tiled
