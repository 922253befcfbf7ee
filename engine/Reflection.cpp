/*
 * Converts between Values and C++ fields by name, and keeps the registry of component classes. A
 * record goes through a field table, which hands each entry to its field, and from there to the
 * FieldTraits conversion of the field's type. Alongside the data travels a ValueContext: it holds
 * the JSON pointer of the value in hand, turns names into objects or assets, and takes the faults.
 * Conversions report failure by returning false after a fault, and tables carry on past a bad
 * entry so that one pass finds the other faults too. Pushes and pops on the context must pair up.
 */
#include "platform/Reflection.h"

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>

#include "engine/Engine.h"
#include "platform/SceneObject.h"

namespace rpg {

// ---- ValueContext ------------------------------------------------------------------------------

Object* ValueContext::ResolveReference(const std::string& text) {
    // Resolving a name needs a scene to search, which this context does not have, so the text is a
    // fault here.
    Fault("references cannot be resolved here (\"" + text + "\")");
    return nullptr;
}

// Copies and hook calls resolve the names that asset fields give back through the running engine.
const void* ValueContext::ResolveAsset(std::string_view kind, const std::string& name) {
    Engine* engine = Engine::Current();
    // This text stays in the message when there is no engine; otherwise Asset is handed the string
    // for its own reason.
    std::string error = "no engine is running";
    const void* asset = engine ? engine->Content().Asset(kind, name, error) : nullptr;
    if (!asset) Fault("unknown " + std::string(kind) + " \"" + name + "\": " + error);
    return asset;
}

// Drops the text and keeps the count, so a caller can compare faults before and after a
// conversion.
void ValueContext::Fault(const std::string&) {
    ++faults;
}

// Notes the pointer's length before adding the key, so that Pop can cut back to it without
// searching. With "/objects" (8 characters), pushing "a/b" notes 8 and gives "/objects/a~1b".
void ValueContext::Push(std::string_view key) {
    ends.push_back(pointer.size());
    pointer += '/';
    // Most keys have nothing to escape and go over whole.
    if (key.find('~') == std::string_view::npos && key.find('/') == std::string_view::npos) {
        pointer += key;
        return;
    }
    // JSON Pointer escapes: '~' becomes "~0" and '/' becomes "~1". A '/' left in the pointer is
    // therefore a separator, which the search in Pop relies on.
    for (char c : key) {
        if (c == '~')
            pointer += "~0";
        else if (c == '/')
            pointer += "~1";
        else
            pointer += c;
    }
}

void ValueContext::Push(size_t index) {
    // The largest 64-bit index has 20 digits, so 24 characters are enough. to_chars writes no
    // terminator; the pointer it returns marks the end of the digits.
    char digits[24];
    ends.push_back(pointer.size());
    pointer += '/';
    pointer.append(digits, std::to_chars(digits, digits + sizeof digits, index).ptr);
}

// Undoes the latest Push. The noted lengths are used first, and the search for a '/' serves only a
// pointer that has no noted lengths left.
void ValueContext::Pop() {
    if (!ends.empty()) {
        pointer.resize(ends.back());
        ends.pop_back();
        return;
    }
    // A key of a location put back whole: keys are escaped, so the last '/' starts the last one.
    size_t slash = pointer.rfind('/');
    // A pointer without a '/' has no key left and becomes empty, which stands for the whole
    // document.
    pointer.resize(slash == std::string::npos ? 0 : slash);
}

// ---- Field tables ------------------------------------------------------------------------------

bool FieldInfo::Set(void* owner, const Value& value, ValueContext& context) const {
    // A failed conversion returns before Marked is called, so the context hears of a marked field
    // only when its value was accepted.
    if (!set(owner, value, context)) return false;
    if (marks.Any()) context.Marked(marks, value);
    return true;
}

// Compares whole names with case, in table order, and gives null for an unknown name. The pointer
// leads into the table and is good only while the table keeps its entries in place.
const FieldInfo* FieldTable::FindField(std::string_view fieldName) const {
    for (const FieldInfo& field : fields)
        if (field.name == fieldName) return &field;
    return nullptr;
}

// Sets the fields that the record names and leaves the others as they are. This is not all or
// nothing: entries that were good stay set even when the result is false, so the caller has to
// throw the owner away or accept a partly filled one.
bool FieldTable::SetFromRecord(void* owner, const Value& record, ValueContext& context,
                               std::string_view ownerName,
                               std::initializer_list<std::string_view> skip) const {
    if (record.GetKind() != Value::Kind::Record) {
        context.Fault("expected a record of " + std::string(ownerName) + " fields, got " +
                      record.Describe());
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : record.AsRecord()) {
        bool skipped = false;
        for (std::string_view s : skip)
            skipped = skipped || key == s;
        // Skipped keys are those the caller handles itself; they are neither set nor reported as
        // unknown.
        if (skipped) continue;
        context.Push(key);
        if (const FieldInfo* field = FindField(key)) {
            // Set stands left of && so that it still runs after an earlier entry has failed.
            // Swapping the two would hide every fault after the first.
            ok = field->Set(owner, value, context) && ok;
        } else {
            context.Fault("unknown field \"" + key + "\" of " + std::string(ownerName));
            ok = false;
        }
        context.Pop();
    }
    return ok;
}

// Entries come out in table order, whatever order an earlier record was written in.
Value FieldTable::ToRecord(const void* owner) const {
    Value::Record record;
    for (const FieldInfo& field : fields)
        record.emplace_back(field.name, field.get(owner));
    return record;
}

bool FieldTable::CopyFields(void* to, const void* from, ValueContext& context) const {
    bool ok = true;
    for (const FieldInfo& field : fields) {
        context.Push(field.name);
        // As in SetFromRecord, the copy comes first in the expression, so one failing field does
        // not keep the later ones from being copied.
        ok = field.copy(to, from, context) && ok;
        context.Pop();
    }
    return ok;
}

const OperationInfo* ComponentClass::FindOperation(std::string_view operation) const {
    for (const OperationInfo& op : operations)
        if (op.name == operation) return &op;
    return nullptr;
}

// Splits a class's fields into byte runs, which can be copied as raw memory, and fields that need
// their own copy function. The plan is made on the first call and kept with the class; the sample
// serves only to measure where fields lie, so later calls don't look at it.
const ComponentClass::CopyPlan& ComponentClass::PlanCopies(Component& sample) const {
    if (copyPlan) return *copyPlan;
    auto plan = std::make_unique<CopyPlan>();
    const void* own = self(&sample);
    for (const FieldInfo& field : Fields()) {
        // A field without a byte accessor is kept as a pointer into the table, so the table must
        // stay in place as long as the plan is used.
        if (!field.bytes) {
            plan->fields.push_back(&field);
            continue;
        }
        // Offsets count from the Component part, not from what self returns, so a run can be
        // applied straight to a Component pointer of this class.
        auto at = static_cast<const char*>(field.bytes(own)) - reinterpret_cast<char*>(&sample);
        plan->runs.push_back({size_t(at), field.size});
    }
    // Fields that touch join into one run; a gap may hold a member that copies leave alone.
    std::sort(plan->runs.begin(), plan->runs.end(),
              [](const CopyPlan::Run& a, const CopyPlan::Run& b) { return a.offset < b.offset; });
    // Sorting lets each run be compared with just the one before it. Runs {8, 4}, {12, 4} and {20,
    // 4}, as offset and size, become {8, 8} and {20, 4}: 8 + 4 meets 12, but 8 + 8 = 16 falls
    // short of 20.
    std::vector<CopyPlan::Run> joined;
    for (const CopyPlan::Run& run : plan->runs) {
        if (!joined.empty() && joined.back().offset + joined.back().size == run.offset)
            joined.back().size += run.size;
        else
            joined.push_back(run);
    }
    plan->runs = std::move(joined);
    copyPlan = std::move(plan);
    return *copyPlan;
}

// ---- Class registry ----------------------------------------------------------------------------

namespace {

// byName owns the classes and byType only points at them. The transparent std::less<> lets a
// string_view be looked up without building a string.
struct Registry {
    std::map<std::string, std::unique_ptr<ComponentClass>, std::less<>> byName;
    std::unordered_map<std::type_index, ComponentClass*> byType;
};

Registry& TheRegistry() {
    // Made on first use, so it is ready even for a Register call that runs during static
    // initialisation.
    static Registry registry;
    return registry;
}

// Gives a readable type name without a leading "rpg::", so rpg::Door becomes "Door". If demangling
// fails, the mangled name is used.
std::string Demangle(const char* mangled) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string result = status == 0 && readable ? readable : mangled;
    // __cxa_demangle allocates with malloc, so the buffer is released with free, after the string
    // has copied it. A null from a failed call is harmless to free.
    std::free(readable);
    if (result.rfind("rpg::", 0) == 0) result = result.substr(5);
    return result;
}

}  // namespace

