/*
 * Walks touch play through the title, two end scenes, a talk, a shop, an inn, the game menu and a
 * battle, and measures what each screen shows. The tests bring up a screen with taps and then call
 * Scan, which appends one line per finding to a shared string. That string is checked once, at the
 * end of each test, so one run lists the findings of the whole path and does not stop at the
 * first. Screens must be opened and closed in the order written, since each tap relies on the
 * screen left by the one before.
 */
#include <string>
#include <utility>
#include <vector>

#include "Scripts/menus/Inn.h"
#include "Scripts/menus/Shop.h"
#include "Scripts/story/DialogHandOver.h"
#include "Scripts/story/DialogManager.h"
#include "Scripts/story/QuestJournalUI.h"
#include "Scripts/world/TitleScreen.h"
#include "platform/Button.h"
#include "platform/Objects.h"
#include "platform/RectLayout.h"
#include "platform/Text.h"
#include "tests/scenario/BattleScenario.h"

namespace rpg::test {

// On a 6-inch phone the 1280x720 canvas shrinks to about a third: a text below 28 canvas pixels
// is too small to read, and a button below 96 by 96 too small for a finger; and a button under
// an on-screen control cannot be reached. Each screen of touch play is scanned as it shows.
class PhoneSizesTest : public BattleScenario {
  protected:
    // Sizes equal to a limit pass: 28 is readable and 96 by 96 can be hit, while 27.5 or 95 is
    // noted.
    static constexpr float kSmallestText = 28, kSmallestTarget = 96;

    // Notes what is too small on the screen as it shows, as "screen: object path: what".
    void Scan(const std::string& screen) {
        // The tap before a scan gets two frames to take effect before anything is measured.
        Frames(2);
        for (const Text* text : Objects::FindAll<Text>())
            if (!text->text.empty() && text->fontSize < kSmallestText)
                faults += screen + ": " + text->Owner().Path() + ": text of " +
                          std::to_string(int(text->fontSize)) + " px\n";
        // Gathered once per scan, after the wait, so every button is compared with the same set of
        // rectangles.
        std::vector<Rect> controls = OnScreenControls();
        for (const Button* button : Objects::FindAll<Button>()) {
            Rect r = button->ScreenRect();
            // A button that cannot be pressed is no target, so neither its place nor its size
            // counts.
            if (!button->IsInteractable()) continue;
            // The controls are buttons too and would overlap their own rectangles, so they are
            // excused from the overlap check. Their size is still checked below.
            bool control = button->Owner().Path().find("/TouchControls/") != std::string::npos;
            for (const Rect& c : controls)
                if (!control && Overlap(r, c))
                    faults +=
                        screen + ": " + button->Owner().Path() + ": under an on-screen control\n";
            // One short side is enough: 120 by 80 is noted as "a target of 120x80" although its
            // width passes.
            if (r.width < kSmallestTarget || r.height < kSmallestTarget)
                faults += screen + ": " + button->Owner().Path() + ": a target of " +
                          std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)) + "\n";
        }
    }
    // Where the shown on-screen controls lie.
    static std::vector<Rect> OnScreenControls() {
        // Dereferenced without a check, so a GameMenu must exist on every screen that is scanned,
        // the title and the end scenes included.
        const GameMenu& menu = *GameMenu::instance;
        std::vector<Rect> rects;
        // A control hidden through its parent covers nothing, hence the test of the whole
        // hierarchy and not just of the control's own flag.
        for (const SceneObject* control :
             {menu.touchMenuButton.Get(), menu.touchMenuButton->FindChild("Journal"),
              menu.touchBackButton.Get(), menu.touchConfirmButton.Get(),
              menu.touchController.Get()})
            if (control && control->ActiveInHierarchy())
                rects.push_back(control->GetComponent<RectLayout>()->ScreenRect());
        // Outside a battle there may be no BattleManager, so the pointer is tested before its
        // button is read.
        if (const BattleManager* battle = BattleManager::instance;
            battle && IsShown(battle->touchBackButton))
            rects.push_back(battle->touchBackButton->GetComponent<RectLayout>()->ScreenRect());
        return rects;
    }
    // Strict comparisons let neighbours share an edge: with a at x 0 and 100 wide and b at x 100,
    // the test 100 < 100 fails and there is no overlap.
    static bool Overlap(Rect a, Rect b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    }
    void Tap(const Ref<Button>& button) {
        // Stops an empty reference from being followed. A failure ends only this call, not the
        // test that made it.
        ASSERT_TRUE(button);
        TapOn(*button);
    }
    void Tap(const Ref<SceneObject>& object) { Tap(Ref<Button>(object->GetComponent<Button>())); }
    // A finger on the on-screen confirm button for a moment (a dialog's box lies over it too).
    void PressConfirm() {
        // A fixed point of the canvas, not read from the button, so it has to be changed along
        // with the layout of the confirm button.
        engine->Input().FingerDown(0, {1144, 568});
        Frames(2);
        engine->Input().FingerUp(0);
        Frames(1);
    }
    // Each test gets a fixture of its own from GoogleTest, so the list starts empty in each.
    std::string faults;
};

