/*
 * Parses Tiled's XML and turns its structure into records and lists under the names that Tiled's
 * JSON uses, so that both can be read alike. Objects, properties and encoded tile data are not
 * copied: their entry is a number that ElementOf turns back into the parsed element. ObjectOf,
 * PropertyOf and ElementText then read such an element when its contents are wanted. These
 * elements and the texts taken from them belong to the document, so it has to outlive their use.
 */
#include "engine/tiled/TmxReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>

namespace rpg::tiled {

namespace {

// Groups nested deeper than this are refused rather than followed.
constexpr int kMaxDepth = 32;

bool IsLayerElement(const char* name) {
    return !std::strcmp(name, "layer") || !std::strcmp(name, "objectgroup") ||
           !std::strcmp(name, "imagelayer") || !std::strcmp(name, "group");
}

const char* LayerType(const char* element) {
    // Only this element is named differently in Tiled's JSON, where the name becomes the layer's
    // type.
    if (!std::strcmp(element, "layer")) return "tilelayer";
    return element;  // objectgroup, imagelayer and group keep their names
}

// The entry is made in its place, from anything a Value is made from. A key already there (XML
// may give an attribute twice) keeps its place and takes the new value.
template <class From>
void Set(Value::Record& record, std::string_view key, From&& value) {
    for (auto& [name, existing] : record) {
        if (name == key) {
            existing = Value(std::forward<From>(value));
            return;
        }
    }
    record.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                        std::forward_as_tuple(std::forward<From>(value)));
}

void Append(Value::Record& record, std::string_view key, Value item) {
    for (auto& [name, existing] : record) {
        // An entry of that name that is not a list, such as an attribute called "layers", is
        // replaced by a new list below.
        if (name == key && existing.GetKind() == Value::Kind::List) {
            existing.AsList().push_back(std::move(item));
            return;
        }
    }
    Set(record, key, Value::List{std::move(item)});
}

Value::Record Attributes(pugi::xml_node node) {
    Value::Record record;
    // Attributes are counted first so that the record is allocated once, with room for two entries
    // that callers add, such as type and properties.
    size_t count = 0;
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
         attribute = attribute.next_attribute())
        ++count;
    record.reserve(count + 2);
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
         attribute = attribute.next_attribute())
        Set(record, attribute.name(), attribute.value());
    return record;
}

// Walks the element tree once, from Root downwards, building a record for each map, tileset, tile
// and layer. Problems go to faults and the walk continues where it can. It only borrows the
// caller's file name, faults and elements, so it must not outlive them.
class Converter {
  public:
    Converter(const std::string& file, std::vector<std::string>& faults,
              std::vector<pugi::xml_node>& elements)
        : file(file), faults(faults), elements(elements) {}

    Value Root(pugi::xml_node root) {
        const char* name = root.name();
        if (!std::strcmp(name, "map")) return Map(root);
        if (!std::strcmp(name, "tileset")) return Tileset(root);
        if (!std::strcmp(name, "template")) return Template(root);
        // The null value returned after this is what makes Read fail.
        faults.push_back(file + ": expected a <map>, <tileset> or <template> element, got <" +
                         std::string(name) + ">");
        return Value();
    }

  private:
    // The entry that stands for an element left in the document.
    Value Handle(pugi::xml_node element) {
        // The number is the element's index in this list, so entries may only be added at the end.
        // Attribute values stay text, which leaves whole numbers free to mean elements.
        elements.push_back(element);
        return Value(int64_t(elements.size() - 1));
    }

    Value Map(pugi::xml_node node) {
        Value::Record record = Attributes(node);
        // Set after the attributes, so that an attribute called "type" cannot override it.
        Set(record, "type", "map");
        for (pugi::xml_node child : node.children()) {
            if (!std::strcmp(child.name(), "properties")) {
                Set(record, "properties", Handle(child));
            } else if (!std::strcmp(child.name(), "tileset")) {
                // A map's tileset may hold just firstgid and source, or be embedded whole; both
                // pass through the same conversion.
                Append(record, "tilesets", Tileset(child));
            } else if (IsLayerElement(child.name())) {
                Append(record, "layers", Layer(child, 0));
            }
        }
        return record;
    }

    // The image of a tileset, a collection tile or an image layer.
    static void Image(Value::Record& record, pugi::xml_node image) {
        // The image element is flattened into its owner's record. A size that is not given gets no
        // entry, rather than a zero.
        Set(record, "image", std::string(image.attribute("source").value()));
        if (pugi::xml_attribute width = image.attribute("width"))
            Set(record, "imagewidth", std::string(width.value()));
        if (pugi::xml_attribute height = image.attribute("height"))
            Set(record, "imageheight", std::string(height.value()));
    }

