/*
 * Drives trees of coroutines across frames. Starting a sequence runs its first step at once; after
 * that, the innermost suspended coroutine holds the wait that decides when the tree goes on, and
 * the two per-frame passes test it. Awaiting a nested sequence links it below its parent through
 * the promises, which share one record, so stopping or failing ends the tree as a whole. Frames
 * are destroyed from the root down, and not while their own record is being resumed.
 */
#include "engine/SequenceScheduler.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace rpg {

// ---- Coroutine plumbing ------------------------------------------------------------------------

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle) handle.destroy();
}

// Destroying a parent frame also destroys its child, so destroying the root frees the whole tree.
Sequence::promise_type::~promise_type() {
    if (child) child.destroy();
}

void Sequence::promise_type::unhandled_exception() {
    // Keeps FinalAwaiter from resuming the parent, so a failure in a nested list ends the tree
    // instead of reaching the awaiting step.
    if (record) record->failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A sequence stopped: ") + e.what());
    } catch (...) {
        Log::Error("A sequence stopped on an unknown exception");
    }
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    // A nested step list hands control back to the one awaiting it, unless the tree failed.
    if (promise.parent && !(promise.record && promise.record->failed)) return promise.parent;
    // Control returns to the resume() call in SequenceScheduler::Resume, which then settles the
    // record.
    return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::await_suspend(Handle awaiting) noexcept {
    // Ownership moves from this object to the awaiting promise's child link.
    Handle inner = Release();
    outer = awaiting;
    inner.promise().parent = awaiting;
    inner.promise().record = awaiting.promise().record;
    awaiting.promise().wait = {};
    awaiting.promise().child = inner;
    return inner;
}

void Sequence::await_resume() noexcept {
    // The nested step list has finished: its frame goes now that control is back here.
    if (outer && outer.promise().child) {
        outer.promise().child.destroy();
        // Cleared so that Leaf stops at the parent again and the promise destructor does not
        // destroy the frame twice.
        outer.promise().child = {};
    }
}

void SequenceAwaiter::await_suspend(Sequence::Handle h) noexcept {
    wait.frame = Time::Frame();
    // Until here resumeAt holds a duration, so the countdown starts at the await: Wait(2) awaited
    // at time 5 resumes at 7.
    if (wait.kind == SequenceWait::Kind::Seconds) wait.resumeAt += Time::Now();
    h.promise().wait = std::move(wait);
}

SequenceAwaiter Wait(float seconds) {
    return {SequenceWait{SequenceWait::Kind::Seconds, double(seconds), 0, {}}};
}
SequenceAwaiter NextFrame() {
    return {SequenceWait{SequenceWait::Kind::NextFrame, 0, 0, {}}};
}
SequenceAwaiter EndOfFrame() {
    return {SequenceWait{SequenceWait::Kind::EndOfFrame, 0, 0, {}}};
}
SequenceAwaiter WaitUntil(std::function<bool()> condition) {
    return {SequenceWait{SequenceWait::Kind::Until, 0, 0, std::move(condition)}};
}

// ---- Scheduler ---------------------------------------------------------------------------------

SequenceScheduler::~SequenceScheduler() {
    for (auto& record : records)
        if (record->root) record->root.destroy();
}

Sequence::Handle SequenceScheduler::Leaf(Sequence::Handle root) {
    Sequence::Handle leaf = root;
    while (leaf.promise().child)
        leaf = leaf.promise().child;
    return leaf;
}

void SequenceScheduler::Start(Component& owner, Sequence sequence) {
    Sequence::Handle root = sequence.Release();
    if (!root) return;
    auto record = std::make_unique<SequenceRecord>();
    record->owner = &owner;
    record->root = root;
    // Set before the first resume, since nested sequences copy the pointer from their parent.
    root.promise().record = record.get();
    // The record lives on the heap, so this reference survives the vector growing when the first
    // step starts more sequences.
    SequenceRecord& started = *record;
    records.push_back(std::move(record));
    Resume(started);
}

void SequenceScheduler::Resume(SequenceRecord& record) {
    Sequence::Handle leaf = Leaf(record.root);
    record.running = true;
    ++depth;
    leaf.resume();
    --depth;
    record.running = false;
    Settle(record);
}

// After a resume: a finished, failed or cancelled tree releases its coroutine frames.
void SequenceScheduler::Settle(SequenceRecord& record) {
    // A failed or cancelled tree is usually not done() at its root, hence the separate flags.
    if (record.root && (record.root.done() || record.failed || record.cancelled)) {
        record.root.destroy();
        record.root = {};
    }
}

void SequenceScheduler::ResumeFrame(uint64_t frame, double now) {
    // Sequences started during this pass are not resumed in it.
    size_t count = records.size();
    // Indexed because a resumed step may add records and reallocate the vector.
    for (size_t i = 0; i < count; ++i) {
        SequenceRecord& record = *records[i];
        if (!record.root || record.cancelled) continue;
        const SequenceWait& wait = Leaf(record.root).promise().wait;
        // A wait made in frame 10 is first looked at here in frame 11.
        if (wait.frame >= frame) continue;
        bool ready = false;
        switch (wait.kind) {
            case SequenceWait::Kind::Seconds:
                // The tolerance absorbs rounding: a wait until 7.0 is ready at 6.9999995.
                ready = now + 1e-6 >= wait.resumeAt;
                break;
            case SequenceWait::Kind::NextFrame:
                ready = true;
                break;
            case SequenceWait::Kind::Until:
                ready = !wait.until || wait.until();
                break;
            default:
                break;
        }
        // The condition itself may have ended the sequence.
        if (ready && record.root && !record.cancelled) Resume(record);
    }
    Compact();
}

void SequenceScheduler::ResumeEndOfFrame(uint64_t frame) {
    size_t count = records.size();
    for (size_t i = 0; i < count; ++i) {
        SequenceRecord& record = *records[i];
        if (!record.root || record.cancelled) continue;
        const SequenceWait& wait = Leaf(record.root).promise().wait;
        // Unlike in ResumeFrame, a wait made in this same frame counts.
        if (wait.kind == SequenceWait::Kind::EndOfFrame && wait.frame <= frame) Resume(record);
    }
    Compact();
}

void SequenceScheduler::StopAll(const SceneObject& object) {
    for (auto& record : records) {
        Component* owner = record->owner.Get();
        // Records whose owner is gone are ended too, whichever object was asked for.
        if (record->root && (!owner || &owner->Owner() == &object)) {
            record->cancelled = true;
            // A sequence stopping itself is only marked; Resume settles it once the step suspends.
            if (!record->running) Settle(*record);
        }
    }
}

void SequenceScheduler::StopAll(const Component& component) {
    for (auto& record : records) {
        Component* owner = record->owner.Get();
        if (record->root && (!owner || owner == &component)) {
            record->cancelled = true;
            if (!record->running) Settle(*record);
        }
    }
}

void SequenceScheduler::StopEverything() {
    for (auto& record : records) {
        record->cancelled = true;
        if (!record->running) Settle(*record);
    }
}

void SequenceScheduler::Compact() {
    // Erasing during a resume would free records that outer Resume calls still refer to and shift
    // the indices of a running pass.
    if (depth > 0) return;
    std::erase_if(records, [](const std::unique_ptr<SequenceRecord>& r) { return !r->root; });
}

size_t SequenceScheduler::Count() const {
    return size_t(std::count_if(records.begin(), records.end(),
                                [](const auto& r) { return r->root != nullptr; }));
}

}  // namespace rpg