void ComponentClasses::Register(std::unique_ptr<ComponentClass> info) {
    Registry& registry = TheRegistry();
    // The plain pointer is taken while info still owns the class; the next line moves ownership
    // into byName and leaves info null.
    registry.byType[info->type] = info.get();
    registry.byName[info->name] = std::move(info);
}

const ComponentClass* ComponentClasses::Find(std::string_view name) {
    auto& byName = TheRegistry().byName;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second.get();
}

const ComponentClass* ComponentClasses::Find(std::type_index type) {
    auto& byType = TheRegistry().byType;
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

std::string ComponentClasses::NameOf(std::type_index type) {
    const ComponentClass* info = Find(type);
    return info ? info->name : Demangle(type.name());
}

// Gives a class for any type, making and registering a bare one when none is known. Such a class
// has a name and working callbacks, but no create function is set here, and
// SceneObject::AddComponent returns null for a class without one.
const ComponentClass& ComponentClasses::Ensure(std::type_index type) {
    if (const ComponentClass* info = Find(type)) return *info;
    auto info = std::make_unique<ComponentClass>();
    info->name = Demangle(type.name());
    info->type = type;
    info->self = [](Component* c) { return static_cast<void*>(c); };
    // Without a table the type is unknown here: its callbacks are called through the base.
    info->runFixedSteps = [](Component* const* first, Component* const* last) {
        for (; first != last; ++first)
            if ((*first)->IsActiveAndEnabled()) (*first)->OnFixedStep();
    };
    info->runUpdates = [](Component* const* first, Component* const* last) {
        for (; first != last; ++first)
            if ((*first)->IsActiveAndEnabled()) (*first)->OnUpdate();
    };
    info->runAfterUpdates = [](Component* const* first, Component* const* last) {
        for (; first != last; ++first)
            if ((*first)->IsActiveAndEnabled()) (*first)->OnAfterUpdate();
    };
    // Taken before the move. The class lives in its own allocation, so the reference stays good
    // while ownership passes to the registry.
    const ComponentClass& result = *info;
    Register(std::move(info));
    return result;
}

// The map is sorted, so the classes come in order of name and not of registration.
std::vector<const ComponentClass*> ComponentClasses::All() {
    std::vector<const ComponentClass*> all;
    for (auto& [name, info] : TheRegistry().byName)
        all.push_back(info.get());
    return all;
}

// ---- Basic conversions -------------------------------------------------------------------------

namespace {

// Reports only when the condition is false and hands it back, so a caller can test and return in
// one line.
bool Expect(bool condition, const char* expected, const Value& v, ValueContext& context) {
    if (!condition) context.Fault(std::string("expected ") + expected + ", got " + v.Describe());
    return condition;
}

// A number within a float's range; a larger one would become infinity.
bool ToFloat(const Value& number, float& out, ValueContext& context) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    // The absolute value covers both ends of the range. On a fault out keeps its old value.
    if (std::fabs(number.AsNumber()) > kLargest) {
        context.Fault("expected a number from -3.4e38 to 3.4e38 (a float), got " +
                      number.Describe());
        return false;
    }
    out = float(number.AsNumber());
    return true;
}

// Checks the shape of the whole list first and gives one fault for it, then converts item by item
// with the index pushed, so that a range fault points at the exact number. Entries of out past the
// end of the list keep what the caller put there, which is how optional last numbers get their
// defaults.
bool NumbersFromList(const Value& v, size_t minCount, size_t maxCount, float* out,
                     const char* expected, ValueContext& context) {
    bool ok = v.GetKind() == Value::Kind::List && v.AsList().size() >= minCount &&
              v.AsList().size() <= maxCount;
    if (ok)
        for (const Value& item : v.AsList())
            ok = ok && item.IsNumber();
    if (!Expect(ok, expected, v, context)) return false;
    for (size_t i = 0; i < v.AsList().size(); ++i) {
        context.Push(i);
        ok = ToFloat(v.AsList()[i], out[i], context) && ok;
        context.Pop();
    }
    return ok;
}

// Gives 0 to 15, or -1 for anything that is not a hex digit; the colour conversion uses the -1 to
// refuse a string.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool FieldTraits<bool>::FromValue(const Value& v, bool& out, ValueContext& context) {
    if (!Expect(v.GetKind() == Value::Kind::Bool, "bool", v, context)) return false;
    out = v.AsBool();
    return true;
}

