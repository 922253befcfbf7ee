#include <functional>
#include <string>
#include <vector>

#include "Scripts/common/Sound.h"
#include "Scripts/menus/BacklogWindow.h"
#include "Scripts/menus/SettingsWindow.h"
#include "Scripts/save/Save.h"
#include "Scripts/story/QuestJournalUI.h"
#include "platform/Objects.h"
#include "tests/game/menus/ShopFixture.h"

namespace rpg::test {

// Every action a player takes answers with a sound, on the keys and by touch alike: opening and
// backing out of the menu, the journal, a row chosen, a trade, a save, the settings' and the
// backlog's buttons.
class ActionSoundsTest : public ShopFixture, public testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        mobile = GetParam();
        ShopFixture::SetUp();
    }
    // What sounds while `act` runs (and a frame after), by effect index.
    std::vector<int> SoundsOf(const std::function<void()>& act) {
        Silence();
        act();
        Frames(1);
        std::vector<int> playing;
        for (size_t i = 0; i < AudioManager::instance->sfx.size(); ++i)
            if (Playing(int(i))) playing.push_back(int(i));
        return playing;
    }
    // The journal key, or by touch its on-screen button and then its close button.
    void Journal() {
        const QuestJournalUI& journal = *Objects::FindFirst<QuestJournalUI>();
        const char* button = journal.questMenuRoot->ActiveSelf() ? "Window/Close" : "";
        SceneObject* root = *button ? journal.questMenuRoot.Get() : menu->touchMenuButton.Get();
        if (mobile)
            TapOn(*root->FindChild(*button ? button : "Journal")->GetComponent<Button>());
        else
            Press("RPGQuestJournal");
    }
};

TEST_P(ActionSoundsTest, EveryActionAnswersWithASound) {
    using Sounds = std::vector<int>;
    const int open = menu->openMenuButtonSound, back = menu->cancelButtonSound;
    EXPECT_EQ(SoundsOf([&] { OpenMenu(); }), Sounds{open}) << "the menu opens";
    EXPECT_EQ(SoundsOf([&] { Back(); }), Sounds{back}) << "and closes";
    EXPECT_EQ(SoundsOf([&] { Journal(); }), Sounds{rpg::Sounds::Confirm}) << "the journal opens";
    EXPECT_EQ(SoundsOf([&] { Journal(); }), Sounds{rpg::Sounds::Refused}) << "and closes";

    SetBags({{"Old Key", 1}, {"Potion", 1}}, {});
    OpenShop();
    Choose(menu->buyButton);
    Choose(Ref<Button>(shop->buyItemButtonsB.at(0)));
    EXPECT_EQ(SoundsOf([&] { Choose(menu->yesButtonBuy); }), Sounds{rpg::Sounds::Confirm})
        << "a purchase";
    if (!mobile) Press("RPGCancelPC");  // from the list back to the tabs
    Choose(menu->sellItemButton);
    EXPECT_EQ(SoundsOf([&] { Choose(Ref<Button>(Row(shop->sellItemButtons, 0))); }),
              (Sounds{rpg::Sounds::Cursor, rpg::Sounds::Refused}))
        << "a row chosen, and its key item held back";
    Choose(Ref<Button>(Row(shop->sellItemButtons, 1)));
    EXPECT_EQ(SoundsOf([&] { Choose(menu->yesButtonSell); }), Sounds{rpg::Sounds::Confirm})
        << "a sale";
    if (!mobile) Press("RPGCancelPC");
    if (!mobile) Press("RPGCancelPC");
    Choose(menu->exitShopButton);
    Frames(5);

    Save* save = Save::instance;
    ASSERT_TRUE(save);
    save->currentSaveId = 1;
    EXPECT_EQ(SoundsOf([&] { save->SaveGame(); }), Sounds{rpg::Sounds::Saved}) << "a save";
}

// The settings' and the backlog's buttons click as the menu's do: forward, a step, or back.
TEST_P(ActionSoundsTest, TheSettingsAndTheBacklogButtonsClick) {
    OpenMenu();  // which the windows open from, and which hides the on-screen controls
    SettingsWindow* settings = SettingsWindow::instance;
    ASSERT_TRUE(settings);
    settings->Open([] {});
    Frames(1);
    Button* less = settings->soundPage->FindChild("Music/Less")->GetComponent<Button>();
    EXPECT_EQ(SoundsOf([&] { TapOn(*less); }), std::vector<int>{1}) << "a step of the volume";
    Button* close = settings->window->FindChild("Panel/Close")->GetComponent<Button>();
    EXPECT_EQ(SoundsOf([&] { TapOn(*close); }), std::vector<int>{rpg::Sounds::Refused});

    BacklogWindow* backlog = BacklogWindow::instance;
    ASSERT_TRUE(backlog);
    backlog->Open([] {});
    Frames(1);
    EXPECT_EQ(SoundsOf([&] { TapOn(*backlog->closeButton); }),
              std::vector<int>{rpg::Sounds::Refused});
}

INSTANTIATE_TEST_SUITE_P(KeysAndTouch, ActionSoundsTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Touch" : "Keys"; });

}  // namespace rpg::test
