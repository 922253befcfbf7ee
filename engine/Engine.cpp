/*
 * Keeps scene objects and their components alive and drives them through each frame: starts, fixed
 * steps, updates, sequences, later updates, drawing, then destruction and scene changes. New trees
 * are built held, get their field values, and become active through Release. Destroy, RequestScene
 * and RequestReload only queue work, which RunFrame carries out after drawing. The objects vector
 * owns the objects, while roots, the callback lists and pendingStarts hold plain pointers, so
 * DestroyNow has to clear those before anything is freed.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>

#include "engine/SceneLoader.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/Time.h"

namespace rpg {

namespace {

Engine* current = nullptr;

// A function-local static is built on first use, so modules can register from static initialisers
// of other source files whatever order those run in.
std::vector<EngineModule>& Modules() {
    static std::vector<EngineModule> modules;
    return modules;
}

// A component is copied unless it is on its way out or its class cannot make one.
bool Copied(const Component& component) {
    return !Engine::IsDestroyed(component) && component.Class().create;
}

// A tree and its copy side by side: each original object and component with its copy.
template <class OnObject, class OnComponent>
void WalkCopies(const SceneObject& from, SceneObject& to, OnObject& onObject,
                OnComponent& onComponent) {
    onObject(from, to);
    // Pairs by position, with the same Copied test that CopyTree used to decide what to make. For
    // components A, B, C where B is not copied, the copy holds A' and C': B is passed over without
    // moving the iterator, and C meets C'. If the two tests ever differed, fields would be written
    // into the wrong component.
    auto made = to.Components().begin();
    for (const auto& component : from.Components())
        if (Copied(*component)) onComponent(*component, **made++);
    // Relies on the copy having its children in the original's order and number. Copy links the
    // new root only after this walk, or a copy placed under its own original would appear here as
    // an extra child.
    for (size_t i = 0; i < from.Children().size(); ++i)
        WalkCopies(*from.Children()[i], *to.Children()[i], onObject, onComponent);
}

// Field copies between two trees: references into the original point into the copy.
class CopyContext final : public ValueContext {
  public:
    CopyContext(const SceneObject& original, SceneObject& copy) : original(original), copy(copy) {}

    void CopyFields(const Component& from, Component& to) {
        const ComponentClass& info = from.Class();
        const ComponentClass::CopyPlan& plan = info.PlanCopies(to);
        // Run offsets count from the Component address, while the field copiers below take the
        // address that self returns. The two bases must not be mixed.
        for (const ComponentClass::CopyPlan::Run& run : plan.runs)
            std::memcpy(reinterpret_cast<char*>(&to) + run.offset,
                        reinterpret_cast<const char*>(&from) + run.offset, run.size);
        if (plan.fields.empty()) return;
        const void* source = info.self(const_cast<Component*>(&from));
        void* target = info.self(&to);
        // Remembered only so that Fault, which may be called from inside a copier, can name the
        // class and field at work.
        copying = &info;
        for (const FieldInfo* copied : plan.fields) {
            field = copied;
            copied->copy(target, source, *this);
        }
    }
    Object* Remap(Object* target) override {
        // Most trees hold no reference into themselves: the table is made at the first one.
        if (copies.empty()) {
            // One generic lambda serves objects and components alike, so a reference to either
            // kind is found in the same table.
            auto add = [this](const auto& from, auto& to) { copies.emplace_back(&from, &to); };
            WalkCopies(original, copy, add, add);
            // std::less gives a total order even for pointers into unrelated allocations, which a
            // plain < does not promise. The lookup below must use the same order.
            std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) {
                return std::less<const Object*>()(a.first, b.first);
            });
        }
        auto it = std::lower_bound(copies.begin(), copies.end(), target,
                                   [](const auto& pair, const Object* key) {
                                       return std::less<const Object*>()(pair.first, key);
                                   });
        // A target outside the original tree, or a null one, is not in the table and comes back
        // unchanged, so the copy shares outside references with its original.
        return it != copies.end() && it->first == target ? it->second : target;
    }
    void Fault(const std::string& message) override {
        ValueContext::Fault(message);
        Log::Error("Copying a field failed at /" + copying->name + "." + field->name + Pointer() +
                   ": " + message);
    }

  private:
    const SceneObject& original;
    SceneObject& copy;
    // The originals with their copies, sorted by the original.
    std::vector<std::pair<const Object*, Object*>> copies;
    // What is being copied, for the faults.
    const ComponentClass* copying = nullptr;
    const FieldInfo* field = nullptr;
};

bool StartsBefore(const Component* a, const Component* b) {
    // Lower priority numbers go first and creation order settles ties. Ranks play no part, because
    // a component gets its rank only after OnStart has run.
    int pa = a->Class().priority, pb = b->Class().priority;
    return pa != pb ? pa < pb : a->CreationOrder() < b->CreationOrder();
}

}  // namespace

// Running one class's components together keeps the calls predictable for the processor.
bool Engine::UpdatesBefore(const Component* a, const Component* b) {
    const ComponentClass& ca = a->Class();
    const ComponentClass& cb = b->Class();
    if (ca.priority != cb.priority) return ca.priority < cb.priority;
    // Example with equal priorities: components created as A1, B2, A3, with class A ranked 0 and B
    // ranked 1, update as A1, A3, B2. The lists are searched by this order, so priority and rank
    // must not change while a component is in one.
    if (a->frameRank != b->frameRank) return a->frameRank < b->frameRank;
    return a->CreationOrder() < b->CreationOrder();
}

namespace {

// Parents come before their children, so DestroyNow also runs the callbacks of a parent's
// components before those of its children.
void CollectTree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (SceneObject* child : object.Children())
        CollectTree(*child, out);
}

uint64_t NextSerial() {
    // Counting starts at 1, which leaves 0 free to mean "nothing found yet" in the cache of
    // FindSubsystem.
    static uint64_t last = 0;
    return ++last;
}

// Up to so many destroyed objects are looked for one by one.
constexpr size_t kFewDestroyed = 8;

}  // namespace

Engine::Engine(EngineSettings engineSettings)
    : settings(std::move(engineSettings)), previous(current), content(*this), serial(NextSerial()) {
    // Made current, with its clock published, before the modules run, so that an installer
    // reaching for Engine::Current() or Time gets this engine.
    current = this;
    prefs = settings.prefs ? std::move(settings.prefs) : std::make_unique<MemoryPreferenceStore>();
    content.SetRoots(settings.contentDir, settings.assetDirs);
    Random::Seed(settings.seed);
    PublishClock();
    for (EngineModule install : Modules())
        install(*this);
}

Engine::~Engine() {
    sequences.StopEverything();
    // Collected from objects rather than roots, because templates are not listed among the roots
    // and have to go too. The engine is still the current one while their callbacks run.
    std::vector<SceneObject*> everything;
    for (auto& object : objects)
        if (!object->Parent()) everything.push_back(object.get());
    DestroyNow(everything, {});
    serial = NextSerial();  // what was found goes with the subsystems
    subsystems.clear();
    // Engines nest like a stack: the one that was current at construction takes over again, and
    // its clock has to be published anew because Time holds only one.
    current = previous;
    if (current) current->PublishClock();
}

void Engine::PublishClock() const {
    // Time receives a snapshot, not a view of this engine, so this has to be called again whenever
    // delta, now or frame changes.
    Time::clock = {delta, settings.fixedStep, now, frame};
}

Engine* Engine::Current() {
    return current;
}

bool RegisterEngineModule(EngineModule install) {
    Modules().push_back(install);
    // The result lets a static variable's initialiser make the call. Engines that already exist
    // are not affected, since modules are installed only in the constructor.
    return true;
}

// ---- Objects -----------------------------------------------------------------------------------

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = object.get();
    objects.push_back(std::move(object));
    // It starts as a root because it has no parent yet; ParentChanged takes it out of the list
    // once one is set.
    roots.push_back(raw);
    SceneObject::HierarchyChanged(nullptr);
    if (parent) raw->SetParent(parent, false);
    raw->UpdateActiveInHierarchy();
    return raw;
}

SceneObject* Engine::CreateHeld(std::string name, SceneObject* parent) {
    SceneObject* raw = NewObject(std::move(name));
    raw->held = true;
    Link(*raw, parent);
    // The hold matters only for a root. Under a parent it is dropped at once, and the parent's
    // state decides whether the object is active.
    if (parent) Release(*raw);
    return raw;
}

SceneObject* Engine::NewObject(std::string name) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = object.get();
    objects.push_back(std::move(object));
    return raw;
}

// Directly: a new object can be no ancestor of its parent, and its transform is new already.
void Engine::Link(SceneObject& object, SceneObject* parent) {
    SceneObject::HierarchyChanged(parent);
    if (!parent) {
        roots.push_back(&object);
        return;
    }
    object.parent = parent;
    parent->children.push_back(&object);
}

void Engine::MakeTemplate(SceneObject& root) {
    std::vector<SceneObject*> tree;
    CollectTree(root, tree);
    // The mark goes on the whole tree, since ParentChanged, Destroy and ForEachObject test the
    // single object and do not look up to its root. Nothing here deactivates anything, so the tree
    // must still be held.
    for (SceneObject* object : tree)
        object->isTemplate = true;
    std::erase(roots, &root);
    SceneObject::HierarchyChanged(nullptr);
}

void Engine::ParentChanged(SceneObject& object, SceneObject* oldParent) {
    if (object.isTemplate) return;
    // From the back, where an object made a moment ago is.
    if (!oldParent) {
        auto at = std::find(roots.rbegin(), roots.rend(), &object);
        // A reverse iterator's base() points one element further on. With roots A, B, C and B
        // found, at.base() is C and next(at).base() is B, the one to erase.
        if (at != roots.rend()) roots.erase(std::next(at).base());
    }
    if (!object.Parent()) roots.push_back(&object);
}

// Under an inactive parent, or under none (the root, held), so that no callback sees a
// half-copied object.
SceneObject* Engine::CopyTree(const SceneObject& source, SceneObject* parent) {
    SceneObject* copy = NewObject(source.Name());
    if (parent) Link(*copy, parent);
    copy->tag = source.tag;
    // A plain assignment: the flag takes effect when Release updates the activity of the finished
    // tree.
    copy->activeSelf = source.activeSelf;
    copy->localPosition = source.localPosition;
    copy->localRotation = source.localRotation;
    copy->localScale = source.localScale;
    copy->components.reserve(source.components.size());
    for (auto& component : source.components) {
        if (!Copied(*component)) continue;
        Component* made = copy->AddComponent(component->Class());
        made->enabled = component->enabled;
    }
    for (SceneObject* child : source.children)
        CopyTree(*child, copy);
    return copy;
}

// Works in two passes: CopyTree makes every object and component, then the fields are copied. A
// field may refer to something later in the tree, and its copy must exist before Remap can point
// to it.
SceneObject* Engine::Copy(const SceneObject& original, SceneObject* parent, bool hold) {
    SceneObject* root = CopyTree(original, nullptr);
    root->held = true;
    CopyContext context(original, *root);
    // CopyTree has already set the objects' own values, so only component fields are left for this
    // walk.
    auto skipObject = [](const SceneObject&, SceneObject&) {};
    auto copyFields = [&context](const Component& from, Component& to) {
        context.CopyFields(from, to);
    };
    WalkCopies(original, *root, skipObject, copyFields);
    // Linked last, so that a copy made under its own original is no part of what it copies.
    Link(*root, parent);
    if (!hold) Release(*root);
    return root;
}

SceneObject* Engine::Clone(const SceneObject& original, Vec3 position, float rotation,
                           SceneObject* parent) {
    // Held so that name, position and rotation are final before Release lets any callback see the
    // copy.
    SceneObject* copy = Copy(original, parent, true);
    copy->SetName(original.Name() + "(Clone)");
    copy->SetPosition(position);
    copy->SetRotation(rotation);
    Release(*copy);
    return copy;
}

void Engine::Release(SceneObject& heldRoot) {
    heldRoot.held = false;
    heldRoot.UpdateActiveInHierarchy();
}

void Engine::Destroy(SceneObject& object, float delay) {
    if (object.isTemplate) {
        Log::Error("A template cannot be destroyed: \"" + object.Name() + "\"", &object);
        return;
    }
    if (delay <= 0) {
        pendingDestroys.push_back(&object);
        return;
    }
    // The first timed request for an object decides when it goes.
    for (const TimedDestroy& timed : timedDestroys)
        if (timed.object == &object) return;
    // Stored as an absolute time: asked at 10 with a delay of 2, the object goes at 12, and a
    // later request with a delay of 0.5 changes nothing. A request without delay still goes
    // through at the end of the frame.
    timedDestroys.push_back({&object, now + delay});
}

void Engine::Destroy(Component& component) {
    pendingComponentDestroys.push_back(&component);
}

SceneObject* Engine::Find(std::string_view name) const {
    for (auto& object : objects)
        if (object->ActiveInHierarchy() && object->Name() == name) return object.get();
    return nullptr;
}

void Engine::ForEachComponent(const std::function<void(Component&)>& visit) const {
    // By index, with the size read again each turn, because visit may create objects and make the
    // vector reallocate. Objects added this way are visited too.
    for (size_t i = 0; i < objects.size(); ++i) {
        SceneObject& object = *objects[i];
        if (!object.ActiveInHierarchy()) continue;
        for (auto& c : object.components)
            if (!c->destroyed) visit(*c);
    }
}

void Engine::ForEachObject(const std::function<void(const SceneObject&)>& visit) const {
    for (const auto& object : objects)
        if (!object->IsTemplate()) visit(*object);
}

void Engine::ComponentEnabled(Component& component) {
    // enableCalled keeps OnEnable to one call per enabled spell. A component that was disabled and
    // enabled again gets OnEnable once more, but is not queued for OnStart if it has already
    // started.
    if (!component.enabled || component.destroyed || component.enableCalled) return;
    component.enableCalled = true;
    component.OnEnable();
    if (!component.started) pendingStarts.push_back(&component);
}

void Engine::ObjectDeactivated(SceneObject& object) {
    sequences.StopAll(object);
}

// ---- Destruction -------------------------------------------------------------------------------

void Engine::ProcessDestroys() {
    for (auto it = timedDestroys.begin(); it != timedDestroys.end();) {
        // The small margin keeps rounding in the summed frame times from putting a due object off
        // by a frame.
        if (now + 1e-6 >= it->at) {
            pendingDestroys.push_back(it->object);
            it = timedDestroys.erase(it);
        } else {
            ++it;
        }
    }
    // Both queues are resolved and emptied before DestroyNow runs any callback, so requests made
    // by OnDisable or OnDestroy wait for the next frame instead of changing a list being walked.
    // An object already gone gives a null reference and is dropped.
    std::vector<SceneObject*> doomed;
    for (auto& ref : pendingDestroys)
        if (SceneObject* object = ref.Get(); object && !object->destroyed) doomed.push_back(object);
    pendingDestroys.clear();
    std::vector<Component*> doomedComponents;
    for (auto& ref : pendingComponentDestroys)
        if (Component* c = ref.Get(); c && !c->destroyed) doomedComponents.push_back(c);
    pendingComponentDestroys.clear();
    if (!doomed.empty() || !doomedComponents.empty()) DestroyNow(doomed, doomedComponents);
}

void Engine::DestroyNow(const std::vector<SceneObject*>& doomedRoots,
                        const std::vector<Component*>& doomedComponents) {
    std::vector<SceneObject*> all;
    for (SceneObject* root : doomedRoots) {
        if (root->destroyed) continue;  // already inside another doomed tree
        root->destroyed = true;
        root->UpdateActiveInHierarchy();
        CollectTree(*root, all);
    }
    std::vector<Component*> components = doomedComponents;
    for (SceneObject* object : all) {
        object->destroyed = true;
        for (auto& c : object->components)
            components.push_back(c.get());
    }
    for (Component* c : components) {
        if (c->destroyed) continue;
        if (c->enableCalled) {
            c->enableCalled = false;
            c->OnDisable();
        }
        c->destroyed = true;
        sequences.StopAll(*c);
        // A component whose creation callback never ran, such as one in a template, gets no
        // OnDestroy either.
        if (c->createCalled) c->OnDestroy();
    }
    // Subsystems hear of the objects after the game's callbacks but before any memory is freed, so
    // they can still look up what they hold for each object.
    for (SceneObject* object : all)
        for (auto& subsystem : subsystems)
            subsystem->ObjectDestroyed(*object);
    auto gone = [](Component* c) { return c->destroyed; };
    for (CallbackList* list : {&fixedList, &updateList, &afterList})
        RemoveDestroyed(*list, components);
    // Plain pointers have to leave the lists before the erasures below free the components they
    // point to.
    std::erase_if(pendingStarts, gone);
    for (Component* c : doomedComponents) {
        // A destroyed owner takes its components along when it is freed; only a surviving owner
        // needs the single component removed.
        if (c->owner->destroyed) continue;
        std::erase_if(c->owner->components, [c](auto& owned) { return owned.get() == c; });
    }
    for (SceneObject* root : doomedRoots) {
        if (SceneObject* parent = root->Parent()) std::erase(parent->children, root);
        SceneObject::HierarchyChanged(root->parent);
        root->parent = nullptr;
    }
    SceneObject::HierarchyChanged(nullptr);
    // A few objects (an effect, a marker) are usually among the newest: found from the back
    // rather than by a pass over every object.
    if (all.size() > kFewDestroyed) {
        std::erase_if(roots, [](SceneObject* o) { return o->destroyed; });
        std::erase_if(objects, [](auto& o) { return o->destroyed; });
        return;
    }
    for (const SceneObject* object : all) {
        if (auto at = std::find(roots.rbegin(), roots.rend(), object); at != roots.rend())
            roots.erase(std::next(at).base());
        auto at = std::find_if(objects.rbegin(), objects.rend(),
                               [object](auto& o) { return o.get() == object; });
        if (at != objects.rend()) objects.erase(std::next(at).base());
    }
}

// A few are found by their place in the order; more are taken out in one pass.
void Engine::RemoveDestroyed(CallbackList& list, const std::vector<Component*>& destroyed) {
    std::vector<Component*>& components = list.components;
    if (destroyed.size() <= kFewDestroyed) {
        for (Component* c : destroyed) {
            auto at = std::lower_bound(components.begin(), components.end(), c, UpdatesBefore);
            // A component that never started, or whose class lacks this callback, is not in the
            // list, and the search then ends at a neighbour or at the end.
            if (at == components.end() || *at != c) continue;
            // The index has to be taken before components.erase invalidates the iterator. Both
            // vectors must lose the same place, as they are read in parallel.
            list.classes.erase(list.classes.begin() + (at - components.begin()));
            components.erase(at);
            list.changed = true;
        }
        return;
    }
    // Closes the gaps in place: with A, B, C and B destroyed, C moves to index 1 and kept ends at
    // 2.
    size_t kept = 0;
    for (size_t i = 0; i < components.size(); ++i) {
        if (components[i]->destroyed) continue;
        components[kept] = components[i];
        list.classes[kept++] = list.classes[i];
    }
    // With nothing removed, the stretches found earlier still fit and need not be rebuilt.
    if (kept == components.size()) return;
    components.resize(kept);
    list.classes.resize(kept);
    list.changed = true;
}

// ---- Scenes ------------------------------------------------------------------------------------

bool Engine::LoadScene(const std::string& name) {
    std::vector<std::string> faults;
    // The new scene is built completely, and held, beside the running one, so a fault can refuse
    // it before anything of the current scene has been touched.
    std::vector<SceneObject*> built = SceneLoader(*this).LoadScene(name, faults);
    if (!faults.empty()) {
        for (const std::string& fault : faults)
            Log::Error(fault);
        Log::Error("Scene \"" + name + "\" was refused: " + std::to_string(faults.size()) +
                   " fault(s) in its content");
        return false;
    }
    Enter(name, built);
    // The templates only its building copied would stay for good, area after area.
    DestroyNow(content.TakeUnreferencedTemplates(), {});
    return true;
}

void Engine::Enter(const std::string& name, const std::vector<SceneObject*>& built) {
    // Gathered first because DestroyNow edits roots. The new roots are in that list already and
    // must be excluded. The old objects' OnDestroy runs before Release wakes the new ones.
    std::vector<SceneObject*> leaving;
    for (SceneObject* root : roots)
        if (!root->keep && std::find(built.begin(), built.end(), root) == built.end())
            leaving.push_back(root);
    DestroyNow(leaving, {});
    activeScene = name;
    for (SceneObject* root : built)
        Release(*root);
}

void Engine::SwitchScene() {
    if (requestedScene.empty()) {
        // A scene request goes first; the reload stays queued for a later frame and then applies
        // to whichever scene is active.
        if (reloadDone) Reload();
        return;
    }
    // Taken out before loading, so that a request made by a callback during the load is kept for
    // the next frame.
    std::string name = std::move(requestedScene);
    requestedScene.clear();
    if (LoadScene(name)) return;
    refusedScene = std::move(name);
    // Runs at the end of a frame: a refusal in frame 7 is stored as 8, and SceneRefused reports it
    // while the count stands at 8.
    refusedInFrame = frame + 1;
}

void Engine::Reload() {
    // Emptied before the call, so that the handler can ask for another reload.
    ReloadDone done = std::move(reloadDone);
    reloadDone = nullptr;
    // With the loaded content set aside, the loader has to read the files again. A failed load
    // puts it back; a successful one retires it.
    ContentLibrary::Loaded before = content.TakeLoaded();
    std::vector<std::string> faults;
    std::vector<SceneObject*> built = SceneLoader(*this).LoadScene(activeScene, faults);
    if (!faults.empty()) {
        content.PutBack(std::move(before));
        done(faults);
        return;
    }
    content.Retire(std::move(before));
    // Positions are noted before Enter, whose callbacks could already move the kept objects.
    // PutKeptBack restores them after the new scene's starts.
    for (SceneObject* root : roots)
        if (root->keep) keptPlaces.push_back({root, root->Position()});
    Enter(activeScene, built);
    done(faults);
}

void Engine::PutKeptBack() {
    for (const Place& place : keptPlaces)
        if (SceneObject* object = place.object.Get()) object->SetPosition(place.position);
    keptPlaces.clear();
}

// ---- Frame -------------------------------------------------------------------------------------

void Engine::InsertSorted(CallbackList& list, Component& component) {
    std::vector<Component*>& components = list.components;
    // The component's frameRank must be set by now, since the comparison uses it. The index for
    // classes is worked out before the insertion into components invalidates the iterator.
    auto at = std::upper_bound(components.begin(), components.end(), &component, UpdatesBefore);
    list.classes.insert(list.classes.begin() + (at - components.begin()), &component.Class());
    components.insert(at, &component);
    list.changed = true;
}

void Engine::RunPendingStarts() {
    // OnStart may enable further components, which land in pendingStarts; the loop goes on until
    // none are left, so they start in the same frame.
    while (!pendingStarts.empty()) {
        std::vector<Component*> ready = std::move(pendingStarts);
        pendingStarts.clear();
        // An inactive component is dropped rather than kept waiting: ComponentEnabled queues it
        // again when it is next enabled.
        std::erase_if(ready, [](Component* c) { return c->started || !c->IsActiveAndEnabled(); });
        // They mostly come in the order they start in already; creation orders differ, so
        // the order is total and any sort gives it.
        if (!std::is_sorted(ready.begin(), ready.end(), StartsBefore))
            std::sort(ready.begin(), ready.end(), StartsBefore);
        // A component disabled and enabled again before its start is queued twice. Sorting has put
        // the duplicates side by side.
        ready.erase(std::unique(ready.begin(), ready.end()), ready.end());
        for (Component* c : ready) {
            // Checked again because the OnStart of an earlier component in this round may have
            // disabled this one.
            if (c->started || !c->IsActiveAndEnabled()) continue;
            c->started = true;
            c->OnStart();
            if (c->destroyed) continue;
            const ComponentClass& info = c->Class();
            // Ranks order the callback lists only: a class without callbacks needs none.
            if (!info.runFixedSteps && !info.runUpdates && !info.runAfterUpdates) continue;
            // A class gets the next free rank when its first component starts: the first class 0,
            // the second 1. Later components find the stored rank, so a class keeps one rank for
            // the engine's life.
            c->frameRank =
                uint16_t(frameRanks.try_emplace(&info, int(frameRanks.size())).first->second);
            if (info.runFixedSteps) InsertSorted(fixedList, *c);
            if (info.runUpdates) InsertSorted(updateList, *c);
            if (info.runAfterUpdates) InsertSorted(afterList, *c);
        }
    }
}

void Engine::RunCallbacks(CallbackList& list, ComponentClass::CallbackRun ComponentClass::*run) {
    // The list holds each class's components together; components started meanwhile join at the
    // next pass and destroyed ones stay until step 8, so it does not change during the pass.
    const std::vector<Component*>& components = list.components;
    if (list.changed) {
        const std::vector<const ComponentClass*>& classes = list.classes;
        list.stretches.clear();
        // Ranges are half-open: classes A, A, B give A from 0 to 2 and B from 2 to 3, so each
        // class handles its whole run in one call.
        for (size_t first = 0, last; first != classes.size(); first = last) {
            const ComponentClass* info = classes[first];
            for (last = first + 1; last != classes.size(); ++last)
                if (classes[last] != info) break;
            list.stretches.push_back({info, first, last});
        }
        list.changed = false;
    }
    Component* const* start = components.data();
    for (const CallbackList::Stretch& stretch : list.stretches)
        (stretch.info->*run)(start + stretch.first, start + stretch.last);
}

void Engine::FixedSteps() {
    fixedAccumulator += delta;
    int steps = 0;
    // With a step of 0.02, a frame of 0.05 runs two steps and leaves about 0.01 for the next. The
    // margin keeps rounding from delaying a step that is due.
    while (fixedAccumulator + 1e-9 >= settings.fixedStep) {
        if (steps == settings.maxFixedSteps) {
            // The backlog is dropped, not carried over: at most 5 steps of 0.02, a frame of 0.5
            // simulates 0.1 and forgets the rest.
            fixedAccumulator = 0;
            break;
        }
        RunCallbacks(fixedList, &ComponentClass::runFixedSteps);
        for (auto& subsystem : subsystems)
            subsystem->FixedStep(settings.fixedStep);
        fixedAccumulator -= settings.fixedStep;
        ++steps;
    }
}

void Engine::EnterBackground() {
    if (inBackground) return;
    // Set before the handler runs, so a nested call returns at once. The commit comes after the
    // handler and thus includes whatever it wrote.
    inBackground = true;
    if (backgroundHandler) backgroundHandler(true);
    if (prefs->HasPendingChanges()) prefs->Commit();
}

void Engine::EnterForeground() {
    if (!inBackground) return;
    inBackground = false;
    if (backgroundHandler) backgroundHandler(false);
}

void Engine::RunFrame(double frameDelta) {
    ++frame;
    // A paused app: the count goes on, so that an input script's waits pass.
    if (inBackground) return;
    delta = float(frameDelta);
    now += frameDelta;
    PublishClock();
    input.BeginFrame(delta);
    RunPendingStarts();
    if (!keptPlaces.empty()) PutKeptBack();
    FixedSteps();
    // Components enabled during the fixed steps start here, ahead of this frame's update pass.
    RunPendingStarts();
    RunCallbacks(updateList, &ComponentClass::runUpdates);
    sequences.ResumeFrame(frame, now);
    RunCallbacks(afterList, &ComponentClass::runAfterUpdates);
    for (auto& subsystem : subsystems)
        subsystem->Draw();
    sequences.ResumeEndOfFrame(frame);
    // Destruction waits until callbacks, sequences and drawing are done, so nothing queued through
    // Destroy vanishes in the middle of a pass. The scene changes after that, and the commit comes
    // last to include preferences written by either.
    ProcessDestroys();
    SwitchScene();
    if (prefs->HasPendingChanges()) prefs->Commit();
    input.EndFrame();
}

}  // namespace rpg