    Value Tileset(pugi::xml_node node) {
        Value::Record record = Attributes(node);
        Set(record, "type", "tileset");
        for (pugi::xml_node child : node.children()) {
            if (!std::strcmp(child.name(), "image"))
                Image(record, child);
            else if (!std::strcmp(child.name(), "properties"))
                Set(record, "properties", Handle(child));
            else if (!std::strcmp(child.name(), "tileoffset"))
                Set(record, "tileoffset", Attributes(child));
            else if (!std::strcmp(child.name(), "tile"))
                Append(record, "tiles", Tile(child));
        }
        return record;
    }

    Value Tile(pugi::xml_node node) {
        Value::Record record = Attributes(node);
        for (pugi::xml_node child : node.children()) {
            if (!std::strcmp(child.name(), "image")) {
                Image(record, child);
            } else if (!std::strcmp(child.name(), "properties")) {
                Set(record, "properties", Handle(child));
            } else if (!std::strcmp(child.name(), "objectgroup")) {
                // A tile's collision shapes have the form of an object layer, so they are
                // converted as one, starting again at depth 0.
                Set(record, "objectgroup", Layer(child, 0));
            } else if (!std::strcmp(child.name(), "animation")) {
                Value::List frames;
                for (pugi::xml_node frame : child.children("frame"))
                    frames.push_back(Attributes(frame));
                Set(record, "animation", std::move(frames));
            }
        }
        return record;
    }

    Value Layer(pugi::xml_node node, int depth) {
        Value::Record record = Attributes(node);
        Set(record, "type", LayerType(node.name()));
        // Each nested group is one more recursive call, so the limit bounds the stack. Layers
        // directly in the map have depth 0, so depths 0 to 31 are converted; a layer at 32 keeps
        // its attributes and type but loses its contents.
        if (depth >= kMaxDepth) {
            faults.push_back(file + ": layer \"" + node.attribute("name").value() +
                             "\": groups nested deeper than " + std::to_string(kMaxDepth) +
                             " levels");
            return record;
        }
        bool hasObjects = false;
        for (pugi::xml_node child : node.children()) {
            const char* name = child.name();
            if (!std::strcmp(name, "object")) {
                // The first object stores the layer's own element and later ones add nothing, so a
                // layer with 5000 objects takes one entry in elements. A layer without objects
                // gets no "objects" entry.
                if (!std::exchange(hasObjects, true))
                    Set(record, "objects", Handle(node));  // the layer's element holds them
            } else if (!std::strcmp(name, "properties")) {
                Set(record, "properties", Handle(child));
            } else if (!std::strcmp(name, "data")) {
                Data(record, child);
            } else if (!std::strcmp(name, "image")) {
                Image(record, child);
            } else if (IsLayerElement(name)) {
                // Only a step into a nested layer adds to the depth; siblings share theirs.
                Append(record, "layers", Layer(child, depth + 1));
            }
        }
        return record;
    }

    // Moves the data element's encoding and compression up to the layer's record, then stores the
    // cells as either "chunks" or "data", but not both.
    void Data(Value::Record& layer, pugi::xml_node data) {
        bool encoded = false;
        if (pugi::xml_attribute encoding = data.attribute("encoding")) {
            Set(layer, "encoding", std::string(encoding.value()));
            encoded = true;
        }
        if (pugi::xml_attribute compression = data.attribute("compression"))
            Set(layer, "compression", std::string(compression.value()));
        Value::List chunks;
        for (pugi::xml_node chunk : data.children("chunk")) {
            Value::Record record = Attributes(chunk);
            // Chunks carry no encoding of their own; the one on the data element holds for them
            // all.
            Set(record, "data", DataContent(chunk, encoded));
            chunks.push_back(std::move(record));
        }
        if (!chunks.empty())
            Set(layer, "chunks", std::move(chunks));
        else
            Set(layer, "data", DataContent(data, encoded));
    }

    Value DataContent(pugi::xml_node node, bool encoded) {
        // The handle is to the element whose text holds the cells: the chunk in an infinite map,
        // otherwise the data element.
        if (encoded) return Handle(node);  // its text, read in place
        Value::List gids;
        // Without an encoding each cell is a tile element. One without a gid is an empty cell and
        // counts as "0", since leaving it out would shift all the cells after it.
        for (pugi::xml_node tile : node.children("tile"))
            gids.push_back(std::string(tile.attribute("gid").as_string("0")));
        return gids;
    }