Value FieldTraits<std::vector<bool>>::ToValue(const std::vector<bool>& list) {
    Value::List out;
    out.reserve(list.size());
    // The loop variable is a real bool, because the elements of std::vector<bool> are proxies and
    // not bools.
    for (bool flag : list)
        out.emplace_back(flag);
    return out;
}

bool FieldTraits<std::vector<bool>>::FromValue(const Value& v, std::vector<bool>& out,
                                               ValueContext& context) {
    if (v.GetKind() != Value::Kind::List) {
        context.Fault("expected " + TypeName() + ", got " + v.Describe());
        return false;
    }
    // Filled apart from out, so a list with one bad item leaves the field's old list whole.
    std::vector<bool> result(v.AsList().size());
    bool ok = true;
    for (size_t i = 0; i < result.size(); ++i) {
        // A vector<bool> element cannot be bound to a bool&, so each item is converted into a
        // local first.
        bool flag = false;
        context.Push(i);
        ok = FieldTraits<bool>::FromValue(v.AsList()[i], flag, context) && ok;
        context.Pop();
        result[i] = flag;
    }
    if (ok) out = std::move(result);
    return ok;
}

bool FieldTraits<int>::FromValue(const Value& v, int& out, ValueContext& context) {
    // A float with no fraction counts as an int: 3.0 gives 3, while 2.5 is refused.
    bool integral = v.GetKind() == Value::Kind::Int ||
                    (v.GetKind() == Value::Kind::Float && std::floor(v.AsNumber()) == v.AsNumber());
    // The range is checked before the cast, since converting a double that does not fit an int is
    // undefined.
    if (!Expect(integral && std::abs(v.AsNumber()) <= 2147483647.0, "int", v, context))
        return false;
    out = int(v.AsNumber());
    return true;
}

