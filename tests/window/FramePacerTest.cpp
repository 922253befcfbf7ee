#include "backends/sdl/FramePacer.h"

#include <gtest/gtest.h>

namespace rpg::test {
namespace {

constexpr double kPeriod = 1.0 / 60;

// Each case: how long the frames took after a first one at time 0, and the rests asked for.
TEST(FramePacer, RestsOnlyWhatAFrameLeftOfItsShare) {
    struct Case {
        const char* what;
        double period;
        std::vector<double> frames;  // seconds of work after each rest
        std::vector<double> rests;
    } cases[] = {
        {"short frames rest out their share",
         kPeriod,
         {0.005, 0.002},
         {kPeriod - 0.005, kPeriod - 0.002}},
        {"a present that vsync held back rests nothing",
         kPeriod,
         {kPeriod, kPeriod * 0.95},
         {0, 0}},
        {"a slow frame rests nothing and is not made up for",
         kPeriod,
         {0.05, 0.005},
         {0, kPeriod - 0.005}},
        {"unpaced frames never rest", 0, {0.001, 0.001}, {0, 0}},
        {"thirty a second", 1.0 / 30, {0.010}, {1.0 / 30 - 0.010}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(c.period);
        double now = 0;
        EXPECT_EQ(pacer.Rest(now), 0) << "the first frame has nothing to measure";
        for (size_t i = 0; i < c.frames.size(); ++i) {
            now += c.frames[i];
            double rest = pacer.Rest(now);
            EXPECT_NEAR(rest, c.rests[i], 1e-9) << "frame " << i;
            now += rest;
        }
    }
}

TEST(FramePacer, ARestThatOverranShortensTheNext) {
    FramePacer pacer(kPeriod);
    pacer.Rest(0);
    double rest = pacer.Rest(0.005);
    // The sleep overran by 2 ms: the next frame has that much less to rest.
    double now = 0.005 + rest + 0.002 + 0.005;
    EXPECT_NEAR(pacer.Rest(now), kPeriod - 0.007, 1e-9);
}

}  // namespace
}  // namespace rpg::test
