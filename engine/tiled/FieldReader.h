#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Value.h"

namespace rpg::tiled {

// Typed reading of the entries of a Tiled document tree (see TmxReader.h), with every fault
// located: "<file>: <place>, <place>: <what was expected>". Trees read from XML hold text where
// JSON holds numbers and booleans; the reader takes text only from those.
class FieldReader {
    struct PlaceText {
        std::string text;
        const char* kind = nullptr;  // with `name`, in place of the text
        const std::string* name = nullptr;
    };

  public:
    explicit FieldReader(std::vector<std::string>& faults) : faults(faults) {}

    void Fault(const std::string& message);
    size_t FaultCount() const { return faults.size(); }
    const std::string& File() const { return file; }

    // A document being read: faults name its file until the scope ends.
    class Document {
      public:
        Document(FieldReader& reader, std::string file, bool fromXml);
        ~Document();
        Document(const Document&) = delete;
        Document& operator=(const Document&) = delete;

      private:
        FieldReader& reader;
        std::string file;
        bool fromXml;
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
        ~Place() { reader.places.pop_back(); }
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

      private:
        FieldReader& reader;
    };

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

    // The same for a value on its own; `what` names it in faults.
    bool AsInteger(const Value& value, std::string_view what, int64_t& out, int64_t min,
                   int64_t max);
    bool AsNumber(const Value& value, std::string_view what, double& out);
    bool AsBoolean(const Value& value, std::string_view what, bool& out);
    bool AsText(const Value& value, std::string_view what, std::string& out);
    bool AsColour(const Value& value, std::string_view what, Color& out);

    // "#AARRGGBB" or "#RRGGBB" (the '#' may be left out); the empty text means no colour.
    static bool ParseColour(std::string_view text, Color& out);

  private:
    // The entry, or nullptr (a fault when it is required: "expected <key>, <kind>").
    const Value* Entry(const Value& record, std::string_view key, bool required, const char* kind);

    std::vector<std::string>& faults;
    std::string file;
    bool fromXml = false;
    std::vector<PlaceText> places;
};

}  // namespace rpg::tiled
