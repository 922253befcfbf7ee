#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace rpg::bench {

// Runs our code and its bare baseline in turn, so that a busy machine slows both alike, and
// reports "ratio": our time over the baseline's.
template <class Ours, class Bare>
void Interleaved(benchmark::State& state, Ours&& ours, Bare&& bare) {
    using Clock = std::chrono::steady_clock;
    Clock::duration ourTime{}, bareTime{};
    for (auto _ : state) {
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
