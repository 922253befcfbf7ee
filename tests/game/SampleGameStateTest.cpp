/*
 * Starts a real engine on the sample game's own content, creates the game state from its template
 * and checks the opening bags, the gold and the rules that the item catalogue must keep.
 */
#include <gtest/gtest.h>

#include <set>

#include "Scripts/state/GameManager.h"
#include "engine/Engine.h"
#include "engine/LogSink.h"
#include "platform/Objects.h"
#include "tests/support/BuildPaths.h"

namespace rpg::test {

// The sample game's state template, with its item catalogue, as a new game gets it.
TEST(SampleGameStateTest, ANewGameHoldsTwoPotionsAnAntidoteAndAHundredGold) {
    // Set up before the engine so that messages from loading the content also count in the final
    // check for errors and warnings.
    LogCapture log;
    EngineSettings settings;
    // Content is read from the source tree and assets from the build tree, so the assets must have
    // been built first.
    settings.contentDir = SourceDir() + "/content";
    settings.assetDirs = {BinaryDir() + "/assets"};
    Engine engine(std::move(settings));
    const SceneObject* state = Objects::Template("GameManager");
    ASSERT_NE(state, nullptr);
    auto* game = Objects::Create(*state, {})->GetComponent<GameManager>();
    engine.RunFrame(1.0 / 60.0);
    // Asserted, not just expected, because the slots are indexed right below.
    ASSERT_EQ(game->itemsHeld.size(), 10u) << "one row of the menu's lists a slot";
    ASSERT_EQ(game->equipItemsHeld.size(), 10u) << "save and load walk both bags alike";
    EXPECT_EQ(game->itemsHeld[0], "Potion");
    EXPECT_EQ(game->numberOfItems[0], 2);
    EXPECT_EQ(game->itemsHeld[1], "Antidote");
    EXPECT_EQ(game->numberOfItems[1], 1);
    EXPECT_EQ(game->itemsHeld[2], "");
    EXPECT_EQ(game->currentGold, 100);

    std::set<std::string> names;
    for (const Ref<Item>& item : game->existingItems) {
        ASSERT_TRUE(item);
        const std::string& name = item->itemName;
        // The insertion reports false when the name is already in the set.
        EXPECT_TRUE(names.insert(name).second) << name << " is defined twice";
        EXPECT_EQ(item->Owner().Name(), name) << "messages show the object's name";
        EXPECT_TRUE(item->item || item->offense || item->defense) << name << " fits no bag";
        // An item bought for 50 may sell for at most 25; a price of 0 is exempt.
        EXPECT_TRUE(item->price == 0 || 2 * item->sellPrice <= item->price)
            << name << ": buying and selling back must not make gold";
        EXPECT_NE(item->itemSprite, nullptr) << name;
    }
    EXPECT_EQ(names,
              (std::set<std::string>{"Potion", "Hi-Potion", "Ether", "Antidote", "Phoenix Feather",
                                     "Power Seed", "War Tonic", "Fish", "Old Key", "Bronze Sword",
                                     "Iron Sword", "Leather Armor", "Chain Mail"}));
    EXPECT_EQ(log.Count(Log::Level::Error) + log.Count(Log::Level::Warning), 0u);
}

}  // namespace rpg::test
