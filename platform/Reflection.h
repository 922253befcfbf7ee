#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Value.h"

namespace rpg {

class Component;
class SceneObject;

// What a field's value, or an operation's argument, stands for beyond its type: what the
// content checker holds it to. A Describe table marks the field or operation it added last,
// one call a mark:
//   c.Field("scene", &TeleportTo::scene).SceneName().Required();
//   c.Operation("PlaySFX", &AudioManager::PlaySFX).IndexInto("sound effect");
struct FieldMarks {
    bool sceneName = false;  // a scene's name (each entry, for a list); "" names none
    bool required = false;   // a component field that must be set: not null, "" or empty
    std::string indexInto;   // a place in the lists marked `indexList` with this name
    std::string indexList;   // a list whose places the indexes of this name point at

    bool Any() const { return sceneName || required || !indexInto.empty() || !indexList.empty(); }
};

// Where field conversion resolves references and assets and reports faults. Scene loading,
// cloning, hooks and tests each provide one; the location stack turns into a JSON pointer.
class ValueContext {
  public:
    virtual ~ValueContext() = default;

    // "Path/To/Object", "Path/To/Object#Class" or "template:name[#Class]": a scene object or a
    // component, or nullptr after reporting a fault.
    virtual Object* ResolveReference(const std::string& text);
    // An object that was copied together with the field's owner stands for its copy.
    virtual Object* Remap(Object* original) { return original; }
    // An asset of the given kind ("sprite", "sound", ...) by name, or nullptr after a fault.
    virtual const void* ResolveAsset(std::string_view kind, const std::string& name);

    // Reports that a value at the current location is not what was expected.
    virtual void Fault(const std::string& message);
    bool Failed() const { return faults > 0; }
    // A marked field or argument took `value` at the current location (see FieldMarks).
    virtual void Marked(const FieldMarks&, const Value&) {}

    void Push(std::string_view key);
    void Push(size_t index);
    void Pop();
    // The current location as a JSON pointer, "/objects/0/components/1/lines/3". It is written
    // as keys come and go, so that a fault or a saved location joins nothing.
    const std::string& Pointer() const { return pointer; }
    // Puts back a location that Pointer gave; later pops go on from it.
    void SetPointer(std::string_view at) {
        pointer.assign(at);
        ends.clear();
    }

  protected:
    int faults = 0;

  private:
    std::string pointer;
    std::vector<size_t> ends;  // the pointer's length before each key pushed since SetPointer
};

// Conversion of one field type to and from Value. Specialised below for the basic kinds,
// lists, references, records and enums; Hook.h and the asset headers add their own.
template <class T, class Enable = void>
struct FieldTraits;

// Traits whose values come through a round trip through Value unchanged, and can never fault,
// say `static constexpr bool plainCopy = true`: copies of such fields are plain assignments.
template <class T>
concept PlainCopy = requires {
    requires FieldTraits<T>::plainCopy;
};

// Copies a field's value into another owner's field (the same field of a copy) as a round trip
// through Value would, without making the Value: plainly, by the traits' own Copy (references
// remap into the copy), or else by the round trip itself. False after a fault.
template <class T>
bool CopyField(const T& from, T& to, ValueContext& context);

// One reflected field: its name, its type's name, and type-erased access to it.
struct FieldInfo {
    std::string name;
    std::string (*typeName)();
    std::function<Value(const void* owner)> get;
    std::function<bool(void* owner, const Value& value, ValueContext& context)> set;
    // The field of `from` into the same field of `to` (see CopyField).
    std::function<bool(void* to, const void* from, ValueContext& context)> copy;
    // Its values name no other object (see PlainCopy), so it can be set before they all exist.
    bool plain = false;
    // Set where a copy of the field is a copy of its bytes: the field's place in an owner, which
    // holds `size` bytes.
    std::function<const void*(const void* owner)> bytes;
    size_t size = 0;
    FieldMarks marks;

