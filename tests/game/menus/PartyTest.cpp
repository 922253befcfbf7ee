/*
 * Checks the ways the party changes: exchanges picked in the menu, joins and leaves made by a
 * PartyModifier, and joins handed over by a dialog. Two marks decide where a member stands:
 * activeInParty says that it belongs to the party, and its object's own active flag tells fighting
 * from waiting in reserve. The game's roster and the battle's templates run in parallel and must
 * be reordered together. SetParty therefore restores both from copies taken in SetUp, and the
 * other helpers read them back as names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Scripts/battle/BattleManager.h"
#include "Scripts/menus/PartyManager.h"
#include "Scripts/menus/PartyModifier.h"
#include "Scripts/story/DialogHandOver.h"
#include "Scripts/story/DialogManager.h"
#include "tests/game/menus/GameMenuFixture.h"

namespace rpg::test {

using Names = std::vector<std::string>;

// Brinecliff's party as the meadow leaves it: Mira, Tobin and Sela active, Garrick in reserve.
class PartyTest : public GameMenuFixture {
  protected:
    void SetUp() override {
        GameMenuFixture::SetUp();
        battle = BattleManager::instance;
        ASSERT_TRUE(battle) << Logged();
        // These copies keep the first order of both lists. They hold references to the same
        // objects, so they can undo a reordering but not a changed flag, which SetParty writes
        // anew.
        roster = game->characterStatus;
        templates = battle->characterPrefabs;
        SetParty({"Mira", "Tobin", "Sela"}, {"Garrick"});
    }

    // Who is active and who waits, in the roster's first order; the others are outside.
    void SetParty(const Names& active, const Names& reserve) {
        game->characterStatus = roster;
        battle->characterPrefabs = templates;
        for (CharacterStatus* member : game->characterStatus) {
            // An active member gets both marks, one in reserve only activeInParty, an outsider
            // neither. With Garrick in reserve, isActive is false, so his object is switched off
            // while activeInParty stays true. A name given in both lists counts as active.
            bool isActive = Has(active, member->characterName);
            member->Owner().SetActive(isActive);
            member->activeInParty = isActive || Has(reserve, member->characterName);
        }
    }
    static bool Has(const Names& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // Searches the saved roster, so the answer does not depend on swaps made since. An unknown
    // name gives null, which the callers do not check, so they must pass a name from the roster.
    CharacterStatus* Member(const std::string& name) const {
        for (CharacterStatus* member : roster)
            if (member->characterName == name) return member;
        return nullptr;
    }
    // The roster in order; active members, then those in reserve, in roster order.
    Names Roster() const {
        Names names;
        for (const CharacterStatus* member : game->characterStatus)
            names.push_back(member->characterName);
        return names;
    }
    Names Active() const { return Where(true); }
    Names Reserve() const { return Where(false); }
    // A member needs activeInParty to be listed at all; an object left enabled without that mark
    // appears in neither list. ActiveSelf reads the object's own flag, whatever its parents are
    // set to.
    Names Where(bool active) const {
        Names names;
        for (const CharacterStatus* member : game->characterStatus)
            if (member->activeInParty && member->Owner().ActiveSelf() == active)
                names.push_back(member->characterName);
        return names;
    }
    Names Templates() const {
        Names names;
        for (const BattleCharacter* battler : battle->characterPrefabs)
            names.push_back(battler->characterName);
        return names;
    }
    // A tap on the party window's slot: 1 to 3 active, 4 and up reserve.
    void Pick(int slot) {
        // Slots count from 1 across both rows: slot 2 is index 1 of the active row, and slot 4 is
        // index 0 of the reserve row.
        Button* button = slot <= 3 ? menu->menuCharacterSlotsB.at(size_t(slot - 1))
                                   : menu->menuCharacterSlotsBSecondary.at(size_t(slot - 4));
        button->Click();
        Frames(2);
    }
    Color Tint(const Ref<Image>& portrait) const { return portrait->color; }

    BattleManager* battle = nullptr;
    std::vector<Ref<CharacterStatus>> roster;
    std::vector<Ref<BattleCharacter>> templates;
};

TEST_F(PartyTest, TwoPicksExchangeTheMembersInTheRosterAndInTheBattleTemplates) {
    // In the first case slots 2 and 4 are Tobin and Garrick. They trade places in the roster,
    // giving Mira, Garrick, Sela, Tobin, and their standing changes with the place: Garrick is now
    // active and Tobin waits. Between two active members only the order changes.
    const struct {
        const char* what;
        int first, second;
        Names roster, active, reserve;
    } cases[] = {
        {"an active member and one in reserve trade places", 2, 4,
         {"Mira", "Garrick", "Sela", "Tobin"}, {"Mira", "Garrick", "Sela"}, {"Tobin"}},
        {"picked the other way round", 4, 2, {"Mira", "Garrick", "Sela", "Tobin"},
         {"Mira", "Garrick", "Sela"}, {"Tobin"}},
        {"two active members only reorder", 1, 3, {"Sela", "Tobin", "Mira", "Garrick"},
         {"Sela", "Tobin", "Mira"}, {"Garrick"}},
        {"the same slot twice changes nothing", 2, 2, {"Mira", "Tobin", "Sela", "Garrick"},
         {"Mira", "Tobin", "Sela"}, {"Garrick"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same party, since the case before it left both lists
        // reordered.
        SetParty({"Mira", "Tobin", "Sela"}, {"Garrick"});
        OpenMenu();
        Pick(c.first);
        Pick(c.second);
        EXPECT_EQ(Roster(), c.roster);
        EXPECT_EQ(Active(), c.active);
        EXPECT_EQ(Reserve(), c.reserve) << "the swap keeps every mark";
        EXPECT_EQ(Templates(), c.roster) << "the templates follow the roster";
        // Sending a member into reserve switches off that member's own object. The battle template
        // must not be switched off with it, so all templates are checked, including the one of the
        // member who now waits.
        for (const BattleCharacter* battler : battle->characterPrefabs)
            EXPECT_TRUE(battler->Owner().ActiveSelf()) << "a template keeps its own flag";
        EXPECT_TRUE(IsShown(menu->menu)) << "the menu opened again";
        // Index 1 is the second active slot, so in the first case the reopened menu must already
        // read Garrick there.
        EXPECT_EQ(menu->nameText.at(1)->text, c.active.at(1));
        // Every case leaves exactly one member in reserve, so index 0 exists in both lists and
        // must show that member's portrait.
        EXPECT_EQ(menu->charImageSecondary.at(0)->sprite,
                  Member(c.reserve.at(0))->characterIamge);
        // Closes the menu so that the next case can open it afresh on its own party.
        menu->CloseMenu();
    }
}

TEST_F(PartyTest, TheFirstPickIsTintedGreenUntilItsPartnerIsPicked) {
    OpenMenu();
    PartyManager* party = menu->Owner().GetComponent<PartyManager>();
    Pick(4);
    EXPECT_TRUE(party->selected);
    // The index is the slot number as Pick counts it, so 4 means the first in reserve; 0 is left
    // for no pick.
    EXPECT_EQ(party->selectedIndex, 4);
    // The parentheses around the colour keep the macro from splitting its arguments at the commas
    // inside the braces.
    EXPECT_EQ(Tint(menu->charImageSecondary.at(0)), (Color{0, 1, 0, 1}));
    EXPECT_EQ(Tint(menu->charImage.at(0)), (Color{1, 1, 1, 1}));
    Back();
    OpenMenu();
    EXPECT_TRUE(party->selected) << "closing the menu keeps the pick";
    // This is the second half of an exchange begun before the menu was closed: slot 1 meets the
    // remembered slot 4, so Garrick takes Mira's place at the front.
    Pick(1);
    EXPECT_FALSE(party->selected);
    EXPECT_EQ(party->selectedIndex, 0);
    EXPECT_EQ(Tint(menu->charImageSecondary.at(0)), (Color{1, 1, 1, 1}));
    EXPECT_EQ(Active(), (Names{"Garrick", "Tobin", "Sela"}));
}

TEST_F(PartyTest, AMemberSwappedInFightsTheNextBattle) {
    OpenMenu();
    Pick(4);
    Pick(2);
    menu->CloseMenu();
    Frames(2);
    battle->BattleStart({"Slime"}, false);
    Frames(5);
    Names fighting;
    // The battle's list holds the Slime as well, so the character mark filters out the enemy
    // before the names are collected.
    for (const BattleCharacter* battler : battle->activeBattlers)
        if (battler->character) {
            fighting.push_back(battler->characterName);
            // Garrick began in reserve, so his battler has to be enabled together with all its
            // parents, not merely listed.
            EXPECT_TRUE(battler->Owner().ActiveInHierarchy()) << battler->characterName;
        }
    EXPECT_EQ(fighting, (Names{"Mira", "Garrick", "Sela"}));
}

TEST_F(PartyTest, JoinsAndLeavesCountTheActiveMembersAndPromoteFromTheReserve) {
    auto* modifier = engine->CreateObject("Event")->AddComponent<PartyModifier>();
    // Three active members make a full party. A leave promotes someone only when it breaks up a
    // full party: from three, Garrick moves up, but from two he goes on waiting even though places
    // are free. He is listed last after his promotion because the names come in roster order and
    // he is fourth there.
    const struct {
        const char* what;
        Names active, reserve;
        std::string who;
        bool join;
        Names activeAfter, reserveAfter;
        std::string logged;
    } cases[] = {
        {"with two active the member joins them", {"Mira", "Tobin"}, {}, "Sela", true,
         {"Mira", "Tobin", "Sela"}, {}, ""},
        {"with three active the member waits in reserve", {"Mira", "Tobin", "Sela"}, {},
         "Garrick", true, {"Mira", "Tobin", "Sela"}, {"Garrick"},
         "[PartyModifier] Party is full. Garrick marked activeInParty but not enabled."},
        {"a member already active keeps its place", {"Mira", "Tobin", "Sela"}, {}, "Tobin",
         true, {"Mira", "Tobin", "Sela"}, {}, ""},
        {"a member leaving a full party is replaced from the reserve", {"Mira", "Tobin", "Sela"},
         {"Garrick"}, "Tobin", false, {"Mira", "Sela", "Garrick"}, {},
         "[PartyModifier] Promoted queued member Garrick into active party."},
        {"a member leaving a party of two is not replaced", {"Mira", "Tobin"}, {"Garrick"},
         "Tobin", false, {"Mira"}, {"Garrick"}, ""},
        {"a member who only waited leaves without a promotion", {"Mira", "Tobin", "Sela"},
         {"Garrick"}, "Garrick", false, {"Mira", "Tobin", "Sela"}, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetParty(c.active, c.reserve);
        // Without this, a message logged in an earlier case could satisfy the check of a later
        // one.
        log.Clear();
        // The modifier names a member by battle character, not by status, so the test goes from
        // the name to the status and on to its battler.
        modifier->battleCharacter = Member(c.who)->battleCharacter;
        modifier->joinParty = c.join;
        // Exactly one of the two flags is set, since the modifier refuses an order with both or
        // neither.
        modifier->leaveParty = !c.join;
        modifier->ExecutePartyModification();
        EXPECT_EQ(Active(), c.activeAfter);
        EXPECT_EQ(Reserve(), c.reserveAfter);
        // A join sets this mark even when the party is full; only the object's active flag then
        // shows that the member waits.
        EXPECT_EQ(Member(c.who)->activeInParty, c.join);
        // An empty text means that the log is not checked, not that it has to be empty.
        if (!c.logged.empty()) {
            EXPECT_TRUE(log.Contains(Log::Level::Info, c.logged)) << Logged();
        }
    }
}

TEST_F(PartyTest, AModifierWithoutAClearOrderSaysWhyAndChangesNothing) {
    auto* modifier = engine->CreateObject("Event")->AddComponent<PartyModifier>();
    // Each case spoils one thing only: the first still asks for a join, so the missing member must
    // be the reason it gives. The last names an enemy's template, a real battler that no roster
    // entry belongs to.
    const struct {
        const char* what;
        Ref<BattleCharacter> who;
        bool join, leave;
        Log::Level level;
        std::string logged;
    } cases[] = {
        {"no member named", nullptr, true, false, Log::Level::Warning,
         "[PartyModifier] No BattleCharacter assigned."},
        {"both actions", Member("Garrick")->battleCharacter, true, true, Log::Level::Warning,
         "[PartyModifier] Both joinParty and leaveParty are true. No change applied."},
        {"no action", Member("Garrick")->battleCharacter, false, false, Log::Level::Info,
         "[PartyModifier] No action selected."},
        {"no such member", battle->enemyPrefabs.at(0), true, false, Log::Level::Warning,
         "[PartyModifier] No CharacterStatus found for Slime."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        modifier->battleCharacter = c.who;
        modifier->joinParty = c.join;
        modifier->leaveParty = c.leave;
        modifier->ExecutePartyModification();
        EXPECT_TRUE(log.Contains(c.level, c.logged)) << Logged();
        // The party is not reset between cases, so a change slipped in by one of them would show
        // in those after it as well.
        EXPECT_EQ(Active(), (Names{"Mira", "Tobin", "Sela"}));
        EXPECT_EQ(Reserve(), (Names{"Garrick"}));
    }
}

// The dialog box's join follows the same rule: a member who joins a full party waits in reserve.
TEST_F(PartyTest, AMemberWhoJoinsByADialogWaitsInReserveWhenThePartyIsFull) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "three active" : "two active");
        SetParty(full ? Names{"Mira", "Tobin", "Sela"} : Names{"Mira", "Tobin"}, {});
        log.Clear();
        DialogHandOver joiner;
        joiner.addNewPartyMember = true;
        // The number is an index into the roster: 2 is Sela, who finds a free place beside two
        // active members, and 3 is Garrick, who meets three.
        joiner.partyMemberToAdd = full ? 3 : 2;
        DialogManager::instance->TakeOver(joiner);
        std::string who = full ? "Garrick" : "Sela";
        EXPECT_TRUE(Member(who)->activeInParty);
        EXPECT_EQ(Member(who)->Owner().ActiveSelf(), !full);
        // Compared with full instead of merely expected, so the message must also be absent when
        // there was room.
        EXPECT_EQ(log.Contains(Log::Level::Info,
                               "[DialogManager] Party is full. Garrick waits in reserve."),
                  full);
    }
}

}  // namespace rpg::test
