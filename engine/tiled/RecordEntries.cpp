/*
 * Sorts the entries of an object or property into the fields of a struct, one key at a time. Take
 * asks a slot function for the address of the field that a key belongs to and assigns through it;
 * a key without a slot is dropped. Gather drives this for JSON records, while the C string
 * overloads bring XML names to the same slot functions. Nothing here clears a field, so a struct
 * reused for a second record would keep the values of keys that the second lacks.
 */
#include "engine/tiled/RecordEntries.h"

namespace rpg::tiled {

namespace {

// Whether a key is the name: as a view, or as an XML name, whose length nobody needs to count.
bool Same(std::string_view key, std::string_view name) {
    return key == name;
}

bool Same(const char* key, std::string_view name) {
    // The key's length is unknown, so its end must show up in the comparison: for the name "id",
    // the key "id" passes both letters and has its terminator at key[2], while "idx" has an x
    // there and fails.
    size_t i = 0;
    for (; i < name.size(); ++i)
        if (key[i] != name[i]) return false;  // also where the key ends first
    return key[i] == '\0';
}

// An empty key gives the terminator, as an empty C string would, and so matches no case.
char First(std::string_view key) {
    return key.empty() ? '\0' : key[0];
}

// The overloads of Same and First must stay above the templates: for these key types, a call
// inside a template finds only what is declared before it.
char First(const char* key) {
    return key[0];
}

// The slot of a key, found by its first letter: objects have many entries, read by the thousand.
template <class Key>
Field* ObjectSlot(ObjectEntries& e, Key key) {
    // A new key belongs under its own first letter; in any other case it would never match.
    switch (First(key)) {
        case 'c':
            return Same(key, "class") ? &e.className : nullptr;
        case 'e':
            return Same(key, "ellipse") ? &e.ellipse : nullptr;
        case 'g':
            return Same(key, "gid") ? &e.gid : nullptr;
        case 'h':
            return Same(key, "height") ? &e.height : nullptr;
        case 'i':
            return Same(key, "id") ? &e.id : nullptr;
        case 'n':
            return Same(key, "name") ? &e.name : nullptr;
        case 'p':
            return Same(key, "properties") ? &e.properties
                   : Same(key, "point")    ? &e.point
                   : Same(key, "polygon")  ? &e.polygon
                   : Same(key, "polyline") ? &e.polyline
                                           : nullptr;
        case 'r':
            return Same(key, "rotation") ? &e.rotation : nullptr;
        case 't':
            return Same(key, "type")       ? &e.type
                   : Same(key, "template") ? &e.templateName
                   : Same(key, "text")     ? &e.text
                                           : nullptr;
        case 'v':
            return Same(key, "visible") ? &e.visible : nullptr;
        case 'w':
            return Same(key, "width") ? &e.width : nullptr;
        case 'x':
            return Same(key, "x") ? &e.x : nullptr;
        case 'y':
            return Same(key, "y") ? &e.y : nullptr;
        default:
            return nullptr;
    }
}

template <class Key>
Field* PropertySlot(PropertyEntries& e, Key key) {
    switch (First(key)) {
        case 'n':
            return Same(key, "name") ? &e.name : nullptr;
        case 't':
            return Same(key, "type") ? &e.type : nullptr;
        case 'v':
            return Same(key, "value") ? &e.value : nullptr;
        case 'p':
            return Same(key, "propertytype") ? &e.propertyType
                   : Same(key, "properties") ? &e.members
                                             : nullptr;
        default:
            return nullptr;
    }
}

template <class Entries>
void GatherFrom(const Value& record, Entries& entries) {
    for (const auto& [key, value] : record.AsRecord())
        entries.Take(std::string_view(key), Field(value));
}

}  // namespace

void ObjectEntries::Take(std::string_view key, const Field& field) {
    if (Field* slot = ObjectSlot(*this, key)) *slot = field;
}

void ObjectEntries::Take(const char* key, const Field& field) {
    if (Field* slot = ObjectSlot(*this, key)) *slot = field;
}

void ObjectEntries::Gather(const Value& record) {
    GatherFrom(record, *this);
}

void PropertyEntries::Take(std::string_view key, const Field& field) {
    if (Field* slot = PropertySlot(*this, key)) *slot = field;
}

void PropertyEntries::Take(const char* key, const Field& field) {
    if (Field* slot = PropertySlot(*this, key)) *slot = field;
}

void PropertyEntries::Gather(const Value& record) {
    GatherFrom(record, *this);
}

}  // namespace rpg::tiled