    // `set`, telling the context of the value of a marked field.
    bool Set(void* owner, const Value& value, ValueContext& context) const;
};

// One public operation callable from hooks: no argument or exactly one.
struct OperationInfo {
    std::string name;
    std::string (*argumentType)();  // nullptr when the operation takes no argument
    // Converts a hook's raw argument into the canonical value the operation receives.
    std::function<bool(const Value& raw, Value& canonical, ValueContext& context)> prepare;
    std::function<void(void* owner, const Value& canonical)> invoke;
    FieldMarks marks;  // of the argument
};

// The field table shared by component classes and by nested records.
class FieldTable {
  public:
    const std::vector<FieldInfo>& Fields() const { return fields; }
    const FieldInfo* FindField(std::string_view name) const;
    FieldInfo& AddField(FieldInfo field) { return fields.emplace_back(std::move(field)); }

    // Sets every entry of a record value, reporting unknown names; `skip` names are ignored.
    bool SetFromRecord(void* owner, const Value& record, ValueContext& context,
                       std::string_view ownerName,
                       std::initializer_list<std::string_view> skip = {}) const;
    Value ToRecord(const void* owner) const;
    // Copies every field, as setting `to` from the record of `from` would.
    bool CopyFields(void* to, const void* from, ValueContext& context) const;

  private:
    std::vector<FieldInfo> fields;
};

// The class table of a component class: name, update priority, fields and operations.
class ComponentClass : public FieldTable {
  public:
    std::string name;
    // Lower priorities run their callbacks first. Per-frame callbacks of equal priority run class
    // by class (in the order the classes first started a component), then by creation order;
    // start callbacks of equal priority run by creation order.
    int priority = 0;
    std::type_index type = typeid(void);
    std::unique_ptr<Component> (*create)() = nullptr;
    // The address of the class's own part of a component, which field access works on.
    void* (*self)(Component*) = nullptr;
    std::vector<OperationInfo> operations;
    // The per-frame callbacks of a run of this class's components, or nullptr where the class
    // does not override the callback. The frame loop calls them class by class, so that the
    // calls inside a run are direct rather than virtual.
    using CallbackRun = void (*)(Component* const* first, Component* const* last);
    CallbackRun runFixedSteps = nullptr, runUpdates = nullptr, runAfterUpdates = nullptr;

    const OperationInfo* FindOperation(std::string_view operation) const;

    // How copies take this class's fields: the fields that are copies of their bytes as runs of
    // neighbouring ones, each run in one step, and the others one by one.
    struct CopyPlan {
        struct Run {
            size_t offset, size;
        };
        std::vector<Run> runs;
        std::vector<const FieldInfo*> fields;
    };
    // Worked out at the first copy, from the component copied; runs lie at offsets from the
    // component's start.
    const CopyPlan& PlanCopies(Component& sample) const;

  private:
    mutable std::unique_ptr<CopyPlan> copyPlan;
};

// Lookup of component classes by name and by C++ type.
namespace ComponentClasses {
void Register(std::unique_ptr<ComponentClass> info);
const ComponentClass* Find(std::string_view name);
const ComponentClass* Find(std::type_index type);
// The registered name of a class, or its C++ name when it has no table.
std::string NameOf(std::type_index type);
// The class of a type; a type without a table (a test's helper class) gets an empty one.
const ComponentClass& Ensure(std::type_index type);
std::vector<const ComponentClass*> All();
}  // namespace ComponentClasses

// Builds a field table; `Self` is the builder that the calls hand back, so that marks chain
// with the builder's own calls.
template <class T, class Self>
class FieldTableBuilder {
  public:
    explicit FieldTableBuilder(FieldTable& table) : table(table) {}

    template <class F>
    Self& Field(std::string name, F T::*member) {
        std::function<const void*(const void*)> bytes;
        if constexpr (PlainCopy<F> && std::is_trivially_copyable_v<F>)
            bytes = [member](const void* owner) -> const void* {
                return &(static_cast<const T*>(owner)->*member);
            };
        FieldInfo& added = table.AddField(FieldInfo{
            std::move(name), &FieldTraits<F>::TypeName,
            [member](const void* owner) {
                return FieldTraits<F>::ToValue(static_cast<const T*>(owner)->*member);
            },
            [member](void* owner, const Value& value, ValueContext& context) {
                return FieldTraits<F>::FromValue(value, static_cast<T*>(owner)->*member, context);
            },
            [member](void* to, const void* from, ValueContext& context) {
                return CopyField(static_cast<const T*>(from)->*member, static_cast<T*>(to)->*member,
                                 context);
            },
            PlainCopy<F>, std::move(bytes), sizeof(F), FieldMarks{}});
        last = &added.marks;
        return Me();
    }

