/*
 * Reads hook calls from data, writes them back and runs them. Reading checks a call against its
 * target, component and operation and stores the argument in the form the operation takes, so that
 * running it is a lookup and a call. A call without a component name goes to a small table of
 * object operations, the others to the operations of the component's class. Targets and components
 * may disappear between reading and running, so Invoke looks them up afresh and skips what it
 * cannot find.
 */
#include "platform/Hook.h"

#include "platform/Log.h"
#include "platform/Objects.h"
#include "platform/SceneObject.h"

namespace rpg {

namespace {

// Operations of the object itself, available to hooks without a component class.
const OperationInfo* ObjectOperation(const std::string& name) {
    // Built once and kept for the life of the program, so the pointers returned into it stay
    // valid. An entry pairs a step that turns the raw argument into its canonical form with one
    // that runs the operation on that form.
    static const std::vector<OperationInfo> operations = {
        {"SetActive", &FieldTraits<bool>::TypeName,
         [](const Value& raw, Value& canonical, ValueContext& context) {
             bool active = false;
             if (!FieldTraits<bool>::FromValue(raw, active, context)) return false;
             canonical = active;
             return true;
         },
         [](void* owner, const Value& canonical) {
             // The owner arrives as a void pointer. The cast is right because Invoke passes a
             // SceneObject pointer for calls without a component, and AsBool fits because the step
             // above stored a bool.
             static_cast<SceneObject*>(owner)->SetActive(canonical.AsBool());
         },
         FieldMarks{}},
        {"Destroy", nullptr,
         [](const Value&, Value& canonical, ValueContext&) {
             canonical = Value();
             return true;
         },
         [](void* owner, const Value&) { Objects::Destroy(static_cast<SceneObject*>(owner)); },
         FieldMarks{}},
    };
    for (const OperationInfo& op : operations)
        if (op.name == name) return &op;
    return nullptr;
}

std::string OperationNames(const std::vector<OperationInfo>& operations) {
    std::string names;
    for (const OperationInfo& op : operations)
        names += (names.empty() ? "" : ", ") + op.name;
    return names.empty() ? "none" : names;
}

// Checks a call from the outside in and stops at its first fault. Each Push has its Pop on the
// early returns too; otherwise faults of later calls would be reported under the wrong path. After
// a false result `call` may be half filled and must be dropped.
bool ReadCall(const Value& entry, HookCall& call, ValueContext& context) {
    if (entry.GetKind() != Value::Kind::Record) {
        context.Fault("expected a hook call {target, component, operation, argument}, got " +
                      entry.Describe());
        return false;
    }
    // Unknown keys are refused because component and argument are optional: a misspelt "component"
    // would otherwise be taken as a call on the object itself.
    for (const auto& [key, value] : entry.AsRecord()) {
        if (key != "target" && key != "component" && key != "operation" && key != "argument") {
            context.Push(key);
            context.Fault("unknown entry \"" + key +
                          "\" of a hook call (target, component, operation, argument)");
            context.Pop();
            return false;
        }
    }
    const Value* target = entry.Find("target");
    const Value* component = entry.Find("component");
    const Value* operation = entry.Find("operation");
    const Value* argument = entry.Find("argument");
    Value none;

    context.Push("target");
    bool ok = target && FieldTraits<Ref<SceneObject>>::FromValue(*target, call.target, context);
    if (!target) context.Fault("a hook call needs a target object");
    // The steps below dereference the target, so a reference that reads as empty ends here as
    // well.
    ok = ok && call.target;
    context.Pop();
    if (!ok) return false;

    if (component) {
        context.Push("component");
        ok = FieldTraits<std::string>::FromValue(*component, call.component, context);
        context.Pop();
        if (!ok) return false;
    }
    context.Push("operation");
    if (!operation || operation->GetKind() != Value::Kind::String) {
        context.Fault("a hook call needs an operation name");
        context.Pop();
        return false;
    }
    call.operation = operation->AsString();

    const OperationInfo* op = nullptr;
    // An empty component name counts as none given. The branches run in the order of what they
    // rely on: the class must be known, then the target must have the component, then the class
    // must have the operation. `op` stays null unless one of them finds it.
    if (call.component.empty()) {
        op = ObjectOperation(call.operation);
        if (!op)
            context.Fault("unknown object operation \"" + call.operation +
                          "\" (SetActive, Destroy, or name a component)");
    } else if (const ComponentClass* info = ComponentClasses::Find(call.component); !info) {
        context.Fault("unknown component class \"" + call.component + "\"");
    } else if (!call.target->GetComponent(call.component)) {
        context.Fault("\"" + call.target->Path() + "\" has no " + call.component);
    } else if (!(op = info->FindOperation(call.operation))) {
        context.Fault("unknown operation \"" + call.operation + "\" of " + call.component +
                      " (it has " + OperationNames(info->operations) + ")");
    }
    context.Pop();
    if (!op) return false;

    context.Push("argument");
    // A null argument is let through because ToValue always writes the entry, with null for
    // operations such as Destroy; refusing it would make saved hooks unreadable.
    if (!op->argumentType && argument && !argument->IsNull()) {
        context.Fault(call.operation + " takes no argument");
        ok = false;
    } else if (op->argumentType && !argument) {
        context.Fault(call.operation + " needs an argument: " + op->argumentType());
        ok = false;
    } else {
        // An explicit null reaches the operation's own conversion, which decides on it; only a
        // missing entry was refused above. Marks are reported after a successful conversion, with
        // the converted value.
        ok = op->prepare(argument ? *argument : none, call.argument, context);
        if (ok && op->marks.Any()) context.Marked(op->marks, call.argument);
    }
    context.Pop();
    return ok;
}

}  // namespace

void Hook::Invoke() const {
    std::vector<HookCall> running = calls;  // a call may change the hook itself
    for (const HookCall& call : running) {
        SceneObject* target = call.target.Get();
        if (!target) {
            Log::Warning("A hook call to " + call.operation + " was skipped: its target is gone");
            continue;
        }
        if (call.component.empty()) {
            if (const OperationInfo* op = ObjectOperation(call.operation))
                op->invoke(target, call.argument);
            continue;
        }
        // The call stores a name and not a pointer, so a component replaced since the hook was
        // read is still found.
        Component* component = target->GetComponent(call.component);
        const OperationInfo* op =
            component ? component->Class().FindOperation(call.operation) : nullptr;
        if (!op) {
            Log::Warning("A hook call to " + call.component + "." + call.operation +
                             " was skipped: \"" + target->Path() + "\" has no " + call.component,
                         target);
            continue;
        }
        // Operations take their owner as a void pointer, so the class itself supplies the pointer
        // they expect; a Component pointer need not have the same address as the full object.
        op->invoke(component->Class().self(component), call.argument);
    }
}

Value FieldTraits<Hook>::ToValue(const Hook& hook) {
    Value::List list;
    for (const HookCall& call : hook.calls) {
        // A target that is gone is written as an empty reference, which ReadCall refuses when the
        // hook is read again.
        Value::Record record = {{"target", Value(Ref<Object>(call.target.Get()))},
                                {"operation", call.operation},
                                {"argument", call.argument}};
        // Inserted second, so the record reads target, component, operation, argument.
        if (!call.component.empty())
            record.insert(record.begin() + 1, {"component", call.component});
        list.push_back(std::move(record));
    }
    return list;
}

bool FieldTraits<Hook>::FromValue(const Value& v, Hook& out, ValueContext& context) {
    if (v.IsNull()) {
        out.calls.clear();
        return true;
    }
    if (v.GetKind() != Value::Kind::List) {
        context.Fault("expected a hook (a list of calls), got " + v.Describe());
        return false;
    }
    // Collects into a local hook and goes on after a bad call, so one pass reports the faults of
    // all calls. With three calls and a bad second one, the third is still checked and `out` keeps
    // its earlier calls.
    Hook hook;
    bool ok = true;
    for (size_t i = 0; i < v.AsList().size(); ++i) {
        context.Push(i);
        HookCall call;
        if (ReadCall(v.AsList()[i], call, context))
            hook.calls.push_back(std::move(call));
        else
            ok = false;
        context.Pop();
    }
    if (ok) out = std::move(hook);
    return ok;
}

}  // namespace rpg
