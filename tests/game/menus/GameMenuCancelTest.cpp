/*
 * Walks into the menu's windows and prompts and steps back out, checking what stays shown and
 * where the selection lands, first on the keys and then by touch. The table tests hand a Case to
 * Check, which opens the window through a member-function pointer, steps back once, compares, and
 * then backs out until the menu is closed. The ways in begin by opening the menu, so they count on
 * finding it closed. The other tests look at locks, sounds, battles and screens outside the menu.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Scripts/story/DialogManager.h"
#include "platform/Prefs.h"
#include "tests/game/menus/GameMenuFixture.h"

namespace rpg::test {

// The menu's windows reached by their buttons, as the player reaches them: Tobin knows Fireball
// and Heal, the bags hold Potions and a Bronze Sword, and a save exists.
class GameMenuCancelTest : public GameMenuFixture {
  protected:
    // The sword gives the equipment window a first row to press, and the preference marks a save
    // as present, without which the load button cannot be chosen. Both follow the base SetUp,
    // which fetches the game.
    void SetUp() override {
        GameMenuFixture::SetUp();
        game->AddRewardEquipItem("Bronze Sword");
        Prefs::SetInt("Saved", 1);
        Frames(1);
    }

  public:
    // The ways into the windows, each from the one before it.
    void MainView() { OpenMenu(); }
    // The comma operator finishes the left call before the right one starts, so the menu is open
    // by the time its button is chosen.
    void QuitPrompt() { MainView(), Choose(menu->quit); }
    void LoadPanel() { MainView(), Choose(menu->load); }
    void StatusWindow() { MainView(), Choose(menu->status); }
    void SkillCharacters() { MainView(), Choose(menu->skills); }
    void SkillList() { SkillCharacters(), Choose(menu->charSkillsButtons.at(1)); }
    void SkillTargets() {
        SkillList();
        // Entry 1 is Heal. Entry 0, Fireball, cannot be used from the menu and would leave the
        // target choice closed.
        Choose(Ref<Button>(menu->skillButtons.at(1)->Owner().GetComponent<Button>()));
    }
    void ItemList() { MainView(), Choose(menu->item); }
    void ItemPressed() { ItemList(), Choose(menu->itemButtonsB.at(0)); }
    void ItemChoice() { ItemPressed(), Choose(menu->useItemButton); }
    void DiscardPrompt() { ItemPressed(), Choose(menu->discardItemButton); }
    void EquipList() { MainView(), Choose(menu->equip); }
    void EquipPressed() { EquipList(), Choose(menu->equipItemButtonsB.at(0)); }
    void EquipChoice() { EquipPressed(), Choose(menu->useEquipItemButton); }

  protected:
    struct Case {
        const char* from;
        // The ways in have to be public: a test body is a subclass of the fixture, and C++ lets a
        // subclass form &GameMenuCancelTest::MainView only from a public member.
        void (GameMenuCancelTest::*reach)();
        const char* windows;   // what is shown after one step back
        const char* selected;  // "" where it does not matter
    };
    void Check(const Case& c, const std::function<void()>& stepBack) {
        SCOPED_TRACE(c.from);
        (this->*c.reach)();
        stepBack();
        EXPECT_EQ(Windows(), c.windows);
        if (*c.selected) {
            EXPECT_EQ(Selected(), c.selected);
        }
        // Closes what is left so that the next case starts from a closed menu. The deepest way in,
        // the skill's target choice, shows four layers, so five steps are enough, and the bound
        // ends the loop if stepping back stops working.
        for (int i = 0; i < 5 && IsShown(menu->menu); ++i)
            Back();
        ASSERT_EQ(Windows(), "") << "closed by stepping back";
    }
};

TEST_F(GameMenuCancelTest, ACancelPressStepsBackOneWindowAndPutsTheSelectionOnItsButton) {
    // Leaving a window of the main view selects Bar/Items whichever button opened it, so the
    // status window also returns there. Inside the skills, the list returns to the caster,
    // Member1, but the target choice returns to Skill0 although Heal, entry 1, was the one chosen.
    const Case cases[] = {
        {"the main view", &GameMenuCancelTest::MainView, "", ""},
        {"the quit prompt", &GameMenuCancelTest::QuitPrompt, "menu", "Bar/Items"},
        {"the load panel", &GameMenuCancelTest::LoadPanel, "menu", "Bar/Items"},
        {"the status window", &GameMenuCancelTest::StatusWindow, "menu", "Bar/Items"},
        {"the skill's caster choice", &GameMenuCancelTest::SkillCharacters, "menu", "Bar/Items"},
        {"the skill list", &GameMenuCancelTest::SkillList, "menu, skills", "Members/Member1"},
        {"the skill's target choice", &GameMenuCancelTest::SkillTargets, "menu, skills, skill list",
         "Entries/Skill0"},
        {"the item list", &GameMenuCancelTest::ItemList, "menu", "Bar/Items"},
        {"the equipment list", &GameMenuCancelTest::EquipList, "menu", "Bar/Items"},
        {"the item's character choice", &GameMenuCancelTest::ItemChoice, "menu, items",
         "List/Row0"},
        {"a pressed item", &GameMenuCancelTest::ItemPressed, "menu, items", "List/Row0"},
        {"a pressed piece of equipment", &GameMenuCancelTest::EquipPressed, "menu, equipment",
         "List/Row0"},
        {"the equipment's character choice", &GameMenuCancelTest::EquipChoice, "menu, equipment",
         "List/Row0"},
        {"the discard prompt", &GameMenuCancelTest::DiscardPrompt, "menu, items", "List/Row0"},
    };
    for (const Case& c : cases)
        Check(c, [this] { Press("RPGCancelPC"); });
}

TEST_F(GameMenuCancelTest, LeavingAWindowOpensWhatItLocked) {
    LoadPanel();
    EXPECT_FALSE(menu->menuCharacterSlotsB.at(0)->IsInteractable()) << "locked by the load panel";
    EXPECT_FALSE(menu->item->IsInteractable());
    Press("RPGCancelPC");
    EXPECT_TRUE(menu->menuCharacterSlotsB.at(0)->IsInteractable());
    EXPECT_TRUE(menu->item->IsInteractable());
    EXPECT_TRUE(menu->load->IsInteractable()) << "a save exists";

    // The cancel press only went back to the main view, and SkillList opens the menu itself, so
    // the menu is closed first.
    menu->CloseMenu();
    SkillList();
    Press("RPGCancelPC");
    EXPECT_TRUE(menu->charSkillsButtons.at(1)->IsInteractable());
    EXPECT_FALSE(menu->skillButtons.at(0)->Owner().ActiveSelf()) << "the skill entries go";

    SkillTargets();
    // While a target is being chosen the skill list stays on screen but locked. The step back has
    // to unlock it and clear skillSelected together.
    EXPECT_FALSE(menu->skillButtons.at(0)->Owner().GetComponent<Button>()->IsInteractable());
    Press("RPGCancelPC");
    EXPECT_FALSE(menu->skillSelected);
    EXPECT_TRUE(menu->skillButtons.at(0)->Owner().GetComponent<Button>()->IsInteractable());

    menu->CloseMenu();
    ItemList();
    EXPECT_FALSE(IsShown(menu->menuCharacterSlots.at(0))) << "the item window hides the party";
    Press("RPGCancelPC");
    EXPECT_TRUE(IsShown(menu->menuCharacterSlots.at(0)));
    EXPECT_TRUE(IsShown(menu->menuCharacterSlots.at(1)));
    // Showing the party again must follow who is in it: two members get their slots back, and the
    // third slot stays inactive.
    EXPECT_FALSE(menu->menuCharacterSlots.at(2)->ActiveSelf()) << "nobody in the third slot";
}

TEST_F(GameMenuCancelTest, CancelPlaysItsSoundOnlyForAnOpenMenuAndNeverInBattle) {
    MainView();
    Silence();
    // The button is held by hand for one frame so that the sound is read before the release, and
    // the release gets a frame of its own.
    engine->Input().Devices().SetButton("RPGCancelPC", true);
    Frames(1);
    EXPECT_TRUE(Playing(menu->cancelButtonSound));
    engine->Input().Devices().SetButton("RPGCancelPC", false);
    Frames(1);
    EXPECT_FALSE(game->gameMenuOpen);

    // Stops the sound of the press above, which could otherwise still be playing and be taken for
    // a new one.
    Silence();
    Press("RPGCancelPC");
    EXPECT_FALSE(Playing(menu->cancelButtonSound)) << "the menu is closed";

    // A screen that raised the menu's flag without opening it sees it lowered, as the inn does.
    game->gameMenuOpen = true;
    Press("RPGCancelPC");
    EXPECT_FALSE(game->gameMenuOpen);

    StatusWindow();
    // The flag is raised with the status window already open, so an unchanged window list shows
    // that the press was ignored.
    game->battleActive = true;
    Press("RPGCancelPC");
    EXPECT_EQ(Windows(), "menu, status") << "battles handle their own cancel";
}

// Escape in a dialog with choices must not move the selection off the choice; the closed
// menu only lowers its flag.
TEST_F(GameMenuCancelTest, CancelWithTheMenuClosedLeavesOtherScreensTheirSelection) {
    // The button is placed under the menu's own object, which is why its path reads
    // GameMenu/Choice.
    Button* choice = engine->CreateObject("Choice", &menu->Owner())->AddComponent<Button>();
    choice->Select();
    // A cancel press at the open target choice clears this flag, so finding it still true shows
    // that the step did not run.
    menu->skillSelected = true;
    Press("RPGCancelPC");
    EXPECT_EQ(Selected(), "GameMenu/Choice");
    EXPECT_TRUE(menu->skillSelected) << "no rule past the first runs for a closed menu";
}

// In keyboard play the back button differs from a cancel press in where the selection goes.
TEST_F(GameMenuCancelTest, TheBackButtonLeavesTheSelectionWhereTheSkillListHadIt) {
    // From this same window a cancel press selects Members/Member1. The back button closes the
    // same list but does not touch the selection.
    SkillList();
    menu->BackButton();
    EXPECT_EQ(Windows(), "menu, skills");
    EXPECT_EQ(Selected(), "Entries/Skill0") << "not moved to the first caster";
}

class GameMenuBackTest : public GameMenuCancelTest {
  protected:
    // The base SetUp starts the scene, so touch play has to be chosen before it runs.
    void SetUp() override {
        mobile = true;
        GameMenuCancelTest::SetUp();
    }
};

// The touch back button against a cancel key on the same device: an entry pressed on touch
// controls keeps its use button open, so the back button leaves the window in one step.
TEST_F(GameMenuBackTest, TheBackButtonLeavesItemWindowsAndTakesTheirPromptsAlong) {
    // Touch play leaves nothing selected. The item and equipment cases drop straight to the main
    // view with their prompts closed, while the skill's target choice still goes back a single
    // layer.
    const Case back[] = {
        {"the main view", &GameMenuCancelTest::MainView, "", ""},
        {"a pressed item", &GameMenuCancelTest::ItemPressed, "menu", "nothing"},
        {"the item's character choice", &GameMenuCancelTest::ItemChoice, "menu", "nothing"},
        {"the discard prompt", &GameMenuCancelTest::DiscardPrompt, "menu", "nothing"},
        {"a pressed piece of equipment", &GameMenuCancelTest::EquipPressed, "menu", "nothing"},
        {"the equipment's character choice", &GameMenuCancelTest::EquipChoice, "menu", "nothing"},
        {"the skill's target choice", &GameMenuCancelTest::SkillTargets, "menu, skills, skill list",
         "nothing"},
        {"the quit prompt", &GameMenuCancelTest::QuitPrompt, "menu", "nothing"},
    };
    for (const Case& c : back)
        Check(c, [this] { Back(); });
    const Case keys[] = {
        {"a pressed item", &GameMenuCancelTest::ItemPressed, "menu, items", "nothing"},
        {"the item's character choice", &GameMenuCancelTest::ItemChoice, "menu, items", "nothing"},
    };
    // Only the checked step uses the cancel key. Check then closes the menu with Back, which by
    // touch is the on-screen button.
    for (const Case& c : keys)
        Check(c, [this] { Press("RPGCancelPC"); });
}

// The on-screen back button sounds as the cancel key does.
TEST_F(GameMenuBackTest, TheBackButtonSoundsLikeCancelAndRefreshesTheSlots) {
    ItemPressed();
    Silence();
    // The HP changes behind the open item window, so the text 12 / 120 can only appear if going
    // back writes the slots again.
    mira->currentHP = 12;
    Back();
    EXPECT_TRUE(Playing(menu->cancelButtonSound));
    EXPECT_EQ(menu->hpText.at(0)->text, "12 / 120");
    EXPECT_TRUE(IsShown(menu->menuCharacterSlots.at(0)));
}

}  // namespace rpg::test
