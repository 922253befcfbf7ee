#pragma once

#include <string_view>

#include "engine/tiled/FieldReader.h"

namespace rpg::tiled {

// The entries of an object that the loader reads, found in one pass over its record (JSON) or
// element (XML, see TmxReader.h) rather than by a search for each key: maps hold objects by
// the thousand. Shapes keep their form: "polygon" and "polyline" are a JSON list of points or
// XML's "x,y x,y ..." text, "text" a JSON record or the XML element's text.
struct ObjectEntries {
    Field id, templateName, name, type, className, x, y, width, height, rotation, visible, gid;
    Field ellipse, point, polygon, polyline, text, properties;

    // Keeps the field if the key is one of the above; of a key given twice, the last counts.
    void Take(std::string_view key, const Field& field);
    void Take(const char* key, const Field& field);  // an XML name
    // The entries of a JSON record.
    void Gather(const Value& record);
};

// The same for a custom property. `members` are a class value's properties in the list form
// (XML's nested <properties>); JSON gives a class value as a record in `value`.
struct PropertyEntries {
    Field name, type, propertyType, value, members;

    void Take(std::string_view key, const Field& field);
    void Take(const char* key, const Field& field);
    void Gather(const Value& record);
};

}  // namespace rpg::tiled