    // Marks of the field or operation added last (see FieldMarks).
    Self& SceneName() {
        last->sceneName = true;
        return Me();
    }
    Self& Required() {
        last->required = true;
        return Me();
    }
    Self& IndexInto(std::string list) {
        last->indexInto = std::move(list);
        return Me();
    }
    Self& IndexList(std::string list) {
        last->indexList = std::move(list);
        return Me();
    }

  protected:
    Self& Me() { return static_cast<Self&>(*this); }

    FieldTable& table;
    FieldMarks* last = nullptr;
};

// The builder a record's Describe(FieldBuilder<T>&) fills.
template <class T>
class FieldBuilder : public FieldTableBuilder<T, FieldBuilder<T>> {
  public:
    using FieldTableBuilder<T, FieldBuilder<T>>::FieldTableBuilder;
};

template <class T>
class ClassBuilder : public FieldTableBuilder<T, ClassBuilder<T>> {
  public:
    explicit ClassBuilder(ComponentClass& info)
        : FieldTableBuilder<T, ClassBuilder<T>>(info), info(info) {}

    ClassBuilder& Priority(int priority) {
        info.priority = priority;
        return *this;
    }

    ClassBuilder& Operation(std::string name, void (T::*method)()) {
        info.operations.push_back(OperationInfo{
            std::move(name), nullptr,
            [](const Value&, Value& canonical, ValueContext&) {
                canonical = Value();
                return true;
            },
            [method](void* owner, const Value&) { (static_cast<T*>(owner)->*method)(); },
            FieldMarks{}});
        this->last = &info.operations.back().marks;
        return *this;
    }