    Value Template(pugi::xml_node node) {
        // The template's own attributes are not taken. Its tileset is only a reference, so
        // attributes are enough, while the object is left in the document for ObjectOf.
        Value::Record record;
        Set(record, "type", "template");
        if (pugi::xml_node tileset = node.child("tileset"))
            Set(record, "tileset", Attributes(tileset));
        if (pugi::xml_node object = node.child("object")) Set(record, "object", Handle(object));
        return record;
    }

    const std::string& file;
    std::vector<std::string>& faults;
    std::vector<pugi::xml_node>& elements;
};

}  // namespace

// Returns false for malformed XML, an empty document or an unexpected root element. A result of
// true can still come with faults, as when groups are nested too deeply, so callers should look at
// both.
bool TmxDocument::Read(std::string newText, const std::string& file,
                       std::vector<std::string>& faults, const Original& original) {
    // The parser works inside this buffer and the elements point into it, so the text is kept as a
    // member and must not change while they are in use.
    text = std::move(newText);
    pugi::xml_parse_result result = document.load_buffer_inplace(text.data(), text.size());
    if (!result) {
        const std::string given = original();
        size_t end = std::min(size_t(std::max<ptrdiff_t>(result.offset, 0)), given.size());
        size_t line = 1 + size_t(std::count(given.begin(), given.begin() + ptrdiff_t(end), '\n'));
        faults.push_back(file + ": line " + std::to_string(line) +
                         ": malformed XML: " + result.description());
        return false;
    }
    pugi::xml_node element = document.document_element();
    if (!element) {
        faults.push_back(file + ": the document has no element");
        return false;
    }
    // This call also fills elements, which the numbers in root refer to.
    root = Converter(file, faults, elements).Root(element);
    return !root.IsNull();
}

pugi::xml_node_struct* TmxDocument::ElementOf(const Value& entry) const {
    // A text entry such as "2" is therefore not taken for an element, while the number 2 gives the
    // third one stored.
    if (entry.GetKind() != Value::Kind::Int) return nullptr;  // attributes are text
    int64_t index = entry.AsInt();
    return index >= 0 && size_t(index) < elements.size() ? elements[size_t(index)].internal_object()
                                                         : nullptr;
}

std::string_view ElementText(pugi::xml_node_struct* element) {
    // An element without text gives an empty view, not a null one. The view points into the
    // document.
    return pugi::xml_node(element).child_value();
}

size_t CountObjects(pugi::xml_node_struct* layer) {
    size_t count = 0;
    ForEachChild(pugi::xml_node(layer), "object", [&](pugi::xml_node) { ++count; });
    return count;
}

namespace {

// The entries of an element that its attributes give.
template <class Entries>
Entries FromAttributes(pugi::xml_node element) {
    Entries entries;
    // Attributes are passed on unfiltered and in document order, so it is up to Entries which
    // names it uses.
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
         attribute = attribute.next_attribute())
        entries.Take(attribute.name(), Field::FromXml(attribute.value()));
    return entries;
}

}  // namespace

// Gathers an object's entries from its attributes first and then from its child elements, which
// carry the shape, the text and the properties.
ObjectEntries ObjectOf(pugi::xml_node_struct* element) {
    pugi::xml_node object(element);
    ObjectEntries entries = FromAttributes<ObjectEntries>(object);
    for (pugi::xml_node child = object.first_child(); child; child = child.next_sibling()) {
        const char* name = child.name();
        // Properties stay an element here too, to be read separately.
        if (Named(name, "properties"))
            entries.properties = Field::FromElement(child.internal_object());
        else if (Named(name, "ellipse") || Named(name, "point"))
            entries.Take(name, Field::FromText("true"));
        else if (Named(name, "polygon") || Named(name, "polyline"))
            entries.Take(name, Field::FromText(child.attribute("points").value()));
        else if (Named(name, "text"))
            entries.text = Field::FromText(child.child_value());
    }
    return entries;
}

// A value attribute takes precedence, and with one the content is not looked at. Nested properties
// fill members and leave value unset, which tells a class value from a plain one. With neither,
// the value is empty text.
PropertyEntries PropertyOf(pugi::xml_node_struct* element) {
    pugi::xml_node property(element);
    PropertyEntries entries = FromAttributes<PropertyEntries>(property);
    // Without a value attribute, a class value's members or a long text is the content.
    if (!entries.value) {
        if (pugi::xml_node members = property.child("properties"))
            entries.members = Field::FromElement(members.internal_object());
        else
            entries.value = Field::FromText(property.child_value());
    }
    return entries;
}

}  // namespace rpg::tiled