bool FieldTraits<float>::FromValue(const Value& v, float& out, ValueContext& context) {
    // The short circuit matters: ToFloat reads the value as a number, so it may run only after
    // IsNumber has passed.
    return Expect(v.IsNumber(), "float", v, context) && ToFloat(v, out, context);
}

bool FieldTraits<std::string>::FromValue(const Value& v, std::string& out, ValueContext& context) {
    if (!Expect(v.GetKind() == Value::Kind::String, "string", v, context)) return false;
    out = v.AsString();
    return true;
}

bool FieldTraits<Vec2>::FromValue(const Value& v, Vec2& out, ValueContext& context) {
    float n[2] = {};
    if (!NumbersFromList(v, 2, 2, n, "2-vector [x, y]", context)) return false;
    out = {n[0], n[1]};
    return true;
}

bool FieldTraits<Vec3>::FromValue(const Value& v, Vec3& out, ValueContext& context) {
    float n[3] = {};
    // Two numbers are enough, and z then stays 0: [3, 4] gives (3, 4, 0).
    if (!NumbersFromList(v, 2, 3, n, "3-vector [x, y, z]", context)) return false;
    out = {n[0], n[1], n[2]};
    return true;
}

bool FieldTraits<Rect>::FromValue(const Value& v, Rect& out, ValueContext& context) {
    float n[4] = {};
    if (!NumbersFromList(v, 4, 4, n, "rectangle [x, y, width, height]", context)) return false;
    out = {n[0], n[1], n[2], n[3]};
    return true;
}

