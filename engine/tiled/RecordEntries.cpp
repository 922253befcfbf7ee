#include "engine/tiled/RecordEntries.h"

#include <utility>

namespace rpg::tiled {

namespace {

// Whether a key is the name: as a view, or as an XML name, whose length nobody needs to count.
bool SameKey(std::string_view name, std::string_view key) {
    return name.size() == key.size() && name[0] == key[0] && name == key;
}

bool SameKey(std::string_view name, const char* key) {
    size_t i = 0;
    for (; i < name.size(); ++i)
        if (key[i] != name[i]) return false;  // also where the key ends first
    return key[i] == '\0';
}

template <class Entries, size_t N, class Key>
void TakeFrom(const std::pair<std::string_view, Field Entries::*> (&keys)[N], Entries& entries,
              Key key, const Field& field) {
    for (const auto& [name, member] : keys) {
        if (SameKey(name, key)) {
            entries.*member = field;
            return;
        }
    }
}

template <class Entries>
void GatherFrom(const Value& record, Entries& entries) {
    for (const auto& [key, value] : record.AsRecord())
        entries.Take(key, Field(value));
}

const std::pair<std::string_view, Field ObjectEntries::*> kObjectKeys[] = {
    {"id", &ObjectEntries::id},
    {"x", &ObjectEntries::x},
    {"y", &ObjectEntries::y},
    {"width", &ObjectEntries::width},
    {"height", &ObjectEntries::height},
    {"name", &ObjectEntries::name},
    {"type", &ObjectEntries::type},
    {"class", &ObjectEntries::className},
    {"gid", &ObjectEntries::gid},
    {"properties", &ObjectEntries::properties},
    {"template", &ObjectEntries::templateName},
    {"rotation", &ObjectEntries::rotation},
    {"visible", &ObjectEntries::visible},
    {"ellipse", &ObjectEntries::ellipse},
    {"point", &ObjectEntries::point},
    {"polygon", &ObjectEntries::polygon},
    {"polyline", &ObjectEntries::polyline},
    {"text", &ObjectEntries::text},
};

const std::pair<std::string_view, Field PropertyEntries::*> kPropertyKeys[] = {
    {"name", &PropertyEntries::name},
    {"type", &PropertyEntries::type},
    {"value", &PropertyEntries::value},
    {"propertytype", &PropertyEntries::propertyType},
    {"properties", &PropertyEntries::members},
};

}  // namespace

void ObjectEntries::Take(std::string_view key, const Field& field) {
    TakeFrom(kObjectKeys, *this, key, field);
}

void ObjectEntries::Take(const char* key, const Field& field) {
    TakeFrom(kObjectKeys, *this, key, field);
}

void ObjectEntries::Gather(const Value& record) {
    GatherFrom(record, *this);
}

void PropertyEntries::Take(std::string_view key, const Field& field) {
    TakeFrom(kPropertyKeys, *this, key, field);
}

void PropertyEntries::Take(const char* key, const Field& field) {
    TakeFrom(kPropertyKeys, *this, key, field);
}

void PropertyEntries::Gather(const Value& record) {
    GatherFrom(record, *this);
}

}  // namespace rpg::tiled
