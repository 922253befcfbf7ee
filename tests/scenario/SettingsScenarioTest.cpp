#include <gtest/gtest.h>

#include "Scripts/common/ControlBindings.h"
#include "Scripts/menus/BacklogWindow.h"
#include "Scripts/menus/SettingsWindow.h"
#include "Scripts/story/DialogBacklog.h"
#include "Scripts/story/TextSpeed.h"
#include "platform/Prefs.h"
#include "tests/game/menus/GameMenuFixture.h"

namespace rpg::test {

// The settings and the backlog from the game menu in Brinecliff, with the keys (moving the
// selection with the arrows) and by touch.
class SettingsScenarioTest : public GameMenuFixture, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        mobile = GetParam();
        arrows = true;
        GameMenuFixture::SetUp();
        settings = SettingsWindow::instance;
        backlog = BacklogWindow::instance;
        ASSERT_TRUE(settings && backlog);
    }
    SceneObject* Find(const char* path) const {
        return settings->window->FindChild(path);
    }

    SettingsWindow* settings = nullptr;
    BacklogWindow* backlog = nullptr;
};

TEST_P(SettingsScenarioTest, TheVolumesAndTheTextSpeedChangeAndTheMenuTakesTheFocusBack) {
    OpenMenu();
    Choose(menu->settings);
    ASSERT_TRUE(settings->IsOpen());
    EXPECT_EQ(Selected(), mobile ? "nothing" : "Panel/SoundTab");
    Choose(Find("Panel/Sound/Music/Less"));
    Choose(Find("Panel/Sound/Music/Less"));
    Choose(Find("Panel/Sound/Effects/More"));
    Choose(Find("Panel/Sound/TextSpeed/Slow"));
    EXPECT_FLOAT_EQ(Prefs::GetFloat("AUDIO_MUSIC_VOLUME"), 0.8f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("AUDIO_EFFECTS_VOLUME"), 1);
    EXPECT_EQ(settings->musicValue->text, "80%");
    EXPECT_EQ(StoredTextSpeed(), TextSpeed::Slow);
    EXPECT_TRUE(Find("Panel/Sound/TextSpeed/Slow/Chosen")->ActiveSelf());
    EXPECT_FALSE(Find("Panel/Sound/TextSpeed/Instant/Chosen")->ActiveSelf());
    EXPECT_EQ(Selected(), mobile ? "nothing" : "TextSpeed/Slow");
    // The keys' and pad's page is no use on a touch screen.
    EXPECT_EQ(settings->controlsTab->Owner().ActiveSelf(), !mobile);
    EXPECT_EQ(settings->prompt->text, mobile ? "" : "Return: choose    Escape: back");

    Back();
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_EQ(Windows(), "menu");
    EXPECT_EQ(Selected(), mobile ? "nothing" : "Extras/Settings");
    Back();
    EXPECT_EQ(Windows(), "");
}

INSTANTIATE_TEST_SUITE_P(KeysAndTouch, SettingsScenarioTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Touch" : "Keys"; });

}  // namespace rpg::test
