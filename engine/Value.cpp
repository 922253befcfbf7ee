/*
 * Implements lookup by key, text descriptions and comparison for a value that holds one of several
 * kinds. Find, Describe and the comparison look at the kind before they call the accessor that
 * belongs to it, and new kinds need a case in each switch here.
 */
#include "platform/Value.h"

#include <sstream>

namespace rpg {

// Scans the entries in order. A value that is not a record gives null just as a missing key does,
// so callers need not test the kind first.
const Value* Value::Find(std::string_view key) const {
    if (GetKind() != Kind::Record) return nullptr;
    for (const auto& [name, value] : AsRecord())
        if (name == key) return &value;
    return nullptr;
}

const char* Value::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "bool";
        case Kind::Int:
            return "int";
        case Kind::Float:
            return "float";
        case Kind::String:
            return "string";
        case Kind::List:
            return "list";
        case Kind::Record:
            return "record";
        case Kind::Reference:
            return "reference";
    }
    return "?";
}

// Gives text such as: int 3, string "abc", list of 2. Null, record and reference values show just
// their kind.
std::string Value::Describe() const {
    std::ostringstream out;
    out << KindName(GetKind());
    switch (GetKind()) {
        case Kind::Bool:
            out << (AsBool() ? " true" : " false");
            break;
        case Kind::Int:
            out << ' ' << AsInt();
            break;
        case Kind::Float:
            out << ' ' << AsNumber();
            break;
        case Kind::String:
            out << " \"" << AsString() << '"';
            break;
        case Kind::List:
            out << " of " << AsList().size();
            break;
        default:
            break;
    }
    return out.str();
}

bool Value::operator==(const Value& o) const {
    // Numbers compare across kinds, so int 2 equals float 2.0. This has to come before the kind
    // check, which would reject that pair.
    if (IsNumber() && o.IsNumber()) return AsNumber() == o.AsNumber();
    if (GetKind() != o.GetKind()) return false;
    switch (GetKind()) {
        case Kind::Null:
            return true;
        case Kind::Bool:
            return AsBool() == o.AsBool();
        case Kind::String:
            return AsString() == o.AsString();
        case Kind::List:
            return AsList() == o.AsList();
        case Kind::Record:
            return AsRecord() == o.AsRecord();
        case Kind::Reference:
            return AsReference() == o.AsReference();
        default:
            return false;
    }
}

}  // namespace rpg
