#include <gtest/gtest.h>

#include "Scripts/state/GameManager.h"
#include "Scripts/story/Dialog.h"
#include "Scripts/world/PlayerController.h"
#include "platform/Objects.h"
#include "tests/support/ScenarioFixture.h"

namespace rpg::test {

// Brinecliff played from a copy of the content while a game maker edits it (--watch).
class HotReloadTest : public ScenarioFixture {
  protected:
    void SetUp() override {
        watch = true;
        Play("Brinecliff");
        ASSERT_TRUE(PlayerController::instance && GameManager::instance) << Logged();
    }
    Vec3 PlayerAt() const { return PlayerController::instance->Owner().Position(); }
};

TEST_F(HotReloadTest, EditsReloadTheVillageAroundThePlayerWhereTheyStand) {
    PlayerController* player = PlayerController::instance;
    GameManager* game = GameManager::instance;
    Vec3 start = PlayerAt();
    ASSERT_TRUE(WalkTo({start.x - 1.5f, start.y + 0.5f})) << Logged();
    Frames(30);  // the smoothed axes come back to rest
    Vec3 standing = PlayerAt();
    // As after coming back from the meadow, when the village's arrival point puts the player at
    // its gate as the scene starts.
    player->areaTransitionName = "VillageMeadow";

    Edit("templates/npc/Sign.json", "BRINECLIFF\\n", "BRINECLIFF, FRESHLY PAINTED\\n");
    Frames(40);
    EXPECT_NE(Logged().find("Scene \"Brinecliff\" reloaded"), std::string::npos) << Logged();
    SceneObject* sign = Objects::Find("Sign");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->GetComponent<Dialog>()->lines.at(1).rfind("BRINECLIFF, FRESHLY PAINTED\n", 0),
              0u);
    EXPECT_EQ(PlayerController::instance, player);
    EXPECT_EQ(GameManager::instance, game);
    EXPECT_EQ(PlayerAt(), standing);

    Edit("scenes/Brinecliff.json", R"("position": [2.5, -17])", R"("position": [4.5, -17])");
    Frames(40);
    ASSERT_NE(Objects::Find("From Meadow"), nullptr);
    EXPECT_EQ(Objects::Find("From Meadow")->LocalPosition().x, 4.5f) << "the arrival point moved";
    EXPECT_EQ(PlayerAt(), standing) << "and the player did not";
    EXPECT_TRUE(WalkTo({standing.x + 1.5f, standing.y})) << "the player walks on";
    EXPECT_EQ(Logged().find("[error]"), std::string::npos) << Logged();
}

}  // namespace rpg::test