// Colours are [r, g, b] or [r, g, b, a] from 0 to 1, or "#rrggbb" / "#rrggbbaa".
bool FieldTraits<Color>::FromValue(const Value& v, Color& out, ValueContext& context) {
    const char* expected = "colour [r, g, b, a] or \"#rrggbbaa\"";
    if (v.GetKind() == Value::Kind::String) {
        const std::string& s = v.AsString();
        // Lengths 7 and 9 are '#' with three or four pairs of digits, so channel below always
        // finds both digits of its pair.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        for (size_t i = 1; ok && i < s.size(); ++i)
            ok = HexDigit(s[i]) >= 0;
        if (!Expect(ok, expected, v, context)) return false;
        // Reads the two digits at i and scales 0 to 255 down to 0 to 1: "80" is 8 * 16 + 0 = 128,
        // about 0.502.
        auto channel = [&s](size_t i) {
            return float(HexDigit(s[i]) * 16 + HexDigit(s[i + 1])) / 255.0f;
        };
        out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        return true;
    }
    // The fourth 1 is the alpha of a list with three numbers, which makes it opaque, as for
    // "#rrggbb".
    float n[4] = {1, 1, 1, 1};
    if (!NumbersFromList(v, 3, 4, n, expected, context)) return false;
    out = {n[0], n[1], n[2], n[3]};
    return true;
}

// Takes a live reference, which the context may exchange for another object, or a path string. A
// null reference is a valid value and succeeds with null, whereas a path that resolves to nothing
// fails.
bool ResolveReferenceValue(const Value& v, ValueContext& context, const std::string& expected,
                           Object*& out) {
    if (v.GetKind() == Value::Kind::Reference) {
        out = v.AsReference() ? context.Remap(v.AsReference()) : nullptr;
        return true;
    }
    if (v.GetKind() == Value::Kind::String) {
        out = context.ResolveReference(v.AsString());
        // No fault is added here: reporting an unresolved path is the task of ResolveReference, as
        // the one above does.
        return out != nullptr;
    }
    context.Fault("expected " + expected + " (a path string), got " + v.Describe());
    return false;
}

// Lets a reference name an object or any component on it where a certain type is wanted. The
// target itself is tried first, then the object, then the object's components in order, so the
// first match wins when there are several of that type.
Object* AsComponentOfType(Object* target, bool (*matches)(Object*), ValueContext& context,
                          const std::string& expected) {
    if (matches(target)) return target;
    SceneObject* object = dynamic_cast<SceneObject*>(target);
    // A component leads to its owner, so its sibling components are searched as well.
    if (auto* component = dynamic_cast<Component*>(target)) object = &component->Owner();
    if (object) {
        if (matches(object)) return object;
        for (auto& component : object->Components())
            if (matches(component.get())) return component.get();
    }
    context.Fault("expected " + expected + ", but \"" + (object ? object->Path() : "?") +
                  "\" has none");
    return nullptr;
}

// Accepts a name or its position in names. With names "Left" and "Right", both "Right" and 1 give
// 1, so the enum's values must run from 0 in the order of the names. A string of digits is treated
// as a name.
bool EnumFromValue(const Value& v, int& out, const std::vector<std::string_view>& names,
                   const std::string& typeName, ValueContext& context) {
    if (v.GetKind() == Value::Kind::String) {
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == v.AsString()) {
                out = int(i);
                return true;
            }
        }
    } else if (v.GetKind() == Value::Kind::Int && v.AsInt() >= 0 &&
               v.AsInt() < int64_t(names.size())) {
        out = int(v.AsInt());
        return true;
    }
    // Built only on failure; an unknown name and an index out of range both end here, with the
    // choices listed.
    std::string choices;
    for (std::string_view name : names)
        choices += (choices.empty() ? "" : ", ") + std::string(name);
    context.Fault("expected " + typeName + " (one of " + choices + "), got " + v.Describe());
    return false;
}

}  // namespace rpg
