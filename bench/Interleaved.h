#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <type_traits>

namespace rpg::bench {

// What runs between the turns when nothing needs to.
struct NothingBetween {
    void operator()() const {}
};

// Runs our code and its bare baseline in turn, so that a busy machine slows both alike, and
// reports "ratio": our time over the baseline's. `between` runs untimed before each turn, to make
// what the turn uses and take down what the last one made.
template <class Ours, class Bare, class Between = NothingBetween>
void Interleaved(benchmark::State& state, Ours&& ours, Bare&& bare, Between&& between = {}) {
    using Clock = std::chrono::steady_clock;
    constexpr bool untimedStep = !std::is_same_v<std::decay_t<Between>, NothingBetween>;
    Clock::duration ourTime{}, bareTime{};
    for (auto _ : state) {
        if constexpr (untimedStep) {
            state.PauseTiming();
            between();
            state.ResumeTiming();
        }
        Clock::time_point start = Clock::now();
        bare();
        Clock::time_point middle = Clock::now();
        ours();
        Clock::time_point end = Clock::now();
        bareTime += middle - start;
        ourTime += end - middle;
    }
    state.counters["ratio"] = double(ourTime.count()) / double(bareTime.count());
}

}  // namespace rpg::bench
