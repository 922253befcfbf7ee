/*
 * Draws the walking time before a random encounter and picks the difficulty's rate, the draw's
 * upper end: a larger rate means rarer encounters on average.
 */
#include "Scripts/battle/Encounters.h"

#include "platform/Random.h"

namespace rpg::Encounters {

float FirstCountdown(float sceneRate) {
    return Random::Range(1.0f, sceneRate);
}

float NextCountdown(float rate) {
    return Random::Range(3.0f, rate);
}

float RateFor(bool easy, bool normal, bool hard, const Rates& rates, float current) {
    if (easy) current = rates.easy;
    if (normal) current = rates.normal;
    if (hard) current = rates.hard;
    return current;
}

}  // namespace rpg::Encounters
