#pragma once

namespace rpg {

// The walking time before a zone's random encounters, in seconds: drawn from closed ranges, so
// both ends can come up.
namespace Encounters {

// The first countdown of a zone, from the rate its scene gives: 1 to `sceneRate`.
float FirstCountdown(float sceneRate);
// Every countdown after an encounter (or a suppressed one): 3 to `rate`.
float NextCountdown(float rate);

// The rate of the difficulty in play; the flags are tested easy, normal, hard, so the last set
// one wins, and with none set the rate stays `current`.
struct Rates {
    float easy = 0, normal = 0, hard = 0;
};
float RateFor(bool easy, bool normal, bool hard, const Rates& rates, float current);

}  // namespace Encounters

}  // namespace rpg
