/*
 * Checks what a DialogStarter does around a conversation: gifts, payments, party joins, turning
 * towards the player, starting on arrival, and opening a shop. Ready makes a character with one
 * line, lets the test arrange its flags, and brings the player into its area; TalkThrough then
 * opens and closes the line and waits for the notices. The results are read from the bags, the
 * gold, the two notices and the starter's own flags, which show whether a gift is still owed.
 * Several tests talk to the same character repeatedly, so state left by one conversation matters
 * to the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/Objects.h"
#include "tests/game/DialogFixture.h"

namespace rpg::test {

namespace {

// Head and body sprites by direction: up, down, left, right, and the look before any turn.
const Sprite heads[5] = {Named("head up"), Named("head down"), Named("head left"),
                         Named("head right"), Named("head before")};
const Sprite bodies[5] = {Named("body up"), Named("body down"), Named("body left"),
                          Named("body right"), Named("body before")};

const Sprite still = Named("still");

// A walking animator's facing parameters, with one still state.
AnimatorController Walker() {
    AnimatorController walker;
    // The default of (0, -1) is the downward look, which is what the animator must return to after
    // a talk.
    walker.name = walker.file = "Walker";
    walker.parameters = {{"lastMoveX", AnimatorParameterType::Float, 0},
                         {"lastMoveY", AnimatorParameterType::Float, -1}};
    AnimationClip idle;
    idle.name = "idle";
    idle.frames = {&still};
    AnimatorState state;
    state.name = "Idle";
    state.clips = {idle};
    walker.states = {state};
    return walker;
}
// Animators, clips and renderers are handed the addresses of these objects, so they live at file
// scope and outlast every test's engine.
const AnimatorController walker = Walker();

}  // namespace

class DialogStarterTest : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // Fish is an extra item for the cases where the character takes something. It is defined
        // before the game begins, once the base fixture has built its objects.
        Define("Fish", Consumable);
        Begin();
    }

    // A character of one line, arranged by `arrange`, with the player in front of it.
    DialogStarter& Ready(const std::function<void(DialogStarter&)>& arrange) {
        // The running number gives each character its own name. The flags are arranged before
        // Enter and the first frame, so the starter begins with its final settings.
        DialogStarter& starter = Talker("Villager " + std::to_string(++made), {"Here you go."});
        arrange(starter);
        Enter(starter);
        Frames(1);
        return starter;
    }
    // Talks through the one line and lets the notices show.
    void TalkThrough() {
        // The first press opens the line, the second closes it and ends the dialog. The wait is
        // long enough for a notice to appear but too short for it to vanish again.
        Press();
        Press();
        Wait(0.6f);
    }
    std::string ShopNotice() const {
        return shop->goldprompt->ActiveSelf() ? shop->promptText->text : "";
    }

    int made = 0;
};

TEST_F(DialogStarterTest, GiftsTakeAndGiveAtTheStartAndAreAnnouncedAtTheEnd) {
    // The parentheses matter: this is three empty slots, not one entry made from the number 3.
    const Slots free3(3);
    const struct {
        const char* what;
        std::function<void(DialogStarter&)> arrange;
        Slots items, equipment, itemsAfter, equipmentAfter;
        int gold;
        std::string notice, shopNotice;
        bool pending;
    } cases[] = {
        {"a Potion into a free slot",
         [this](DialogStarter& s) {
             s.receiveItem = true;
             s.itemToReceive = Find("Potion");
         },
         {{"Ether", 1}, {"", 0}, {"", 0}},
         free3,
         {{"Ether", 1}, {"Potion", 1}, {"", 0}},
         free3,
         100,
         "You found a Potion!",
         "",
         false},
        {"a Potion onto its stack",
         [this](DialogStarter& s) {
             s.receiveItem = true;
             s.itemToReceive = Find("Potion");
         },
         {{"Potion", 2}, {"", 0}, {"", 0}},
         free3,
         {{"Potion", 3}, {"", 0}, {"", 0}},
         free3,
         100,
         "You found a Potion!",
         "",
         false},
        {"a Potion for a full item bag, even one holding Potions",
         [this](DialogStarter& s) {
             // All three slots are taken. The Potion already held does not count as room, so its
             // stack stays at 1 and the gift remains owed.
             s.receiveItem = true;
             s.itemToReceive = Find("Potion");
         },
         {{"Potion", 1}, {"Antidote", 1}, {"Old Key", 1}},
         free3,
         {{"Potion", 1}, {"Antidote", 1}, {"Old Key", 1}},
         free3,
         100,
         "",
         "You found a Potion.\nBut your item bag is full!",
         true},
        {"a sword for a full equipment bag",
         [this](DialogStarter& s) {
             s.receiveItem = true;
             s.itemToReceive = Find("Bronze Sword");
         },
         free3,
         {{"Iron Sword", 1}, {"Leather Armor", 1}, {"Iron Sword", 1}},
         free3,
         {{"Iron Sword", 1}, {"Leather Armor", 1}, {"Iron Sword", 1}},
         100,
         "",
         "You found a Bronze Sword.\nBut your equipment bag is full!",
         true},
        {"a piece of both kinds goes into both bags once",
         [this](DialogStarter& s) {
             // The axe counts as both an item and a piece of equipment, so one copy lands in each
             // bag, yet a single notice is shown.
             s.receiveItem = true;
             s.itemToReceive = Find("Throwing Axe");
         },
         free3,
         free3,
         {{"Throwing Axe", 1}, {"", 0}, {"", 0}},
         {{"Throwing Axe", 1}, {"", 0}, {"", 0}},
         100,
         "You found a Throwing Axe!",
         "",
         false},
        {"a gift without an item announces nothing",
         [](DialogStarter& s) { s.receiveItem = true; },
         {{"Ether", 1}, {"", 0}, {"", 0}},
         free3,
         {{"Ether", 1}, {"", 0}, {"", 0}},
         free3,
         100,
         "",
         "",
         true},
        {"taking a stack of three; the items behind keep their counts",
         [this](DialogStarter& s) {
             // The whole stack goes, not one Fish. Potion and Ether each move up a slot and must
             // bring their own counts of 2 and 1 along.
             s.giveItem = true;
             s.itemToGive = Find("Fish");
         },
         {{"Fish", 3}, {"Potion", 2}, {"Ether", 1}},
         free3,
         {{"Potion", 2}, {"Ether", 1}, {"", 0}},
         free3,
         100,
         "You gave Fish!",
         "",
         false},
        {"taking every entry of the name, side by side too",
         [this](DialogStarter& s) {
             // Removing the first sword moves the second into its slot, so a search that simply
             // went on to the next slot would miss it.
             s.giveItem = true;
             s.itemToGive = Find("Bronze Sword");
         },
         free3,
         {{"Bronze Sword", 1}, {"Bronze Sword", 1}, {"Iron Sword", 1}},
         free3,
         {{"Iron Sword", 1}, {"", 0}, {"", 0}},
         100,
         "You gave Bronze Sword!",
         "",
         false},
        {"taking an item the player does not hold",
         [this](DialogStarter& s) {
             // Nothing is taken or announced, and giveItem stays set, so the character can still
             // ask for the Fish on a later visit.
             s.giveItem = true;
             s.itemToGive = Find("Fish");
         },
         {{"Potion", 2}, {"", 0}, {"", 0}},
         free3,
         {{"Potion", 2}, {"", 0}, {"", 0}},
         free3,
         100,
         "",
         "",
         true},
        {"paying gold",
         [](DialogStarter& s) {
             s.receiveGold = true;
             s.goldAmount = 30;
         },
         free3, free3, free3, free3, 130, "You found 30 Gold!", "", false},
        {"taking the Fish and paying for it",
         [this](DialogStarter& s) {
             // Both happen in one conversation, and their messages are joined into one notice: the
             // Fish leaves the bag and the gold goes from 100 to 125.
             s.giveItem = true;
             s.itemToGive = Find("Fish");
             s.receiveGold = true;
             s.goldAmount = 25;
         },
         {{"Fish", 1}, {"", 0}, {"", 0}},
         free3,
         free3,
         free3,
         125,
         "You gave Fish! You found 25 Gold!",
         "",
         false},
    };
    for (const auto& c : cases) {
        // Bags and gold are reset for each case, because the same game state serves the whole
        // table.
        SetBag(c.items, c.equipment);
        game->currentGold = 100;
        DialogStarter& starter = Ready(c.arrange);
        TalkThrough();
        EXPECT_EQ(Items(), c.itemsAfter) << c.what;
        EXPECT_EQ(EquipItems(), c.equipmentAfter) << c.what;
        EXPECT_EQ(game->currentGold, c.gold) << c.what;
        EXPECT_EQ(Notice(), c.notice) << c.what;
        EXPECT_EQ(ShopNotice(), c.shopNotice) << c.what;
        // A flag is cleared once its exchange has gone through, so one that is still set means the
        // item is owed.
        EXPECT_EQ(starter.receiveItem || starter.giveItem, c.pending) << c.what;
        EXPECT_FALSE(starter.receiveGold) << c.what << ": gold is paid once";
        Leave(starter);
        // Lets the notices disappear, so that the next case does not read this one's text.
        Wait(3);
    }
}

TEST_F(DialogStarterTest, AGiftThatFoundTheBagFullIsHandedOverOnceThereIsRoom) {
    // Three different items fill the bag, so the Potion is refused at first.
    SetBag({{"Ether", 1}, {"Antidote", 1}, {"Old Key", 1}}, Slots(3));
    DialogStarter& child = Ready([this](DialogStarter& s) {
        s.receiveItem = true;
        s.itemToReceive = Find("Potion");
    });
    TalkThrough();
    EXPECT_EQ(ShopNotice(), "You found a Potion.\nBut your item bag is full!");
    EXPECT_TRUE(child.receiveItem);
    Leave(child);
    Wait(3);

    // The neighbour has nothing to give. If the refused Potion were remembered by the shared
    // dialog manager instead of the child, it would be announced here.
    DialogStarter& neighbour = Ready([](DialogStarter&) {});
    TalkThrough();
    EXPECT_EQ(Notice(), "") << "another character's dialog announces no item";
    EXPECT_EQ(ShopNotice(), "");
    Leave(neighbour);
    Wait(3);

    // The middle slot is freed, and the Potion must land in that gap instead of at the end.
    SetBag({{"Ether", 1}, {"", 0}, {"Old Key", 1}}, Slots(3));
    Enter(child);
    TalkThrough();
    EXPECT_EQ(Items(), (Slots{{"Ether", 1}, {"Potion", 1}, {"Old Key", 1}}));
    EXPECT_EQ(Notice(), "You found a Potion!");
    EXPECT_FALSE(child.receiveItem);
    Wait(3);
    // The player has not left the area, so the presses open the same dialog again, now with
    // receiveItem cleared.
    TalkThrough();
    EXPECT_EQ(Items(), (Slots{{"Ether", 1}, {"Potion", 1}, {"Old Key", 1}})) << "only once";
}

TEST_F(DialogStarterTest, ACharacterWhoJoinsThePartyLeavesTheMap) {
    DialogStarter& tobin = Ready([](DialogStarter& s) {
        s.addNewPartyMember = true;
        s.partyMemberToAdd = 0;
        s.destroyAfterJoining = true;
    });
    // The character is destroyed during the test. A Ref turns false when its object is gone,
    // whereas the tobin reference must not be used after that.
    Ref<SceneObject> npc = &tobin.Owner();
    Press();
    EXPECT_TRUE(npc) << "still there while talking";
    EXPECT_FALSE(member->Owner().ActiveSelf());
    // This press ends the dialog, which is the point at which the member joins and the character
    // on the map is removed.
    Press();
    Frames(1);
    EXPECT_FALSE(npc) << "gone from the map";
    EXPECT_TRUE(member->Owner().ActiveSelf()) << "the party slot is active";
    EXPECT_TRUE(member->activeInParty);
}

TEST_F(DialogStarterTest, ACharacterTurnsTowardsThePlayerOnAButtonStartAndBackAtTheEnd) {
    DialogStarter& elder = Ready([this](DialogStarter& s) {
        s.headSpriteRenderer = engine->CreateObject("Head")->AddComponent<SpriteRenderer>();
        s.bodySpriteRenderer = engine->CreateObject("Body")->AddComponent<SpriteRenderer>();
        // The look before any turn is index 4, which matches none of the four directions, so
        // turning back cannot be mistaken for a turn.
        s.headSpriteRenderer->sprite = &heads[4];
        s.bodySpriteRenderer->sprite = &bodies[4];
        s.headUp = &heads[0], s.headDown = &heads[1], s.headLeft = &heads[2];
        s.headRight = &heads[3];
        s.bodyUp = &bodies[0], s.bodyDown = &bodies[1], s.bodyLeft = &bodies[2];
        s.bodyRight = &bodies[3];
        s.Owner().AddComponent<SpriteRenderer>();
        s.animator = s.Owner().AddComponent<Animator>();
        s.animator->SetController(&walker);
        s.saveDefaultRotation = true;
    });
    // The character looks the opposite way to the player: a player facing up stands below it, so
    // it turns down, index 1, with lastMove (0, -1).
    const struct {
        const char* what;
        bool PlayerController::*facing;
        int look;  // index into heads and bodies
        Vec2 lastMove;
    } cases[] = {
        {"a player facing up sees its face", &PlayerController::facingUp, 1, {0, -1}},
        {"a player facing down sees its back", &PlayerController::facingDown, 0, {0, 1}},
        {"a player facing left sees its right side", &PlayerController::facingLeft, 3, {1, 0}},
        {"a player facing right sees its left side", &PlayerController::facingRight, 2, {-1, 0}},
    };
    for (const auto& c : cases) {
        // Clears all four flags first, so that only the direction of this case is set.
        player->facingUp = player->facingDown = player->facingLeft = player->facingRight = false;
        player->*c.facing = true;
        Press();
        EXPECT_EQ(elder.headSpriteRenderer->sprite, &heads[c.look]) << c.what;
        EXPECT_EQ(elder.bodySpriteRenderer->sprite, &bodies[c.look]) << c.what;
        EXPECT_EQ(elder.animator->GetFloat("lastMoveX"), c.lastMove.x) << c.what;
        EXPECT_EQ(elder.animator->GetFloat("lastMoveY"), c.lastMove.y) << c.what;
        Press();
        EXPECT_EQ(Shown(), "(closed)");
        EXPECT_EQ(elder.headSpriteRenderer->sprite, &heads[4]) << c.what << ": turned back";
        EXPECT_EQ(elder.bodySpriteRenderer->sprite, &bodies[4]) << c.what;
        // The animator goes back to its starting value of -1, just as the sprites go back to index
        // 4.
        EXPECT_EQ(elder.animator->GetFloat("lastMoveY"), -1) << c.what;
    }

    // The last case left the player facing right, so the first press turns the character left,
    // index 2. The second press brings up the choice, and ending through it keeps that look.
    elder.dialogChoices = {DialogChoices{"Bye", {}}};
    Press();
    Press();
    ChoiceButtons()[0]->GetComponent<Button>()->Click();
    EXPECT_EQ(elder.headSpriteRenderer->sprite, &heads[2]) << "a choice does not turn it back";

    elder.dialogChoices.clear();
    // Put back by hand, because the choice left the head turned; otherwise the next check could
    // not tell a new turn from the old one.
    elder.headSpriteRenderer->sprite = &heads[4];
    Leave(elder);
    elder.activateOnEnter = true;
    Enter(elder);
    Frames(1);
    EXPECT_EQ(Shown(), "Here you go.");
    EXPECT_EQ(elder.headSpriteRenderer->sprite, &heads[4])
        << "starting by itself, it keeps its look";
}

TEST_F(DialogStarterTest, AnArrivalStartsTheDialogAgainOnEachVisitUnlessItIsMeantForTheButton) {
    // With both flags set, the arrival starts the dialog once; after that the box stays closed on
    // arrival and the character waits for a press.
    const struct {
        const char* what;
        bool buttonToo;
        std::vector<std::string> visits;  // what shows right after each arrival
    } cases[] = {
        {"arrival only: every visit", false, {"Here you go.", "Here you go."}},
        {"arrival and button: the first visit, then by the button",
         true,
         {"Here you go.", "(closed)"}},
    };
    for (const auto& c : cases) {
        DialogStarter& starter = Talker(c.what, {"Here you go."});
        starter.activateOnEnter = true;
        starter.activateOnButtonPress = c.buttonToo;
        Frames(1);
        for (size_t visit = 0; visit < c.visits.size(); ++visit) {
            Enter(starter);
            Frames(1);
            EXPECT_EQ(Shown(), c.visits[visit]) << c.what << ", visit " << visit + 1;
            // The line is already showing, so one press ends the dialog. Pressing while the box is
            // closed would open it in the case that also listens to the button.
            if (BoxOpen()) Press();
            EXPECT_EQ(Shown(), "(closed)");
            Leave(starter);
            Frames(1);
        }
        Leave(starter);
        // Removes the character, so that it cannot take part in the next case.
        Objects::Destroy(&starter.Owner());
    }
}

TEST_F(DialogStarterTest, AKeeperWithoutLinesOpensItsShopAtOnceAndLeavesItsMarksForTheNextEnd) {
    // Talker gave the character one line, so it is cleared to get a keeper with nothing to say.
    // "stale" stands in the list of names to show that it is replaced by what shopItems yields.
    Ready([](DialogStarter& s) {
        s.dialog->lines.clear();
        s.isShop = true;
        s.ItemsForSale[0] = "stale";
        s.shopItems = {nullptr};
        s.questToMark = "Relight the Lantern";
        s.markComplete = true;
        s.eventToMark = "Met the Keeper";
        s.markEventComplete = true;
    });
    Press();
    EXPECT_FALSE(BoxOpen());
    EXPECT_TRUE(shop->shopMenu->ActiveSelf());
    // The shop's list has 40 entries whatever the number of goods, and the null item in first
    // place gives an empty name instead of "stale".
    EXPECT_EQ(shop->itemsForSale.size(), 40u);
    EXPECT_EQ(shop->itemsForSale[0], "") << "the goods come from shopItems";
    // No box was opened, so no dialog ended to carry out the marks. The quest and the event stay
    // noted in the manager until the next dialog ends.
    EXPECT_TRUE(dialogs->shouldMarkQuest);
    EXPECT_EQ(dialogs->questToMark, "Relight the Lantern");
    EXPECT_TRUE(dialogs->markQuestComplete);
    EXPECT_TRUE(dialogs->shouldMarkEvent);
    EXPECT_EQ(dialogs->eventToMark, "Met the Keeper");
    EXPECT_TRUE(dialogs->markEventComplete1);
}

}  // namespace rpg::test
