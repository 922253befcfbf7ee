/*
 * Counts fixture contacts for each pair of areas and turns the counts into callbacks on the
 * objects that hold them. Touch only changes counts; Deliver compares each count with `reported`
 * to choose enter, stay or exit, queues the events in `due`, and sends them once it has finished
 * walking `pairs`. A callback may destroy an object, so ObjectDestroyed blanks the queued events
 * that name it and sends its outstanding exits at once.
 */
#include "engine/physics/ContactLedger.h"

#include <algorithm>

#include "engine/Engine.h"

namespace rpg {

void ContactLedger::BeginContact(b2Contact* contact) {
    Change(*contact, 1);
}

void ContactLedger::EndContact(b2Contact* contact) {
    Change(*contact, -1);
}

void ContactLedger::Change(const b2Contact& contact, int change) {
    b2Fixture& a = *const_cast<b2Fixture*>(contact.GetFixtureA());
    b2Fixture& b = *const_cast<b2Fixture*>(contact.GetFixtureB());
    Touch(*LinkOf(a).area, *LinkOf(b).area, a.IsSensor() || b.IsSensor(), change);
}

// The binary search relies on `pairs` being sorted by key, and the result points into the list, so
// an insert or erase invalidates it.
ContactLedger::Pair* ContactLedger::Find(std::pair<uint64_t, uint64_t> key) {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                               [](const Pair& pair, const auto& k) { return pair.key < k; });
    return it != pairs.end() && it->key == key ? &*it : nullptr;
}

void ContactLedger::Touch(AreaRecord& a, AreaRecord& b, bool trigger, int change) {
    AreaRecord* first = &a;
    AreaRecord* second = &b;
    // Lower key first, so that areas 7 and 3 share the pair (3, 7) whichever way round they are
    // reported.
    if (first->Key() > second->Key()) std::swap(first, second);
    std::pair<uint64_t, uint64_t> key{first->Key(), second->Key()};
    Pair* pair = Find(key);
    // A pair at 0 is kept, so that Deliver can still send its exit or see it touched again. An end
    // for a pair no longer listed is ignored.
    if (change < 0) {
        if (pair) pair->touching += change;
        return;
    }
    if (!pair) {
        auto at = std::lower_bound(pairs.begin(), pairs.end(), key,
                                   [](const Pair& p, const auto& k) { return p.key < k; });
        Pair made;
        made.key = key;
        pair = &*pairs.insert(at, made);
    }
    // Filled in on each new touch, because Forget may have cleared these pointers while the pair
    // stayed.
    pair->a = first;
    pair->b = second;
    pair->holderA = &first->component->Owner();
    pair->holderB = &second->component->Owner();
    pair->trigger = trigger;
    pair->touching += change;
}

// The holders stay set, since a pending exit is addressed to them and not to the records.
void ContactLedger::Forget(const AreaRecord& area) {
    for (Pair& pair : pairs) {
        if (pair.a == &area) pair.a = nullptr;
        if (pair.b == &area) pair.b = nullptr;
    }
}

void ContactLedger::Deliver() {
    for (Pair& pair : pairs) {
        // Two fixture contacts give a count of 2 but one Enter; when one ends, the count of 1
        // gives Stay; at 0 comes Exit, with the velocity from the last delivery that found them
        // touching.
        if (pair.touching > 0) {
            // Touching pairs have both areas in the world, so both have bodies.
            pair.relative =
                pair.trigger ? Vec2{} : pair.b->body->stepVelocity - pair.a->body->stepVelocity;
            due.push_back({pair.reported ? Kind::Stay : Kind::Enter, pair.holderA, pair.holderB,
                           pair.trigger, pair.relative});
            pair.reported = true;
        } else if (pair.reported) {
            due.push_back({Kind::Exit, pair.holderA, pair.holderB, pair.trigger, pair.relative});
        }
    }
    // This also drops pairs that began and ended between two deliveries, which get no callback.
    std::erase_if(pairs, [](const Pair& pair) { return pair.touching <= 0; });
    // Callbacks may change the world; the list only loses objects destroyed meanwhile.
    for (size_t i = 0; i < due.size(); ++i) {
        if (due[i].a && due[i].b)
            Send(due[i].kind, *due[i].a, Contact{*due[i].b, due[i].trigger, due[i].relative});
        // Checked again, because the first callback may have destroyed either object.
        if (due[i].a && due[i].b)
            Send(due[i].kind, *due[i].b,
                 Contact{*due[i].a, due[i].trigger, due[i].relative * -1.0f});
    }
    due.clear();
}

void ContactLedger::ObjectDestroyed(SceneObject& object) {
    for (Due& event : due)
        if (event.a == &object || event.b == &object) event.a = event.b = nullptr;
    struct Exit {
        // Looked up again just before sending, as an earlier exit's callback may have destroyed
        // the receiver.
        Ref<SceneObject> to;
        bool trigger;
        Vec2 relative;
    };
    std::vector<Exit> exits;
    // The pairs are removed before any exit is sent, since a callback may come back into the
    // ledger and change the list.
    std::erase_if(pairs, [&](const Pair& pair) {
        bool isA = pair.holderA == &object;
        if (!isA && pair.holderB != &object) return false;
        // The stored velocity is b's relative to a's; it flips when the destroyed object is a,
        // because the receiver is then b.
        if (pair.reported)
            exits.push_back({isA ? pair.holderB : pair.holderA, pair.trigger,
                             isA ? pair.relative * -1.0f : pair.relative});
        return true;
    });
    for (const Exit& exit : exits)
        if (SceneObject* to = exit.to.Get())
            Send(Kind::Exit, *to, Contact{object, exit.trigger, exit.relative});
}

void ContactLedger::Send(Kind kind, SceneObject& to, const Contact& contact) {
    const auto& components = to.Components();
    // Components added by a callback hear from the next contact on.
    for (size_t i = 0, n = components.size(); i < n && i < components.size(); ++i) {
        Component& component = *components[i];
        if (Engine::IsDestroyed(component)) continue;
        switch (kind) {
            case Kind::Enter:
                component.OnContactEnter(contact);
                break;
            case Kind::Stay:
                component.OnContactStay(contact);
                break;
            case Kind::Exit:
                component.OnContactExit(contact);
                break;
        }
    }
}

}  // namespace rpg
