#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace rpg {

struct SequenceRecord;

// What a suspended sequence waits for before the frame loop resumes it.
struct SequenceWait {
    enum class Kind { None, Seconds, NextFrame, EndOfFrame, Until };
    Kind kind = Kind::None;
    double resumeAt = 0;          // Seconds: the time to reach
    uint64_t frame = 0;           // the frame in which the wait began
    std::function<bool()> until;  // Until: polled once per frame
};

// A timed step list: a coroutine that awaits Wait(), NextFrame(), EndOfFrame(), WaitUntil() or
// another Sequence, started with Component::StartSequence. Write sequences as member functions
// or free functions taking their parameters by value; never make a capturing lambda a sequence,
// and check the world again after every await.
class [[nodiscard]] Sequence {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        SequenceWait wait;
        SequenceRecord* record = nullptr;  // the running tree this step list belongs to
        Handle parent;                     // the step list awaiting this one
        Handle child;                      // the nested step list this one awaits (owned)

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        ~promise_type();
    };

    Sequence(Sequence&& other) noexcept : handle(other.handle), outer(other.outer) {
        other.handle = {};
        other.outer = {};
    }
    Sequence& operator=(Sequence&& other) noexcept;
    ~Sequence();

    // Handing the coroutine over to the scheduler or to an awaiting sequence.
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

    // Awaiting a sequence runs it as a nested step list; the outer one resumes when it ends.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(Handle outer) noexcept;
    void await_resume() noexcept;

  private:
    explicit Sequence(Handle h) : handle(h) {}
    Handle handle;
    Handle outer;  // while awaited: the step list waiting for this one
};

// The waits a sequence can await. Every wait resumes in a later frame than the one it began in,
// except EndOfFrame, which resumes after this frame is drawn.
struct SequenceAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept;
    void await_resume() const noexcept {}
};

SequenceAwaiter Wait(float seconds);
SequenceAwaiter NextFrame();
SequenceAwaiter EndOfFrame();
SequenceAwaiter WaitUntil(std::function<bool()> condition);

}  // namespace rpg
