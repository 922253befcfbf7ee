/*
 * Builds object trees from records in two passes. Build creates an object or copies a template,
 * then applies placement, components, children, map and overrides in that order, while component
 * fields are queued through AddPending. Finish sets the queued fields, by which time references
 * can be looked up. Push and Pop maintain the current location, which Fault puts before each
 * message, so they have to stay balanced on every path. Build does not register what it makes:
 * roots must be passed to AddRoot before Finish, since reference paths and Discard start from
 * them.
 */
#include "engine/ObjectBuilder.h"

#include "engine/Engine.h"
#include "engine/tiled/MapInstancer.h"
#include "platform/SceneObject.h"

namespace rpg {

namespace {

// The fault text in Build repeats these names by hand, so a new key has to be added in both
// places.
const char* const kObjectKeys[] = {"name",     "tag",   "active",     "position",
                                   "rotation", "scale", "components", "children",
                                   "template", "set",   "map"};

bool IsObjectKey(const std::string& key) {
    for (const char* known : kObjectKeys)
        if (key == known) return true;
    return false;
}

}  // namespace

ObjectBuilder::ObjectBuilder(Engine& engine, std::string file, std::vector<std::string>& faults)
    : engine(engine), file(std::move(file)), faults(faults) {}

std::string ObjectBuilder::Place() const {
    const std::string& pointer = Pointer();
    return file + ": " + (pointer.empty() ? std::string("/") : pointer);
}

// A fault in the first child of "a.json" is listed as "a.json: /children/0: " and the message; at
// the top of the file the pointer is shown as "/".
void ObjectBuilder::Fault(const std::string& message) {
    ValueContext::Fault(message);
    faults.push_back(Place() + ": " + message);
}

// The test comes first so that no place text is built when nobody collects the values. The note
// holds the address of the marks, which must therefore outlive it.
void ObjectBuilder::Marked(const FieldMarks& marks, const Value& value) {
    if (engine.Content().KeepsMarkedValues()) engine.Content().NoteMarked({Place(), &marks, value});
}

// Returns null when the value is not a record or its template cannot be instantiated. Other faults
// are reported but still leave an object to return, so a non-null result does not mean the record
// was free of faults.
SceneObject* ObjectBuilder::Build(const Value& record, SceneObject* parent) {
    if (record.GetKind() != Value::Kind::Record) {
        Fault("expected an object record, got " + record.Describe());
        return nullptr;
    }
    for (const auto& [key, value] : record.AsRecord()) {
        if (IsObjectKey(key)) continue;
        Push(key);
        Fault("unknown object entry \"" + key +
              "\" (name, tag, active, position, rotation, scale, components, children, "
              "template, set, map)");
        Pop();
    }

    SceneObject* object = nullptr;
    if (const Value* templateName = record.Find("template")) {
        Push("template");
        std::string name;
        const SceneObject* original = nullptr;
        if (FieldTraits<std::string>::FromValue(*templateName, name, *this))
            original = FindTemplate(name);
        if (original) object = Instantiate(*original, parent);
        Pop();
        // Comes after the Pop, so the location is balanced on failure too. Without an object there
        // is nothing to apply the other entries to.
        if (!object) return nullptr;
    } else {
        // The name a plain object gets when its record has none. Instances are renamed in
        // ReadPlacement instead, once the copy exists.
        std::string name = "Object";
        if (const Value* n = record.Find("name")) {
            Push("name");
            FieldTraits<std::string>::FromValue(*n, name, *this);
            Pop();
        }
        object = engine.CreateHeld(name, parent);
    }
    ReadPlacement(*object, record);
    // Instances may have components and children as well; they are added to what the template
    // brought along.
    if (const Value* components = record.Find("components")) {
        Push("components");
        BuildComponents(*object, *components);
        Pop();
    }
    if (const Value* children = record.Find("children")) {
        Push("children");
        if (children->GetKind() != Value::Kind::List) {
            Fault("expected a list of child objects, got " + children->Describe());
        } else {
            for (size_t i = 0; i < children->AsList().size(); ++i) {
                Push(i);
                // The result can be ignored: a child that fails has reported its fault, and its
                // siblings are still built.
                Build(children->AsList()[i], object);
                Pop();
            }
        }
        Pop();
    }
    if (const Value* map = record.Find("map")) {
        Push("map");
        MapInstancer(engine, *this).Expand(*object, *map);
        Pop();
    }
    // Comes last because an override may reach into components and children that the steps above
    // have just made.
    if (const Value* overrides = record.Find("set")) {
        Push("set");
        if (overrides->GetKind() != Value::Kind::Record) {
            Fault("expected a record of \"Class.field\": value, got " + overrides->Describe());
        } else {
            for (const auto& [key, value] : overrides->AsRecord()) {
                Push(key);
                Override(*object, key, value);
                Pop();
            }
        }
        Pop();
    }
    return object;
}

const SceneObject* ObjectBuilder::FindTemplate(const std::string& name) {
    // Asked before the template is requested, so that a template containing itself, directly or
    // through another one, ends in a fault instead of a request for something still being loaded.
    if (engine.Content().IsLoading(name)) {
        Fault("template \"" + name + "\" contains itself");
        return nullptr;
    }
    const SceneObject* original = engine.Content().Template(name, &faults);
    if (!original) Fault("template \"" + name + "\" is missing or broken");
    return original;
}

SceneObject* ObjectBuilder::Instantiate(const SceneObject& original, SceneObject* parent) {
    // Under a parent it is inactive with the rest of the file; a root stays held until released.
    return engine.Copy(original, parent, !parent);
}

void ObjectBuilder::ReadPlacement(SceneObject& object, const Value& record) {
    // True only if the key is present and its value converts. Otherwise the setter is skipped and
    // the object keeps what it had, which for an instance is the template's value.
    auto read = [&](const char* key, auto& out) {
        const Value* v = record.Find(key);
        if (!v) return false;
        Push(key);
        bool ok = FieldTraits<std::remove_reference_t<decltype(out)>>::FromValue(*v, out, *this);
        Pop();
        return ok;
    };
    std::string text;
    // Testing for a template first keeps a plain object's name from being read twice, which would
    // also report a bad name twice.
    if (record.Find("template") && read("name", text)) object.SetName(text);
    if (read("tag", text)) object.SetTag(text);
    bool active = true;
    if (read("active", active)) object.SetActive(active);
    Vec3 vector;
    if (read("position", vector)) object.SetLocalPosition(vector);
    if (read("scale", vector)) object.SetLocalScale(vector);
    float rotation = 0;
    if (read("rotation", rotation)) object.SetLocalRotation(rotation);
}

// Creates the components in list order but only queues their fields, because a field may refer to
// an object further on in the file. A bad entry is reported and the rest of the list still
// processed.
void ObjectBuilder::BuildComponents(SceneObject& object, const Value& list) {
    if (list.GetKind() != Value::Kind::List) {
        Fault("expected a list of components, got " + list.Describe());
        return;
    }
    for (size_t i = 0; i < list.AsList().size(); ++i) {
        const Value& record = list.AsList()[i];
        Push(i);
        // A class that is registered but has no create function is reported like an unknown one.
        const Value* className = record.Find("class");
        if (!className || className->GetKind() != Value::Kind::String) {
            Fault("a component needs \"class\": the name of its class");
        } else if (const ComponentClass* info = ComponentClasses::Find(className->AsString());
                   !info || !info->create) {
            Push("class");
            Fault("unknown component class \"" + className->AsString() + "\"");
            Pop();
        } else {
            Component* component = object.AddComponent(*info);
            // Applied right away rather than in Finish, which therefore names this key next to
            // "class" when it sets the rest of the record.
            if (const Value* enabled = record.Find("enabled")) {
                bool on = true;
                Push("enabled");
                if (FieldTraits<bool>::FromValue(*enabled, on, *this)) component->SetEnabled(on);
                Pop();
            }
            // The null field marks this entry as a whole record, where an override queues a single
            // field.
            AddPending(*component, record, nullptr);
        }
        Pop();
    }
}

void ObjectBuilder::Override(SceneObject& root, const std::string& classDotField,
                             const Value& value) {
    // "Child/Path#Class.field" reaches into the instance; "Class.field" sets its root.
    size_t hash = classDotField.find('#');
    // "Door/Lock#Timer.delay" looks up the child "Door/Lock", then its Timer component and the
    // field "delay"; "Timer.delay" stays with the root.
    SceneObject* target = &root;
    if (hash != std::string::npos) {
        target = root.FindChild(classDotField.substr(0, hash));
        if (!target) {
            Fault("\"" + root.Path() + "\" has no child \"" + classDotField.substr(0, hash) + "\"");
            return;
        }
    }
    std::string_view rest = classDotField;
    if (hash != std::string::npos) rest.remove_prefix(hash + 1);
    // Searched for after the hash only, so a dot in a child's name is not taken for the separator.
    size_t dot = rest.find('.');
    if (dot == std::string::npos) {
        Fault("expected \"Class.field\" or \"Child/Path#Class.field\", got \"" + classDotField +
              "\"");
        return;
    }
    std::string_view className = rest.substr(0, dot);
    std::string_view fieldName = rest.substr(dot + 1);
    Component* component = target->GetComponent(className);
    if (!component) {
        Fault("\"" + target->Path() + "\" has no " + std::string(className) + " component");
        return;
    }
    const FieldInfo* field = component->Class().FindField(fieldName);
    if (!field) {
        Fault("unknown field \"" + std::string(fieldName) + "\" of " + std::string(className));
        return;
    }
    if (field->plain)
        field->Set(component->Class().self(component), value, *this);
    else
        AddPending(*component, value, field);
}

void ObjectBuilder::AddPending(Component& component, const Value& fields, const FieldInfo* field) {
    // The offset is read before the text is appended. If places holds "/a", then "/b/c" is
    // recorded at 2 with length 4. Offsets stay valid when the buffer grows and moves, where
    // pointers into it would not.
    pending.push_back({&component, fields, field, places.size(), Pointer().size()});
    places += Pointer();
}

// Call it once the whole file is built and its roots are registered; a reference resolved earlier
// could miss its target.
bool ObjectBuilder::Finish() {
    // Copied, so that it survives the SetPointer calls in the loop and can be put back at the end.
    std::string here = Pointer();
    for (Pending& p : pending) {
        Component* component = p.component.Get();
        if (!component) continue;
        // Returns to the location where the entry was queued, so that a fault names the field's
        // own spot in the file.
        SetPointer(std::string_view(places).substr(p.at, p.atLength));
        const ComponentClass& info = component->Class();
        void* self = info.self(component);
        if (p.field) {
            p.field->Set(self, p.fields, *this);
        } else {
            info.SetFromRecord(self, p.fields, *this, info.name, {"class", "enabled"});
        }
    }
    // The entries hold offsets into places, so the two are emptied together.
    pending.clear();
    places.clear();
    SetPointer(here);
    return !Failed();
}

void ObjectBuilder::Discard() {
    for (SceneObject* root : roots)
        engine.Destroy(*root);
    // The pointers are stale after the loop; emptying the list also leaves a second call nothing
    // to destroy.
    roots.clear();
}

SceneObject* ObjectBuilder::FindPath(const std::vector<SceneObject*>& candidates,
                                     const std::string& path, const std::string& text) {
    const std::vector<SceneObject*>* level = &candidates;
    SceneObject* found = nullptr;
    size_t start = 0;
    // With <= an empty last part is still looked up: "A/" searches for a child with an empty name
    // instead of quietly returning A, and an empty path reports a fault instead of returning null
    // without one.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        SceneObject* match = nullptr;
        int count = 0;
        // Goes through the whole level rather than stopping at the first match, because a second
        // object of the same name makes the reference ambiguous.
        for (SceneObject* candidate : *level) {
            if (candidate->Name() == part) {
                match = candidate;
                ++count;
            }
        }
        if (count == 0) {
            Fault("no object \"" + path + "\" in this file (reference \"" + text + "\")");
            return nullptr;
        }
        if (count > 1) {
            Fault("the reference \"" + text + "\" is ambiguous: several objects are named \"" +
                  part + "\" there");
            return nullptr;
        }
        found = match;
        // For "A/B", A is sought among the candidates and B among the children of A, with start
        // moving from 0 to 2.
        level = &match->Children();
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return found;
}

Object* ObjectBuilder::ResolveReference(const std::string& text) {
    std::string path = text, className;
    // Splits at the last hash: "A/B#Timer" gives the path "A/B" and the class "Timer". Without a
    // hash the object itself is the result.
    if (size_t hash = text.rfind('#'); hash != std::string::npos) {
        path = text.substr(0, hash);
        className = text.substr(hash + 1);
    }
    SceneObject* object = nullptr;
    const std::string templatePrefix = "template:";
    // A backward search from position 0 can match only at the start, so this tests for the prefix.
    if (path.rfind(templatePrefix, 0) == 0) {
        std::string name = path.substr(templatePrefix.size());
        if (engine.Content().IsLoading(name)) {
            Fault("template \"" + name + "\" refers to itself while loading");
            return nullptr;
        }
        // The reference points to the template's own object, not to a copy, so a change made
        // through it would change the template. The cast is needed because references are returned
        // as non-const.
        object = const_cast<SceneObject*>(engine.Content().Template(name, &faults));
        if (!object) {
            Fault("template \"" + name + "\" is missing or broken");
            return nullptr;
        }
    } else {
        object = FindPath(roots, path, text);
        if (!object) return nullptr;
    }
    if (className.empty()) return object;
    // Checked separately so that a misspelt class gets a different message from an object that
    // lacks the component.
    if (!ComponentClasses::Find(className)) {
        Fault("unknown component class \"" + className + "\" in reference \"" + text + "\"");
        return nullptr;
    }
    Component* component = object->GetComponent(className);
    if (!component) Fault("\"" + object->Path() + "\" has no " + className + " component");
    return component;
}

const void* ObjectBuilder::ResolveAsset(std::string_view kind, const std::string& name) {
    std::string error;
    const void* asset = engine.Content().Asset(kind, name, error);
    if (!asset) Fault("unknown " + std::string(kind) + " \"" + name + "\": " + error);
    return asset;
}

}  // namespace rpg