TEST_F(PhoneSizesTest, TheTitleAndTheEnds) {
    mobile = true;
    Play("Title");
    TitleScreen& title = *Objects::FindFirst<TitleScreen>();
    Frames(30);
    TapOn(*title.pressStart->GetComponent<Button>());
    Scan("the main menu");
    Tap(title.newGameBtn);
    Scan("the difficulty panel");
    for (const char* scene : {"GameOver", "Credits"}) {
        Play(scene);
        // The end scenes run for 120 frames first, so that what appears only after a while is
        // measured too.
        Frames(120);
        Scan(scene);
    }
    EXPECT_TRUE(faults.empty()) << faults;
}

TEST_F(PhoneSizesTest, TheKeepers) {
    mobile = true;
    Play("Brinecliff");
    // The fortune teller's lines and then her choices.
    PlayerController::instance->Owner().SetPosition({0, -9.6f, 0});
    // The player is steered by a real drag on the stick, held for 20 frames. The finger must be
    // lifted before the dialog goes on, because PressConfirm uses finger 0 as well.
    engine->Input().FingerDown(0, stick);
    engine->Input().FingerMove(0, {stick.x, stick.y + 90});
    Frames(20);
    engine->Input().FingerUp(0);
    DialogManager& dialogs = *DialogManager::instance;
    // Three confirms at most, ending early once the choices show. A talk that never reaches them
    // fails at the check below and does not loop forever.
    for (int line = 0; line < 3 && !IsShown(dialogs.dialogChoices); ++line) {
        PressConfirm();
        Frames(30);
    }
    ASSERT_TRUE(IsShown(dialogs.dialogChoices)) << Logged();
    Scan("the dialog's choices");
    Tap(Ref<SceneObject>(dialogs.dialogChoices->Children().back()));
    Frames(120);
    // The rest of the talk is confirmed away, so that its box does not lie over the shop scanned
    // next.
    while (IsShown(dialogs.dialogBox)) {
        PressConfirm();
        Frames(30);
    }

    GameMenu& menu = *GameMenu::instance;
    // The shop, and later the inn, are opened by giving the DialogManager a hand-over directly,
    // with no walk or talk to a keeper.
    DialogHandOver keeper;
    keeper.isShop = true;
    DialogManager::instance->TakeOver(keeper);
    Scan("the shop");
    for (const auto& [name, tab] : {std::pair{"buying", menu.buyButton},
                                    {"selling items", menu.sellItemButton},
                                    {"selling equipment", menu.sellEquipItemButton}}) {
        Tap(tab);
        Scan(name);
    }
    Tap(menu.exitShopButton);
    Frames(120);
    DialogHandOver inn;
    inn.isInn = true;
    inn.innPrice = 30;
    DialogManager::instance->TakeOver(inn);
    Scan("the inn");
    EXPECT_TRUE(faults.empty()) << faults;
}

TEST_F(PhoneSizesTest, TheMenuAndABattle) {
    StartInMeadow(true);
    Scan("the meadow");
    GameMenu& menu = *GameMenu::instance;
    Tap(menu.touchMenuButton);
    Scan("the game menu");
    for (const auto& [name, opener] : {std::pair{"items", menu.item},
                                       {"equipment", menu.equip},
                                       {"skills", menu.skills},
                                       {"status", menu.status},
                                       {"settings", menu.settings},
                                       {"backlog", menu.backlog},
                                       {"quitting", menu.quit}}) {
        // The back tap that ends each round may leave the menu open or close it, so it is opened
        // again only when it is hidden.
        if (!IsShown(menu.menu)) Tap(menu.touchMenuButton);
        Tap(opener);
        Scan(name);
        Tap(menu.touchBackButton);
        Frames(2);
    }
    // Leaves the menu by as many back taps as it takes before the journal is opened from the
    // field's controls.
    while (IsShown(menu.menu))
        Tap(menu.touchBackButton);
    Tap(Ref<SceneObject>(menu.touchMenuButton->FindChild("Journal")));
    Scan("the journal");
    Tap(Ref<SceneObject>(
        Objects::FindFirst<QuestJournalUI>()->questMenuRoot->FindChild("Window/Close")));

    WalkIntoAnEncounter();
    ASSERT_TRUE(WaitForCommand()) << Logged();
    Scan("the battle's commands");
    Tap(battle->itemButton);
    ASSERT_TRUE(IsShown(battle->itemMenu));
    Scan("the battle's items");
    // Pressed by a raw finger at the centre of its rectangle: a button at x 20 and 100 wide is
    // touched at x 70. The item menu closing shows that the button really answers there.
    Rect back = battle->touchBackButton->GetComponent<RectLayout>()->ScreenRect();
    engine->Input().FingerDown(0, {back.x + back.width / 2, back.y + back.height / 2});
    Frames(1);
    engine->Input().FingerUp(0);
    Frames(1);
    ASSERT_FALSE(IsShown(battle->itemMenu));
    Tap(battle->skillButton);
    Scan("the battle's skills");
    Tap(battle->skillButtonsB.at(0));
    Scan("the battle's targets");
    Tap(battle->targetEnemyMenuButton0);
    const RewardScreen& reward = *RewardScreen::instance;
    ASSERT_TRUE(FightUntil([&] { return IsShown(reward.rewardScreen); }, 120)) << Logged();
    // Scan passes over buttons that are not interactable, so without this wait the close button
    // would go unmeasured.
    PlayUntil([&] { return reward.closeButton->IsInteractable(); }, 20);
    Scan("the reward screen");
    EXPECT_TRUE(faults.empty()) << faults;
}

}  // namespace rpg::test
