#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Value.h"

namespace pugi {
struct xml_node_struct;
}

namespace rpg::tiled {

class TmxDocument;

// One entry of a record as its file holds it: a value of a JSON tree (or of the tree read from
// XML, which holds text where JSON holds numbers and booleans), the text of an XML attribute,
// or an XML element that the tree leaves in its document (see TmxReader.h). Empty when the
// record has no such entry. Small, as objects gather many of them.
class Field {
  public:
    Field() = default;
    Field(const Value& value) : pointer(&value), kind(Kind::Value) {}
    static Field FromText(std::string_view text) {
        Field field;
        field.pointer = text.data();
        field.size = uint32_t(text.size());  // no file is that large
        field.kind = Kind::Text;
        return field;
    }
    // An XML attribute's text, whose length is counted only when it is needed.
    static Field FromXml(const char* text) {
        Field field;
        field.pointer = text;
        field.kind = Kind::CText;
        return field;
    }
    static Field FromElement(pugi::xml_node_struct* element) {
        Field field;
        field.pointer = element;
        field.kind = Kind::Element;
        return field;
    }
    explicit operator bool() const { return kind != Kind::None; }

    // Each is empty unless the field is of its kind.
    const Value* JsonValue() const {
        return kind == Kind::Value ? static_cast<const Value*>(pointer) : nullptr;
    }
    bool IsText() const { return kind == Kind::Text || kind == Kind::CText; }
    std::string_view Text() const {
        if (kind == Kind::CText) return static_cast<const char*>(pointer);
        return IsText() ? std::string_view(static_cast<const char*>(pointer), size)
                        : std::string_view();
    }
    // The text of an XML attribute, ending in a null character; nullptr for the others.
    const char* CText() const {
        return kind == Kind::CText ? static_cast<const char*>(pointer) : nullptr;
    }
    pugi::xml_node_struct* Element() const {
        return kind == Kind::Element
                   ? static_cast<pugi::xml_node_struct*>(const_cast<void*>(pointer))
                   : nullptr;
    }

  private:
    enum class Kind : uint8_t { None, Value, Text, CText, Element };
    const void* pointer = nullptr;
    uint32_t size = 0;
    Kind kind = Kind::None;
};

// Typed reading of the entries of a Tiled document tree (see TmxReader.h), with every fault
// located: "<file>: <place>, <place>: <what was expected>". From XML the reader takes numbers
// and booleans as text, and from JSON only as numbers and booleans.
class FieldReader {
    struct PlaceText {
        std::string text;
        const char* kind = nullptr;  // with `name` or else `number`, in place of the text
        const std::string* name = nullptr;
        int64_t number = 0;
    };

  public:
    explicit FieldReader(std::vector<std::string>& faults) : faults(faults) {}

    void Fault(const std::string& message);
    size_t FaultCount() const { return faults.size(); }
    const std::string& File() const { return file; }

    // A document being read: faults name its file until the scope ends. `xml` is the document
    // an XML file was read into, null for JSON; it must outlive the scope.
    class Document {
      public:
        Document(FieldReader& reader, std::string file, const TmxDocument* xml);
        ~Document();
        Document(const Document&) = delete;
        Document& operator=(const Document&) = delete;

      private:
        FieldReader& reader;
        std::string file;
        const TmxDocument* xml;
        std::vector<PlaceText> places;
    };
    // A place within the document ("layer \"Ground\" (id 1)") for the faults inside it.
    class Place {
      public:
        Place(FieldReader& reader, std::string place) : reader(reader) {
            reader.places.push_back({std::move(place)});
        }
        // "<kind> \"<name>\"", written out only for a fault: most places never see one. The
        // name must outlive the place.
        Place(FieldReader& reader, const char* kind, const std::string& name) : reader(reader) {
            reader.places.push_back({{}, kind, &name});
        }
        // "<kind> <number>" ("object 12"), also written out only for a fault.
        Place(FieldReader& reader, const char* kind, int64_t number) : reader(reader) {
            reader.places.push_back({{}, kind, nullptr, number});
        }
        ~Place() { reader.places.pop_back(); }
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

      private:
        FieldReader& reader;
    };

    // The entry `key` of a record; empty when there is none.
    Field Entry(const Value& record, std::string_view key) const;
    // True when the field is there; otherwise a fault: "expected <key>, <kind>".
    bool Present(const Field& field, std::string_view key, const char* kind);

    // Each reads `key` of a record into `out`. A missing key leaves `out` as it was and is fine
    // unless `required`; a value of the wrong kind or out of range is a fault. True when `out`
    // was set.
    bool Integer(const Value& record, std::string_view key, int64_t& out, int64_t min, int64_t max,
                 bool required = false);
    bool Integer(const Value& record, std::string_view key, int& out, int min, int max,
                 bool required = false);
    bool Number(const Value& record, std::string_view key, double& out, bool required = false);
    bool Boolean(const Value& record, std::string_view key, bool& out);
    bool Text(const Value& record, std::string_view key, std::string& out, bool required = false);
    bool Colour(const Value& record, std::string_view key, Color& out);

    // The same for a field on its own; `what` names it in faults. An empty field leaves `out`
    // as it was, without a fault.
    bool AsInteger(const Field& field, std::string_view what, int64_t& out, int64_t min,
                   int64_t max);
    bool AsNumber(const Field& field, std::string_view what, double& out);
    bool AsBoolean(const Field& field, std::string_view what, bool& out);
    bool AsText(const Field& field, std::string_view what, std::string& out);
    // The text itself, which lives as long as the document.
    bool AsView(const Field& field, std::string_view what, std::string_view& out);
    bool AsColour(const Field& field, std::string_view what, Color& out);
    // How a fault shows a field's value: text quoted, JSON values by kind.
    std::string Describe(const Field& field) const;

    // "#AARRGGBB" or "#RRGGBB" (the '#' may be left out); the empty text means no colour.
    static bool ParseColour(std::string_view text, Color& out);

  private:
    // The text of a field read from XML: an attribute's, or a string of the tree.
    bool XmlText(const Field& field, std::string_view& text) const;

    std::vector<std::string>& faults;
    std::string file;
    const TmxDocument* xml = nullptr;
    std::vector<PlaceText> places;
};

}  // namespace rpg::tiled
