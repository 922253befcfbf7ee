/*
 * Loads a small scene, dumps the running engine's state to text and parses it back as JSON. It
 * checks the scene, the frame, the player and the fields of objects kept across scenes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/StateDump.h"
#include "tests/support/EngineFixture.h"

namespace rpg::test {

class StateDumpTest : public EngineFixture {};

TEST_F(StateDumpTest, HoldsTheSceneThePlayerAndTheFieldsOfKeptObjects) {
    StartWith(R"({"objects": [
        {"name": "Manager", "components": [{"class": "Recorder", "number": 5, "text": "kept",
                                            "other": "Hero"}]},
        {"name": "Hero", "tag": "Player", "position": [3, 1.5]},
        {"name": "Scenery", "components": [{"class": "Recorder", "number": 9}]}
    ]})");
    // Only Manager, the first root, is kept; Scenery has the same component and must therefore be
    // left out.
    engine->Roots()[0]->KeepAcrossScenes();
    Frames(2);
    auto state = nlohmann::json::parse(DumpState(*engine));
    EXPECT_EQ(state["scene"], "Main");
    EXPECT_EQ(state["frame"], 2);
    EXPECT_EQ(state["player"]["path"], "Hero");
    // The scene gives two coordinates; the dump has three, with z as 0.
    EXPECT_EQ(state["player"]["position"], nlohmann::json({3.0, 1.5, 0.0}));
    const auto& recorder = state["kept"]["Manager"]["Recorder"];
    EXPECT_EQ(recorder["number"], 5);
    EXPECT_EQ(recorder["text"], "kept");
    EXPECT_EQ(recorder["other"], "Hero") << "references appear as paths";
    EXPECT_FALSE(state["kept"].contains("Scenery")) << "only objects kept across scenes";
}

}  // namespace rpg::test
