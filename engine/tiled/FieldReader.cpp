/*
 * Reads typed values out of a Tiled document's records and reports bad ones as located faults. A
 * keyed method such as Integer finds its field with Entry, checks with Present that a required one
 * is there, and hands it to the matching As method to convert and check. They share the file name,
 * the XML document and the stack of open places; having an XML document is what lets a string of
 * the tree stand for a number or boolean. A result goes to `out` only on success, so a default set
 * by the caller survives a missing or bad entry.
 */
#include "engine/tiled/FieldReader.h"

#include "engine/tiled/TmxReader.h"

#include <charconv>
#include <cmath>

namespace rpg::tiled {

namespace {

// Beyond this, pixel positions and sizes mean nothing and would overflow later conversions.
constexpr double kNumberLimit = 1e9;

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Whole numbers of up to nine digits, which most ids, positions and sizes in maps are, read
// without the general parser; false for anything else. Without an `end` the text ends in a
// null character.
bool ShortWhole(const char* at, const char* end, int64_t& out) {
    bool negative = at != end && *at == '-';
    if (negative) ++at;
    int64_t whole = 0;
    int digits = 0;
    for (; at != end && *at; ++at, ++digits) {
        // A tenth digit is left to the general parser, so `whole` stays at most 999999999 and
        // cannot overflow.
        if (*at < '0' || *at > '9' || digits == 9) return false;
        whole = whole * 10 + (*at - '0');
    }
    // A lone "-" or an empty text has no digits; with an `end`, stopping short of it means a null
    // character inside the text.
    if (digits == 0 || (end && at != end)) return false;
    out = negative ? -whole : whole;
    return true;
}

}  // namespace

// Joins the open places from the outermost inwards: in a.tmx, inside layer "Ground" and object 12,
// a fault starts with a.tmx: layer "Ground", object 12. Kinds, names and numbers become text only
// here.
void FieldReader::Fault(const std::string& message) {
    std::string place;
    for (const PlaceText& part : places) {
        if (!place.empty()) place += ", ";
        if (!part.kind)
            place += part.text;
        else if (part.name)
            place += std::string(part.kind) + " " + Quote(*part.name);
        else
            place += std::string(part.kind) + " " + std::to_string(part.number);
    }
    faults.push_back(file + ": " + (place.empty() ? "" : place + ": ") + message);
}

// Swaps the reader's state for the new document's and holds the old one here, so a document read
// inside another starts with no places and its faults are not put under the outer ones.
FieldReader::Document::Document(FieldReader& reader, std::string newFile, const TmxDocument* newXml)
    : reader(reader),
      file(std::exchange(reader.file, std::move(newFile))),
      xml(std::exchange(reader.xml, newXml)),
      places(std::exchange(reader.places, {})) {}

FieldReader::Document::~Document() {
    reader.file = std::move(file);
    reader.xml = xml;
    reader.places = std::move(places);
}

bool FieldReader::ParseColour(std::string_view text, Color& out) {
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    if (text.empty()) {
        out = Color{0, 0, 0, 0};
        return true;
    }
    if (text.size() != 6 && text.size() != 8) return false;
    int channels[4] = {255, 0, 0, 0};  // alpha, red, green, blue
    // Six digits leave out alpha, so the pairs fill from red on and alpha stays 255: "FF8000"
    // gives 255, 255, 128, 0 in the order of `channels`.
    int first = text.size() == 8 ? 0 : 1;
    for (size_t i = 0; i < text.size(); i += 2) {
        unsigned channel = 0;
        auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, channel, 16);
        // from_chars stops without an error at a bad second digit, as in "1G", so the end is
        // checked too.
        if (error != std::errc() || end != text.data() + i + 2) return false;
        channels[first + int(i / 2)] = int(channel);
    }
    out = Color{channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f,
                channels[0] / 255.0f};
    return true;
}

bool FieldReader::XmlText(const Field& field, std::string_view& text) const {
    if (field.IsText()) {
        text = field.Text();
        return true;
    }
    // A string of the tree counts as text only when the file was XML; in JSON, "5" in quotes where
    // a number belongs is a fault.
    if (xml && field.JsonValue() && field.JsonValue()->GetKind() == Value::Kind::String) {
        text = field.JsonValue()->AsString();
        return true;
    }
    return false;
}

std::string FieldReader::Describe(const Field& field) const {
    std::string_view text;
    if (XmlText(field, text)) return Quote(text);
    if (field.JsonValue()) return field.JsonValue()->Describe();
    return field.Element() ? "an element" : "nothing";
}

bool FieldReader::AsInteger(const Field& field, std::string_view what, int64_t& out, int64_t min,
                            int64_t max) {
    if (!field) return false;
    bool parsed = false;
    int64_t result = 0;
    std::string_view text;
    if (field.CText() && ShortWhole(field.CText(), nullptr, result)) {
        parsed = true;
    } else if (XmlText(field, text)) {
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
        // The whole text must be used up: "12px" parses as 12 but stops early and is refused.
        parsed = error == std::errc() && end == text.data() + text.size();
    } else if (field.JsonValue() && field.JsonValue()->GetKind() == Value::Kind::Int) {
        result = field.JsonValue()->AsInt();
        parsed = true;
    } else if (field.JsonValue() && field.JsonValue()->GetKind() == Value::Kind::Float && !xml) {
        double number = field.JsonValue()->AsNumber();
        // 3.0 passes and 3.5 does not. The limit lies below the largest int64_t, about 9.22e18, so
        // the conversion cannot overflow; it also refuses infinity, and NaN fails the first test.
        parsed = std::nearbyint(number) == number && std::fabs(number) < 9e18;
        if (parsed) result = int64_t(number);
    }
    if (parsed && result >= min && result <= max) {
        out = result;
        return true;
    }
    Fault(std::string(what) + ": expected a whole number from " + std::to_string(min) + " to " +
          std::to_string(max) + ", got " + Describe(field));
    return false;
}

