#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Reflection.h"

namespace rpg {

// Reads one asset data file (JSON) with the field conversions, collecting every fault as
// "<file>: <JSON pointer>: <what was expected>".
class DataReader : public ValueContext {
  public:
    explicit DataReader(std::string file) : file(std::move(file)) {}

    // Reads and parses the file; false after a fault.
    bool Load();
    const Value& Document() const { return document; }
    const std::string& File() const { return file; }

    // The entry `key` of a record converted into `out`: Require faults when it is missing,
    // Optional leaves `out` as it was. False after a fault.
    template <class T>
    bool Require(const Value& record, const char* key, T& out) {
        if (record.Find(key)) return Optional(record, key, out);
        Fault("expected an entry \"" + std::string(key) + "\" (" + FieldTraits<T>::TypeName() +
              ")");
        return false;
    }
    template <class T>
    bool Optional(const Value& record, const char* key, T& out) {
        const Value* entry = record.Find(key);
        if (!entry) return true;
        Push(key);
        bool ok = FieldTraits<T>::FromValue(*entry, out, *this);
        Pop();
        return ok;
    }
    // Faults for the entries of a record that are not among `known`; false when it is no record.
    bool ExpectRecord(const Value& record, std::string_view what,
                      std::initializer_list<std::string_view> known);
    // A list entry of a record, or nullptr after a fault (`required`) or when it is absent.
    const Value::List* List(const Value& record, const char* key, bool required);

    void Fault(const std::string& message) override;
    const std::vector<std::string>& Faults() const { return lines; }
    // Every fault on its own line.
    std::string Errors() const;

  private:
    std::string file;
    Value document;
    std::vector<std::string> lines;
};

}  // namespace rpg
