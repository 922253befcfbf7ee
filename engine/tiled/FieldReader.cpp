#include "engine/tiled/FieldReader.h"

#include <charconv>
#include <cmath>

namespace rpg::tiled {

namespace {

// Beyond this, pixel positions and sizes mean nothing and would overflow later conversions.
constexpr double kNumberLimit = 1e9;

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

void FieldReader::Fault(const std::string& message) {
    std::string place;
    for (const PlaceText& part : places)
        place += (place.empty() ? "" : ", ") +
                 (part.kind ? std::string(part.kind) + " " + Quote(*part.name) : part.text);
    faults.push_back(file + ": " + (place.empty() ? "" : place + ": ") + message);
}

FieldReader::Document::Document(FieldReader& reader, std::string newFile, bool newFromXml)
    : reader(reader),
      file(std::exchange(reader.file, std::move(newFile))),
      fromXml(std::exchange(reader.fromXml, newFromXml)),
      places(std::exchange(reader.places, {})) {}

FieldReader::Document::~Document() {
    reader.file = std::move(file);
    reader.fromXml = fromXml;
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
    int first = text.size() == 8 ? 0 : 1;
    for (size_t i = 0; i < text.size(); i += 2) {
        unsigned channel = 0;
        auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, channel, 16);
        if (error != std::errc() || end != text.data() + i + 2) return false;
        channels[first + int(i / 2)] = int(channel);
    }
    out = Color{channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f,
                channels[0] / 255.0f};
    return true;
}

bool FieldReader::AsInteger(const Value& value, std::string_view what, int64_t& out, int64_t min,
                            int64_t max) {
    bool parsed = false;
    int64_t result = 0;
    if (value.GetKind() == Value::Kind::Int) {
        result = value.AsInt();
        parsed = true;
    } else if (value.GetKind() == Value::Kind::Float && !fromXml) {
        double number = value.AsNumber();
        parsed = std::nearbyint(number) == number && std::fabs(number) < 9e18;
        if (parsed) result = int64_t(number);
    } else if (value.GetKind() == Value::Kind::String && fromXml) {
        const std::string& text = value.AsString();
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
        parsed = error == std::errc() && end == text.data() + text.size();
    }
    if (parsed && result >= min && result <= max) {
        out = result;
        return true;
    }
    Fault(std::string(what) + ": expected a whole number from " + std::to_string(min) + " to " +
          std::to_string(max) + ", got " +
          (fromXml && value.GetKind() == Value::Kind::String ? Quote(value.AsString())
                                                             : value.Describe()));
    return false;
}

bool FieldReader::AsNumber(const Value& value, std::string_view what, double& out) {
    bool parsed = false;
    double result = 0;
    if (value.IsNumber()) {
        result = value.AsNumber();
        parsed = true;
    } else if (value.GetKind() == Value::Kind::String && fromXml) {
        const std::string& text = value.AsString();
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
        parsed = error == std::errc() && end == text.data() + text.size();
    }
    if (parsed && std::isfinite(result) && std::fabs(result) <= kNumberLimit) {
        out = result;
        return true;
    }
    Fault(std::string(what) + ": expected a number from -1e9 to 1e9, got " +
          (fromXml && value.GetKind() == Value::Kind::String ? Quote(value.AsString())
                                                             : value.Describe()));
    return false;
}

bool FieldReader::AsBoolean(const Value& value, std::string_view what, bool& out) {
    if (value.GetKind() == Value::Kind::Bool) {
        out = value.AsBool();
        return true;
    }
    if (value.GetKind() == Value::Kind::Int && (value.AsInt() == 0 || value.AsInt() == 1)) {
        out = value.AsInt() == 1;
        return true;
    }
    if (value.GetKind() == Value::Kind::String && fromXml) {
        const std::string& text = value.AsString();
        if (text == "1" || text == "true" || text == "0" || text == "false") {
            out = text == "1" || text == "true";
            return true;
        }
        Fault(std::string(what) + ": expected true or false (or 1 or 0), got " + Quote(text));
        return false;
    }
    Fault(std::string(what) + ": expected true or false, got " + value.Describe());
    return false;
}

bool FieldReader::AsText(const Value& value, std::string_view what, std::string& out) {
    if (value.GetKind() == Value::Kind::String) {
        out = value.AsString();
        return true;
    }
    Fault(std::string(what) + ": expected a string, got " + value.Describe());
    return false;
}

bool FieldReader::AsColour(const Value& value, std::string_view what, Color& out) {
    std::string text;
    if (!AsText(value, what, text)) return false;
    if (ParseColour(text, out)) return true;
    Fault(std::string(what) + ": expected a colour \"#AARRGGBB\" or \"#RRGGBB\", got " +
          Quote(text));
    return false;
}

const Value* FieldReader::Entry(const Value& record, std::string_view key, bool required,
                                const char* kind) {
    const Value* value = nullptr;
    if (record.GetKind() == Value::Kind::Record)
        for (const auto& [name, entry] : record.AsRecord())
            if (name == key) {
                value = &entry;
                break;
            }
    if (!value && required) Fault("expected " + std::string(key) + ", " + kind);
    return value;
}

bool FieldReader::Integer(const Value& record, std::string_view key, int64_t& out, int64_t min,
                          int64_t max, bool required) {
    const Value* value = Entry(record, key, required, "a whole number");
    return value && AsInteger(*value, key, out, min, max);
}

bool FieldReader::Integer(const Value& record, std::string_view key, int& out, int min, int max,
                          bool required) {
    int64_t wide = out;
    if (!Integer(record, key, wide, min, max, required)) return false;
    out = int(wide);
    return true;
}

bool FieldReader::Number(const Value& record, std::string_view key, double& out, bool required) {
    const Value* value = Entry(record, key, required, "a number");
    return value && AsNumber(*value, key, out);
}

bool FieldReader::Boolean(const Value& record, std::string_view key, bool& out) {
    const Value* value = Entry(record, key, false, "");
    return value && AsBoolean(*value, key, out);
}

bool FieldReader::Text(const Value& record, std::string_view key, std::string& out, bool required) {
    const Value* value = Entry(record, key, required, "a string");
    return value && AsText(*value, key, out);
}

bool FieldReader::Colour(const Value& record, std::string_view key, Color& out) {
    const Value* value = Entry(record, key, false, "");
    return value && AsColour(*value, key, out);
}

}  // namespace rpg::tiled