bool FieldReader::AsNumber(const Field& field, std::string_view what, double& out) {
    if (!field) return false;
    bool parsed = false;
    double result = 0;
    std::string_view text;
    int64_t whole = 0;
    if (field.CText() && ShortWhole(field.CText(), nullptr, whole)) {
        result = double(whole);
        parsed = true;
    } else if (XmlText(field, text)) {
        parsed = ShortWhole(text.data(), text.data() + text.size(), whole);
        if (parsed) {
            result = double(whole);
        } else {
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
            parsed = error == std::errc() && end == text.data() + text.size();
        }
    } else if (field.JsonValue() && field.JsonValue()->IsNumber()) {
        result = field.JsonValue()->AsNumber();
        parsed = true;
    }
    // from_chars also reads "inf" and "nan", which are refused here. `out` is still untouched at
    // this point.
    if (parsed && std::isfinite(result) && std::fabs(result) <= kNumberLimit) {
        out = result;
        return true;
    }
    Fault(std::string(what) + ": expected a number from -1e9 to 1e9, got " + Describe(field));
    return false;
}

bool FieldReader::AsBoolean(const Field& field, std::string_view what, bool& out) {
    if (!field) return false;
    std::string_view text;
    if (XmlText(field, text)) {
        if (text == "1" || text == "true" || text == "0" || text == "false") {
            out = text == "1" || text == "true";
            return true;
        }
        Fault(std::string(what) + ": expected true or false (or 1 or 0), got " + Quote(text));
        return false;
    }
    const Value* value = field.JsonValue();
    if (value && value->GetKind() == Value::Kind::Bool) {
        out = value->AsBool();
        return true;
    }
    // JSON may give 1 or 0 for a boolean; another whole number, such as 2, goes on to the fault.
    if (value && value->GetKind() == Value::Kind::Int &&
        (value->AsInt() == 0 || value->AsInt() == 1)) {
        out = value->AsInt() == 1;
        return true;
    }
    Fault(std::string(what) + ": expected true or false, got " + Describe(field));
    return false;
}

bool FieldReader::AsText(const Field& field, std::string_view what, std::string& out) {
    std::string_view text;
    if (!AsView(field, what, text)) return false;
    out = text;
    return true;
}

bool FieldReader::AsView(const Field& field, std::string_view what, std::string_view& out) {
    if (!field) return false;
    if (field.IsText()) {
        out = field.Text();
        return true;
    }
    if (field.JsonValue() && field.JsonValue()->GetKind() == Value::Kind::String) {
        out = field.JsonValue()->AsString();
        return true;
    }
    Fault(std::string(what) + ": expected a string, got " + Describe(field));
    return false;
}

bool FieldReader::AsColour(const Field& field, std::string_view what, Color& out) {
    std::string text;
    // A missing field ends here without a fault, and a wrong kind with the one AsView has added,
    // so a field gets one fault at most.
    if (!AsText(field, what, text)) return false;
    if (ParseColour(text, out)) return true;
    Fault(std::string(what) + ": expected a colour \"#AARRGGBB\" or \"#RRGGBB\", got " +
          Quote(text));
    return false;
}

Field FieldReader::Entry(const Value& record, std::string_view key) const {
    if (record.GetKind() != Value::Kind::Record) return {};
    // Searches in the record's order, so the first of two equal keys counts. The returned field
    // points into the record, which must outlive it.
    for (const auto& [name, entry] : record.AsRecord()) {
        if (name != key) continue;
        // An entry that stands for an XML element is given as that element, so the As methods
        // report it as "an element" rather than read a value.
        if (xml)
            if (pugi::xml_node_struct* element = xml->ElementOf(entry))
                return Field::FromElement(element);
        return Field(entry);
    }
    return {};
}

bool FieldReader::Present(const Field& field, std::string_view key, const char* kind) {
    if (field) return true;
    Fault("expected " + std::string(key) + ", " + kind);
    return false;
}

bool FieldReader::Integer(const Value& record, std::string_view key, int64_t& out, int64_t min,
                          int64_t max, bool required) {
    Field field = Entry(record, key);
    if (required && !Present(field, key, "a whole number")) return false;
    // An optional missing key gives an empty field, for which AsInteger returns false without a
    // fault; so false alone does not mean that the file is wrong.
    return AsInteger(field, key, out, min, max);
}

bool FieldReader::Integer(const Value& record, std::string_view key, int& out, int min, int max,
                          bool required) {
    // Reads into a wider copy; the range lies within int, so narrowing a value that passed loses
    // nothing.
    int64_t wide = out;
    if (!Integer(record, key, wide, min, max, required)) return false;
    out = int(wide);
    return true;
}

bool FieldReader::Number(const Value& record, std::string_view key, double& out, bool required) {
    Field field = Entry(record, key);
    if (required && !Present(field, key, "a number")) return false;
    return AsNumber(field, key, out);
}

bool FieldReader::Boolean(const Value& record, std::string_view key, bool& out) {
    return AsBoolean(Entry(record, key), key, out);
}

bool FieldReader::Text(const Value& record, std::string_view key, std::string& out, bool required) {
    Field field = Entry(record, key);
    if (required && !Present(field, key, "a string")) return false;
    return AsText(field, key, out);
}

bool FieldReader::Colour(const Value& record, std::string_view key, Color& out) {
    return AsColour(Entry(record, key), key, out);
}

}  // namespace rpg::tiled
