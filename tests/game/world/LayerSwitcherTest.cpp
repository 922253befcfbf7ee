/*
 * Checks that LayerSwitcher moves a tile map between a foreground and a background place in the
 * drawing order, and that its flag follows the toggles alone. A table replays short strings of
 * calls on a freshly started scene and compares the renderer and the flag with what is expected. A
 * second object, without a renderer, covers the refusal.
 */
#include <gtest/gtest.h>

#include <string>

#include "Scripts/world/LayerSwitcher.h"
#include "platform/Objects.h"
#include "platform/TileMap.h"
#include "tests/support/EngineFixture.h"

namespace rpg::test {

namespace {

// A bridge layer the map placed beneath everything, and an object without a tile map.
const std::string kScene = R"({"objects": [
    {"name": "Bridge", "components": [
      {"class": "TileMap", "columns": 1, "rows": 1, "cells": [1]},
      {"class": "TileMapRenderer", "sortingLayer": "Default", "orderInLayer": 5},
      {"class": "LayerSwitcher"}]},
    {"name": "Plain", "components": [{"class": "LayerSwitcher"}]}]})";

}  // namespace

class LayerSwitcherTest : public EngineFixture {
  protected:
    static LayerSwitcher& Switcher(const char* name) {
        return *Objects::Find(name)->GetComponent<LayerSwitcher>();
    }
    static const TileMapRenderer& Renderer() {
        return *Objects::Find("Bridge")->GetComponent<TileMapRenderer>();
    }
};

TEST_F(LayerSwitcherTest, TogglesFlipTheFlagWhileTheTwoSettersLeaveIt) {
    // F: SetToForeground, B: SetToBackground, T: ToggleState.
    const struct {
        const char* calls;
        SortingLayer layer;
        int order;
        // The flag, not what is on screen, decides what a toggle shows: true gives Foreground 0,
        // false Background 2. In "TFT" the first T makes it false, F shows the foreground but
        // leaves it false, and the last T makes it true, so the picture stays in the foreground.
        bool isStateOne;
    } cases[] = {
        {"", SortingLayer::Foreground, 0, true},  // state one from the start
        {"T", SortingLayer::Background, 2, false},
        {"TT", SortingLayer::Foreground, 0, true},
        {"B", SortingLayer::Background, 2, true},
        {"BT", SortingLayer::Background, 2, false},  // the flag still named state one
        {"BTT", SortingLayer::Foreground, 0, true},
        {"TF", SortingLayer::Foreground, 0, false},
        {"TFT", SortingLayer::Foreground, 0, true},
        {"FB", SortingLayer::Background, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("calls \"") + c.calls + "\"");
        // Ends the previous case's engine, so that the calls start from an untouched scene with
        // the flag true.
        engine.reset();
        StartWith(kScene);
        // The switcher applies state one in this frame: with no calls at all, the scene's
        // "Default" and 5 have already become Foreground and 0.
        Frames(1);
        LayerSwitcher& bridge = Switcher("Bridge");
        for (const char* call = c.calls; *call; ++call) {
            if (*call == 'F') bridge.SetToForeground();
            if (*call == 'B') bridge.SetToBackground();
            if (*call == 'T') bridge.ToggleState();
        }
        EXPECT_EQ(Renderer().sortingLayer, c.layer);
        EXPECT_EQ(Renderer().orderInLayer, c.order);
        EXPECT_EQ(bridge.isStateOne, c.isStateOne);
    }
}

TEST_F(LayerSwitcherTest, WithoutATileMapRendererItSaysSoAndDoesNothing) {
    StartWith(kScene);
    Frames(1);
    EXPECT_NE(Faults().find("[LayerSwitcher] The tile map renderer was not found on \"Plain\""),
              std::string::npos)
        << Faults();
    LayerSwitcher& plain = Switcher("Plain");
    // The flag must stay true, so a toggle without a renderer gives up before it flips anything.
    plain.ToggleState();
    plain.SetToBackground();
    EXPECT_TRUE(plain.isStateOne);
}

}  // namespace rpg::test
