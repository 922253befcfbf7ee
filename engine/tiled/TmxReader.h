#pragma once

#include <pugixml.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tiled/RecordEntries.h"
#include "platform/Value.h"

namespace rpg::tiled {

// A TMX, TSX or TX document, read into the tree that the same file saved as JSON (TMJ, TSJ,
// TJ) parses into, so that one reader builds the map from either: element attributes become
// entries (as text), children become the JSON format's lists and entries (layers, tilesets,
// tiles, chunks ...). A layer's <data> lends its encoding and compression to the layer; data
// in the old <tile gid=".."/> form becomes a list of gids.
//
// Objects and properties, which maps hold by the thousand, and encoded layer data stay in the
// document instead: the tree's "objects", "properties" and "data" entries, and a template's
// "object", stand for their element (see ElementOf), whose entries ForEachObject,
// ForEachProperty and ObjectOf gather in one pass and whose text ElementText gives.
class TmxDocument {
  public:
    // The text as its file holds it, asked for only to count the line of malformed XML.
    using Original = std::function<std::string()>;

    TmxDocument() = default;
    TmxDocument(const TmxDocument&) = delete;
    TmxDocument& operator=(const TmxDocument&) = delete;

    // Parses the text in place, which spares a copy as large as the file, and keeps it. False
    // after a fault: malformed XML (with its line, counted in `original()`, since parsing has
    // overwritten the text) or a root that is no map, tileset or template.
    bool Read(std::string text, const std::string& file, std::vector<std::string>& faults,
              const Original& original);
    const Value& Root() const { return root; }
    // The element that an entry of the tree stands for, or nullptr when the entry is a value.
    pugi::xml_node_struct* ElementOf(const Value& entry) const;

  private:
    std::string text;  // the document's names and values point into it
    pugi::xml_document document;
    Value root;
    std::vector<pugi::xml_node> elements;
};

// The text of an element: a layer's or chunk's encoded <data>.
std::string_view ElementText(pugi::xml_node_struct* element);
// The <object> children of an object layer's element, with their index among them.
size_t CountObjects(pugi::xml_node_struct* layer);
void ForEachObject(pugi::xml_node_struct* layer,
                   const std::function<void(const ObjectEntries&, size_t index)>& visit);
// The entries of one <object> element.
ObjectEntries ObjectOf(pugi::xml_node_struct* object);
// The <property> children of a <properties> element.
void ForEachProperty(pugi::xml_node_struct* properties,
                     const std::function<void(const PropertyEntries&)>& visit);

}  // namespace rpg::tiled
