#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Object.h"

namespace rpg {

// A field value in neutral form: what scene files, hooks, clones and state dumps exchange.
// Strings stand for references and assets until a field's type gives them a meaning.
class Value {
  public:
    enum class Kind { Null, Bool, Int, Float, String, List, Record, Reference };
    using List = std::vector<Value>;
    using Record = std::vector<std::pair<std::string, Value>>;

    Value() = default;
    Value(bool b) : data(b) {}
    Value(int i) : data(int64_t(i)) {}
    Value(int64_t i) : data(i) {}
    Value(double f) : data(f) {}
    Value(float f) : data(double(f)) {}
    Value(const char* s) : data(std::string(s)) {}
    Value(std::string s) : data(std::move(s)) {}
    Value(List l) : data(std::move(l)) {}
    Value(Record r) : data(std::move(r)) {}
    Value(Ref<Object> r) : data(std::move(r)) {}

    Kind GetKind() const { return Kind(data.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsNumber() const { return GetKind() == Kind::Int || GetKind() == Kind::Float; }

    bool AsBool() const { return std::get<bool>(data); }
    int64_t AsInt() const { return std::get<int64_t>(data); }
    // Ints read as numbers too.
    double AsNumber() const {
        return GetKind() == Kind::Int ? double(std::get<int64_t>(data)) : std::get<double>(data);
    }
    const std::string& AsString() const { return std::get<std::string>(data); }
    const List& AsList() const { return std::get<List>(data); }
    List& AsList() { return std::get<List>(data); }
    const Record& AsRecord() const { return std::get<Record>(data); }
    Record& AsRecord() { return std::get<Record>(data); }
    Object* AsReference() const { return std::get<Ref<Object>>(data).Get(); }

    // The entry of a record with that name, or nullptr.
    const Value* Find(std::string_view key) const;

    // A short description for messages: "int 3", "string \"Potion\"", "list of 2".
    std::string Describe() const;
    static const char* KindName(Kind kind);

    bool operator==(const Value& o) const;

  private:
    std::variant<std::monostate, bool, int64_t, double, std::string, List, Record, Ref<Object>>
        data;
};

}  // namespace rpg