    template <class A>
    ClassBuilder& Operation(std::string name, void (T::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        info.operations.push_back(
            OperationInfo{std::move(name), &FieldTraits<Arg>::TypeName,
                          [](const Value& raw, Value& canonical, ValueContext& context) {
                              Arg argument{};
                              if (!FieldTraits<Arg>::FromValue(raw, argument, context))
                                  return false;
                              canonical = FieldTraits<Arg>::ToValue(argument);
                              return true;
                          },
                          [method](void* owner, const Value& canonical) {
                              ValueContext quiet;
                              Arg argument{};
                              FieldTraits<Arg>::FromValue(canonical, argument, quiet);
                              (static_cast<T*>(owner)->*method)(argument);
                          },
                          FieldMarks{}});
        this->last = &info.operations.back().marks;
        return *this;
    }

  private:
    ComponentClass& info;
};

template <class T>
bool RegisterComponentClass(std::string name) {
    auto info = std::make_unique<ComponentClass>();
    info->name = std::move(name);
    info->type = typeid(T);
    info->create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    info->self = [](Component* c) { return static_cast<void*>(static_cast<T*>(c)); };
    // A class that does not override a callback names the base's member here.
    if constexpr (!std::is_same_v<decltype(&T::OnFixedStep), void (Component::*)()>)
        info->runFixedSteps = [](Component* const* first, Component* const* last) {
            for (; first != last; ++first)
                if (T* c = static_cast<T*>(*first); c->IsActiveAndEnabled()) c->T::OnFixedStep();
        };
    if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>)
        info->runUpdates = [](Component* const* first, Component* const* last) {
            for (; first != last; ++first)
                if (T* c = static_cast<T*>(*first); c->IsActiveAndEnabled()) c->T::OnUpdate();
        };
    if constexpr (!std::is_same_v<decltype(&T::OnAfterUpdate), void (Component::*)()>)
        info->runAfterUpdates = [](Component* const* first, Component* const* last) {
            for (; first != last; ++first)
                if (T* c = static_cast<T*>(*first); c->IsActiveAndEnabled()) c->T::OnAfterUpdate();
        };
    ClassBuilder<T> builder(*info);
    T::Describe(builder);
    ComponentClasses::Register(std::move(info));
    return true;
}

// Registers a component class under its own name; place once in the class's source file.
#define RPG_COMPONENT(Class)                                  \
    [[maybe_unused]] static const bool rpgRegistered##Class = \
        ::rpg::RegisterComponentClass<Class>(#Class)

// ---- Field conversions -------------------------------------------------------------------------

template <>
struct FieldTraits<bool> {
    static constexpr bool plainCopy = true;
    static std::string TypeName() { return "bool"; }
    static Value ToValue(bool v) { return v; }
    static bool FromValue(const Value& v, bool& out, ValueContext& context);
};

template <>
struct FieldTraits<int> {
    static constexpr bool plainCopy = true;
    static std::string TypeName() { return "int"; }
    static Value ToValue(int v) { return v; }
    static bool FromValue(const Value& v, int& out, ValueContext& context);
};

template <>
struct FieldTraits<float> {
    static constexpr bool plainCopy = true;
    static std::string TypeName() { return "float"; }
    static Value ToValue(float v) { return v; }
    static bool FromValue(const Value& v, float& out, ValueContext& context);
};

template <>
struct FieldTraits<std::string> {
    static constexpr bool plainCopy = true;
    static std::string TypeName() { return "string"; }
    static Value ToValue(const std::string& v) { return v; }
    static bool FromValue(const Value& v, std::string& out, ValueContext& context);
};

template <>
struct FieldTraits<Vec2> {
    static constexpr bool plainCopy = true;
    static std::string TypeName() { return "2-vector"; }
    static Value ToValue(Vec2 v) { return Value::List{v.x, v.y}; }
    static bool FromValue(const Value& v, Vec2& out, ValueContext& context);
};

template <>
struct FieldTraits<Vec3> {
    static constexpr bool plainCopy = true;
    static std::string TypeName() { return "3-vector"; }
    static Value ToValue(Vec3 v) { return Value::List{v.x, v.y, v.z}; }
    static bool FromValue(const Value& v, Vec3& out, ValueContext& context);
};

template <>
struct FieldTraits<Color> {
    static constexpr bool plainCopy = true;
    static std::string TypeName() { return "colour"; }
    static Value ToValue(Color c) { return Value::List{c.r, c.g, c.b, c.a}; }
    static bool FromValue(const Value& v, Color& out, ValueContext& context);
};

template <>
struct FieldTraits<Rect> {
    static constexpr bool plainCopy = true;
    static std::string TypeName() { return "rectangle"; }
    static Value ToValue(Rect r) { return Value::List{r.x, r.y, r.width, r.height}; }
    static bool FromValue(const Value& v, Rect& out, ValueContext& context);
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static constexpr bool plainCopy = PlainCopy<T>;
    static std::string TypeName() { return "list of " + FieldTraits<T>::TypeName(); }
    static Value ToValue(const std::vector<T>& list) {
        Value::List out;
        out.reserve(list.size());
        for (const T& item : list)
            out.push_back(FieldTraits<T>::ToValue(item));
        return out;
    }
    static bool FromValue(const Value& v, std::vector<T>& out, ValueContext& context) {
        if (v.GetKind() != Value::Kind::List) {
            context.Fault("expected " + TypeName() + ", got " + v.Describe());
            return false;
        }
        std::vector<T> result(v.AsList().size());
        bool ok = true;
        for (size_t i = 0; i < result.size(); ++i) {
            context.Push(i);
            ok = FieldTraits<T>::FromValue(v.AsList()[i], result[i], context) && ok;
            context.Pop();
        }
        if (ok) out = std::move(result);
        return ok;
    }
    static bool Copy(const std::vector<T>& from, std::vector<T>& to, ValueContext& context) {
        std::vector<T> result(from.size());
        bool ok = true;
        for (size_t i = 0; i < result.size(); ++i) {
            context.Push(i);
            ok = CopyField(from[i], result[i], context) && ok;
            context.Pop();
        }
        if (ok) to = std::move(result);
        return ok;
    }
};

// A list of flags: std::vector<bool> hands out proxies rather than bool&, so the general list
// cannot read into it.
template <>
struct FieldTraits<std::vector<bool>> {
    static constexpr bool plainCopy = true;
    static std::string TypeName() { return "list of " + FieldTraits<bool>::TypeName(); }
    static Value ToValue(const std::vector<bool>& list);
    static bool FromValue(const Value& v, std::vector<bool>& out, ValueContext& context);
};

// Resolves a reference value (a path string, or an object from a copy) for a reference field;
// false after a fault. A reference whose target is gone yields nullptr without a fault.
bool ResolveReferenceValue(const Value& v, ValueContext& context, const std::string& expected,
                           Object*& out);
// A component field given an object takes that object's first component of the class.
Object* AsComponentOfType(Object* target, bool (*matches)(Object*), ValueContext& context,
                          const std::string& expected);

template <class T>
struct FieldTraits<Ref<T>> {
    static std::string TypeName() {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return "reference to an object";
        } else {
            return "reference to " + ComponentClasses::NameOf(typeid(T));
        }
    }
    static Value ToValue(const Ref<T>& r) { return Value(Ref<Object>(r.Get())); }
    static bool FromValue(const Value& v, Ref<T>& out, ValueContext& context) {
        if (v.IsNull() || (v.GetKind() == Value::Kind::String && v.AsString().empty())) {
            out = nullptr;
            return true;
        }
        Object* target = nullptr;
        if (!ResolveReferenceValue(v, context, TypeName(), target)) return false;
        return Refer(target, out, context);
    }
    // A reference into the copied tree points at the copy of its target.
    static bool Copy(const Ref<T>& from, Ref<T>& to, ValueContext& context) {
        Object* target = from.Get();
        return Refer(target ? context.Remap(target) : nullptr, to, context);
    }

  private:
    static bool Matches(Object* o) { return dynamic_cast<T*>(o) != nullptr; }
    static bool Refer(Object* target, Ref<T>& out, ValueContext& context) {
        if (target && !Matches(target)) {
            target = AsComponentOfType(target, Matches, context, TypeName());
            if (!target) return false;
        }
        out = dynamic_cast<T*>(target);
        return true;
    }
};

// Records: plain structs nested in fields (dialog choices, enemy teams), with a static
// Describe(FieldBuilder<T>&) listing their fields.
template <class T>
concept DescribedRecord = requires(FieldBuilder<T>& b) {
    T::Describe(b);
    { T::recordName } -> std::convertible_to<const char*>;
};

template <DescribedRecord T>
const FieldTable& RecordTable() {
    static const FieldTable table = [] {
        FieldTable t;
        FieldBuilder<T> builder(t);
        T::Describe(builder);
        return t;
    }();
    return table;
}

template <class T>
requires DescribedRecord<T>
struct FieldTraits<T> {
    static std::string TypeName() { return T::recordName; }
    static Value ToValue(const T& record) { return RecordTable<T>().ToRecord(&record); }
    static bool FromValue(const Value& v, T& out, ValueContext& context) {
        return RecordTable<T>().SetFromRecord(&out, v, context, T::recordName);
    }
    static bool Copy(const T& from, T& to, ValueContext& context) {
        return RecordTable<T>().CopyFields(&to, &from, context);
    }
};

// Enums list their names in order once: template <> constexpr EnumNames<Type> = {"None", ...}.
template <class E>
struct EnumNames;

bool EnumFromValue(const Value& v, int& out, const std::vector<std::string_view>& names,
                   const std::string& type_name, ValueContext& context);

template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
    static std::string TypeName() { return std::string(EnumNames<E>::name); }
    static const std::vector<std::string_view>& Names() {
        static const std::vector<std::string_view> names(std::begin(EnumNames<E>::values),
                                                         std::end(EnumNames<E>::values));
        return names;
    }
    static Value ToValue(E e) {
        const auto& names = Names();
        size_t index = size_t(e);
        return index < names.size() ? Value(std::string(names[index])) : Value(int(e));
    }
    static bool FromValue(const Value& v, E& out, ValueContext& context) {
        int raw = 0;
        if (!EnumFromValue(v, raw, Names(), TypeName(), context)) return false;
        out = E(raw);
        return true;
    }
    // A value without a name faults as it does in the round trip.
    static bool Copy(E from, E& to, ValueContext& context) {
        if (size_t(from) >= Names().size()) return FromValue(ToValue(from), to, context);
        to = from;
        return true;
    }
};

template <class T>
bool CopyField(const T& from, T& to, ValueContext& context) {
    if constexpr (PlainCopy<T>) {
        to = from;
        return true;
    } else if constexpr (requires { FieldTraits<T>::Copy(from, to, context); }) {
        return FieldTraits<T>::Copy(from, to, context);
    } else {
        return FieldTraits<T>::FromValue(FieldTraits<T>::ToValue(from), to, context);
    }
}

}  // namespace rpg
