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
// Whether an element's name is the wanted one, compared without a library call.
inline bool Named(const char* name, const char* wanted) {
    for (; *wanted; ++name, ++wanted)
        if (*name != *wanted) return false;  // also where the name ends first
    return *name == '\0';
}

// Visits the children of that name, as a named range of the library would, but without a
// library comparison for each. A template, as maps hold objects by the thousand.
template <class Visit>
void ForEachChild(pugi::xml_node parent, const char* name, Visit&& visit) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (Named(child.name(), name)) visit(child);
}

// The entries of one <object> element, and of one <property> element.
ObjectEntries ObjectOf(pugi::xml_node_struct* object);
PropertyEntries PropertyOf(pugi::xml_node_struct* property);

// The <object> children of an object layer's element, with their index among them.
size_t CountObjects(pugi::xml_node_struct* layer);
template <class Visit>
void ForEachObject(pugi::xml_node_struct* layer, Visit&& visit) {
    size_t index = 0;
    ForEachChild(pugi::xml_node(layer), "object", [&](pugi::xml_node object) {
        visit(ObjectOf(object.internal_object()), index++);
    });
}
// The <property> children of a <properties> element.
template <class Visit>
void ForEachProperty(pugi::xml_node_struct* properties, Visit&& visit) {
    ForEachChild(pugi::xml_node(properties), "property", [&](pugi::xml_node property) {
        visit(PropertyOf(property.internal_object()));
    });
}

}  // namespace rpg::tiled
