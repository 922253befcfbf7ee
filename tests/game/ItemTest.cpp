/*
 * Puts items to use in the menu and in battle and checks what changes on the target, how many
 * units leave the bag and which sounds play. The fixture builds a small catalogue, seven sound
 * sources and a party of one, which the cases of a test then share. For this reason a case first
 * resets the bag, the sounds and the target, then makes one use and compares the outcome with its
 * row. Battle uses reach their target through a fake host, whose list of calls shows the order of
 * effect, change and payment.
 */
#include <gtest/gtest.h>

#include <set>

#include "Scripts/battle/BattleItemHost.h"
#include "Scripts/state/TableEntry.h"
#include "Scripts/world/AudioManager.h"
#include "tests/game/GameFixture.h"

namespace rpg::test {

namespace {

using Sounds = std::set<int>;

// What an item use can change on its target.
struct Target {
    // The defaults describe a healthy target at full HP and SP, so a row names just the fields
    // that differ and `{}` stands for nothing wrong and nothing to restore.
    int hp = 100, maxHP = 100, sp = 30, maxSP = 30;
    bool poisoned = false, silenced = false;
    int strength = 0, level = 1;
    // Compares each field, so a use that also alters something its row doesn't mention fails too.
    bool operator==(const Target&) const = default;
};

// GoogleTest prints both sides of a failed comparison through this operator; without it the
// message would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Target& t) {
    return out << "HP " << t.hp << "/" << t.maxHP << ", SP " << t.sp << "/" << t.maxSP
               << (t.poisoned ? ", poisoned" : "") << (t.silenced ? ", silenced" : "")
               << ", strength " << t.strength << ", level " << t.level;
}

// One use: the item, its target before and after, the units it used and the sounds it played.
struct UseCase {
    const char* what;
    std::string item;
    Target before, after;
    // Counted from the five units that Hold puts into the bag.
    int unitsUsed;
    // Indices into the audio manager's sfx list. A set holds an index once, so a sound asked for
    // twice in one use looks the same as one asked for once.
    Sounds sounds;
};

// The sources are handed the address of this clip, so it lives at namespace scope and outlasts the
// engine of any test.
const SoundClip beep{"beep", "", 1.0f, false};

// The battle's side of an item use, noting each call with the target's HP at that moment.
class FakeBattle : public BattleItemHost {
  public:
    std::vector<Ref<BattleCharacter>> activeBattlers;
    std::vector<std::string> calls;

    // Looks in the list the test fills, so the item works on the very battler whose fields are
    // checked afterwards.
    BattleCharacter* ItemTarget(int index) override { return EntryOrNone(activeBattlers, index); }
    void ItemTakesEffect() override { Note("effect"); }
    void ItemUsedUp() override { Note("used up"); }
    static void Describe(ClassBuilder<FakeBattle>&) {}

  private:
    // Reads the first battler without a check, so activeBattlers must be filled before an item is
    // used. The HP in the text tells on which side of the change a call came: a potion on 30 HP
    // gives "effect at 30", then "used up at 80".
    void Note(const std::string& what) {
        calls.push_back(what + " at " + std::to_string(activeBattlers[0]->currentHp));
    }
};

}  // namespace

class ItemTest : public GameFixture {
  protected:
    // The base set-up runs first because the lines below already need its engine, menu and
    // catalogue.
    void SetUp() override {
        GameFixture::SetUp();
        SceneObject* audio = engine->CreateObject("Audio");
        audioManager = audio->AddComponent<AudioManager>();
        // The tests expect indices 2 and 3. The other sources are there so that a wrong sound
        // shows up as a different index in Played.
        for (int i = 0; i < 7; ++i) {
            auto* source = engine->CreateObject("Sound " + std::to_string(i), audio)
                               ->AddComponent<AudioSource>();
            source->SetClip(&beep);
            audioManager->sfx.push_back(source);
        }
        Effect("Potion", &Item::affectHP, 50);
        Effect("Phoenix Feather", &Item::affectHP, 50).revive = true;
        Effect("Ether", &Item::affectMP, 20);
        // Both effects share the one amount of 50. A target at 10 HP and 0 SP therefore ends at 60
        // HP, while its SP stops at the maximum of 30.
        Effect("Elixir", &Item::affectHP, 50).affectMP = true;
        Effect("Antidote", &Item::healStatusEffects, 0);
        Effect("Power Seed", &Item::raiseOffense, 1);
        Effect("Tome", &Item::raiseExp, 100);
        // The amount is 0 because the tonic's strength lies in the two fields below; the battle
        // test expects exactly 3 and 2 in the battler's modifiers.
        Item& tonic = Effect("War Tonic", &Item::battleStatusModifier, 0);
        tonic.offenseStrength = 3;
        tonic.defenseStrength = 2;
        // Gets no strengths here, for the case where a tonic adds nothing to either modifier and
        // still costs a unit.
        Define("Weak Tonic", BattleStatus);
        // These three pieces must already be in the fixture's catalogue, since the result of Find
        // is used unchecked. Their strengths are the power values the equipment test expects.
        Find("Bronze Sword")->offenseStrength = 5;
        Find("Iron Sword")->offenseStrength = 10;
        Find("Leather Armor")->defenseStrength = 3;
        member = engine->CreateObject("Mira")->AddComponent<CharacterStatus>();
        // With 100 experience needed for the first step, one Tome takes a member from 0 straight
        // to level 2, well below the maximum level.
        member->maxLevel = 5;
        member->firstNextLevelEXP = 100;
        menu->playerStats = {member};
        // Comes last, once the catalogue, the sounds and the party are in place.
        Begin();
    }

    // A consumable of that name whose one effect changes by `amount`.
    Item& Effect(const std::string& name, bool Item::*effect, int amount) {
        // An item the catalogue already has is extended in place and keeps its other settings; a
        // second one of the same name would leave it open which of them Find returns.
        Item* known = Find(name);
        Item& defined = known ? *known : Define(name, Consumable);
        // The member pointer picks the flag to set. The item is returned by reference so that
        // SetUp can add to it, as it does with `revive` for the Phoenix Feather.
        defined.*effect = true;
        defined.amountToChange = amount;
        return defined;
    }

    // Tells what is playing now, not what was started by the last use, so a case has to call
    // Silence before it.
    Sounds Played() const {
        Sounds playing;
        for (size_t i = 0; i < audioManager->sfx.size(); ++i)
            if (audioManager->sfx[i]->IsPlaying()) playing.insert(int(i));
        return playing;
    }
    void Silence() {
        for (auto& source : audioManager->sfx)
            source->Stop();
    }

    // Holds five units of the item and makes it the menu's chosen one.
    Item& Hold(const std::string& name) {
        Item& item = *Find(name);
        // The first list fills the bag of consumables and the second the equipment bag, which is
        // left empty. The item has to be in slot 0, where UnitsUsed looks for it.
        SetBag({{name, 5}, {"", 0}, {"", 0}}, Slots(3));
        menu->activeItem = &item;
        // Stops what the previous case left playing, which Played would otherwise count for this
        // one.
        Silence();
        return item;
    }
    // Writes the whole target, including the maxima, because the cases share one member and the
    // Tome raises its level, HP and SP limits. Experience goes back to 0 so that a level-up
    // depends on the current case alone.
    void Prepare(const Target& t) {
        member->level = t.level;
        member->currentEXP = 0;
        member->currentHP = t.hp;
        member->maxHP = t.maxHP;
        member->currentSP = t.sp;
        member->maxSP = t.maxSP;
        member->poisoned = t.poisoned;
        member->silenced = t.silenced;
        member->strength = t.strength;
    }
    int UnitsUsed(const std::string& name) const {
        // A slot that no longer holds the name counts as 0 left, which makes all five units used.
        // After an Elixir the slot still holds 3, so the result is 2.
        return 5 - (game->itemsHeld[0] == name ? game->numberOfItems[0] : 0);
    }

    AudioManager* audioManager = nullptr;
    CharacterStatus* member = nullptr;
};

// Sound 2 goes with a use that helped and sound 3 with a refusal, which costs no unit. An Antidote
// on a healthy member is neither: it costs nothing and stays silent.
TEST_F(ItemTest, MenuUsesHelpOrAreRefusedWithTheirSound) {
    // Restored values stop at the maximum: an Ether on 25 SP would give 45 and ends at 30. HP
    // already above the maximum is refused and not cut down, so 150 stays 150. The level gained
    // from the Tome also refills the member, from 10 HP to the new maximum of 104.
    const UseCase cases[] = {
        {"healing a hurt member", "Potion", {.hp = 90}, {.hp = 100}, 1, {2}},
        {"healing a member at full HP", "Potion", {}, {}, 0, {3}},
        {"healing a fallen member", "Potion", {.hp = 0}, {.hp = 0}, 0, {3}},
        {"healing a member above the maximum", "Potion", {.hp = 150}, {.hp = 150}, 0, {3}},
        {"healing never cures",
         "Potion",
         {.hp = 20, .poisoned = true},
         {.hp = 70, .poisoned = true},
         1,
         {2}},
        {"reviving a fallen member", "Phoenix Feather", {.hp = 0}, {.hp = 50}, 1, {2}},
        {"reviving is capped at the maximum",
         "Phoenix Feather",
         {.hp = 0, .maxHP = 30},
         {.hp = 30, .maxHP = 30},
         1,
         {2}},
        {"reviving a living member", "Phoenix Feather", {.hp = 40}, {.hp = 40}, 0, {3}},
        {"restoring SP", "Ether", {.sp = 5}, {.sp = 25}, 1, {2}},
        {"restoring SP is capped", "Ether", {.sp = 25}, {.sp = 30}, 1, {2}},
        {"restoring SP at full SP", "Ether", {}, {}, 0, {3}},
        {"restoring SP of a fallen member",
         "Ether",
         {.hp = 0, .sp = 5},
         {.hp = 0, .sp = 5},
         0,
         {3}},
        {"restoring both uses two units",
         "Elixir",
         {.hp = 10, .sp = 0},
         {.hp = 60, .sp = 30},
         2,
         {2}},
        {"curing both ailments", "Antidote", {.poisoned = true, .silenced = true}, {}, 1, {2}},
        {"curing a healthy member does nothing", "Antidote", {}, {}, 0, {}},
        {"a seed raises strength for good", "Power Seed", {}, {.strength = 1}, 1, {2}},
        {"experience can raise the level",
         "Tome",
         {.hp = 10},
         {.hp = 104, .maxHP = 104, .sp = 36, .maxSP = 36, .strength = 1, .level = 2},
         1,
         {2}},
    };
    for (const UseCase& c : cases) {
        Item& item = Hold(c.item);
        Prepare(c.before);
        item.Use(0);
        // Filled by position, so the values must follow the order in which Target declares its
        // fields.
        Target after{member->currentHP, member->maxHP,    member->currentSP, member->maxSP,
                     member->poisoned,  member->silenced, member->strength,  member->level};
        EXPECT_EQ(after, c.after) << c.what;
        EXPECT_EQ(UnitsUsed(c.item), c.unitsUsed) << c.what;
        EXPECT_EQ(Played(), c.sounds) << c.what;
    }
}

// One unit of the new piece leaves the bag and the old piece goes onto its own stack or into a
// free slot. If there is neither, or the old piece is unknown, then bag, worn piece and power stay
// as they were and the refusal sound plays.
TEST_F(ItemTest, EquippingPutsTheOldPieceBackWithoutEverLosingIt) {
    // Emptied slots are closed up. With one Iron Sword, one Leather Armor and one Throwing Axe,
    // the sword's slot becomes free, the other two move forward and the Bronze Sword lands in the
    // last slot. With two Iron Swords no slot becomes free, so that swap is refused.
    const struct {
        const char* what;
        std::string piece, wearing;
        Slots before, after;
        std::string wornAfter;
        int power;
        Sounds sounds;
    } cases[] = {
        {"a weapon over another one",
         "Iron Sword",
         "Bronze Sword",
         {{"Iron Sword", 1}, {"", 0}, {"", 0}},
         {{"Bronze Sword", 1}, {"", 0}, {"", 0}},
         "Iron Sword",
         10,
         {2}},
        {"one of a stack over another weapon",
         "Iron Sword",
         "Bronze Sword",
         {{"Iron Sword", 2}, {"", 0}, {"", 0}},
         {{"Iron Sword", 1}, {"Bronze Sword", 1}, {"", 0}},
         "Iron Sword",
         10,
         {2}},
        {"a full bag takes the old piece onto its stack",
         "Iron Sword",
         "Bronze Sword",
         {{"Iron Sword", 1}, {"Bronze Sword", 1}, {"Leather Armor", 1}},
         {{"Bronze Sword", 2}, {"Leather Armor", 1}, {"", 0}},
         "Iron Sword",
         10,
         {2}},
        {"a full bag without its stack keeps the old piece on",
         "Iron Sword",
         "Bronze Sword",
         {{"Iron Sword", 2}, {"Leather Armor", 1}, {"Throwing Axe", 1}},
         {{"Iron Sword", 2}, {"Leather Armor", 1}, {"Throwing Axe", 1}},
         "Bronze Sword",
         5,
         {3}},
        {"a full bag takes the old piece into the slot of the new one's last unit",
         "Iron Sword",
         "Bronze Sword",
         {{"Iron Sword", 1}, {"Leather Armor", 1}, {"Throwing Axe", 1}},
         {{"Leather Armor", 1}, {"Throwing Axe", 1}, {"Bronze Sword", 1}},
         "Iron Sword",
         10,
         {2}},
        {"an old piece the catalogue no longer knows stays on",
         "Iron Sword",
         "Rusty Blade",
         {{"Iron Sword", 1}, {"", 0}, {"", 0}},
         {{"Iron Sword", 1}, {"", 0}, {"", 0}},
         "Rusty Blade",
         7,
         {3}},
        {"a weapon on empty hands",
         "Bronze Sword",
         "",
         {{"Bronze Sword", 1}, {"", 0}, {"", 0}},
         Slots(3),
         "Bronze Sword",
         5,
         {2}},
    };
    for (const auto& c : cases) {
        // Here the equipment bag, the second list, is under test, so the consumables are the ones
        // left empty.
        SetBag(Slots(3), c.before);
        menu->activeItem = Find(c.piece);
        Silence();
        member->equippedOffenseItem = c.wearing;
        // Null both for empty hands and for a piece missing from the catalogue; the next line
        // tells the two apart by the name.
        const Item* worn = Find(c.wearing);
        // The unknown piece gets a power of 7, which differs from the 5 and 10 of the swords, so
        // the check shows that its power was really kept.
        member->offenseStrength = worn ? worn->offenseStrength : c.wearing.empty() ? 0 : 7;
        log.Clear();
        Find(c.piece)->Use(0);
        EXPECT_EQ(EquipItems(), c.after) << c.what;
        EXPECT_EQ(member->equippedOffenseItem, c.wornAfter) << c.what;
        EXPECT_EQ(member->offenseStrength, c.power) << c.what;
        EXPECT_EQ(Played(), c.sounds) << c.what;
    }
    // Builds on the last case, which left the Bronze Sword in hand; the final check needs a weapon
    // to be worn.
    SetBag(Slots(3), {{"Leather Armor", 1}, {"", 0}, {"", 0}});
    menu->activeItem = Find("Leather Armor");
    Find("Leather Armor")->Use(0);
    EXPECT_EQ(member->equippedDefenseItem, "Leather Armor");
    EXPECT_EQ(member->defenseStrength, 3);
    EXPECT_EQ(member->equippedOffenseItem, "Bronze Sword") << "armour leaves the weapon alone";
}

// A unit's effect is announced before the target changes and its payment after, and a refused use
// makes no call to the host at all.
TEST_F(ItemTest, BattleUsesTakeEffectBeforeTheChangeAndEndOnOneSound) {
    auto* battle = engine->CreateObject("Battle")->AddComponent<FakeBattle>();
    auto* battler = engine->CreateObject("Mira Battler")->AddComponent<BattleCharacter>();
    // Must be filled before the first use, since the fake reads the first entry's HP on each call.
    battle->activeBattlers = {battler};
    // The item finds the battle through this static pointer, and the game's flag below must be set
    // as well for a use to do anything.
    BattleItemHost::current = battle;
    game->battleActive = true;
    // The Elixir runs through the sequence twice, once for HP and once for SP. The first unit goes
    // from 10 to 60 HP; the second restores SP, so both of its calls note 60.
    const struct {
        const char* what;
        std::string item;
        Target before, after;
        int unitsUsed;
        Sounds sounds;
        std::vector<std::string> calls;
        // Zero unless a row says otherwise, so only the War Tonic has to name them.
        int strengthUp = 0, defenceUp = 0;
    } cases[] = {
        {"healing a hurt battler",
         "Potion",
         {.hp = 30},
         {.hp = 80},
         1,
         {2},
         {"effect at 30", "used up at 80"}},
        {"healing a battler at full HP", "Potion", {}, {}, 0, {3}, {}},
        {"reviving a fallen battler",
         "Phoenix Feather",
         {.hp = 0},
         {.hp = 50},
         1,
         {2},
         {"effect at 0", "used up at 50"}},
        {"restoring SP of a fallen battler", "Ether", {.hp = 0}, {.hp = 0}, 0, {3}, {}},
        {"restoring both uses two units",
         "Elixir",
         {.hp = 10, .sp = 0},
         {.hp = 60, .sp = 30},
         2,
         {2},
         {"effect at 10", "used up at 60", "effect at 60", "used up at 60"}},
        {"a tonic raises both modifiers",
         "War Tonic",
         {},
         {},
         1,
         {2},
         {"effect at 100", "used up at 100"},
         3,
         2},
        {"a tonic of no strength still uses a unit",
         "Weak Tonic",
         {},
         {},
         1,
         {2},
         {"effect at 100", "used up at 100"}},
        {"curing a poisoned battler",
         "Antidote",
         {.poisoned = true},
         {},
         1,
         {2},
         {"effect at 100", "used up at 100"}},
        {"curing a healthy battler does nothing", "Antidote", {}, {}, 0, {}, {}},
        {"an item without a battle effect is refused", "Old Key", {}, {}, 0, {3}, {}},
    };
    for (const auto& c : cases) {
        Item& item = Hold(c.item);
        // The fake collects calls across uses, so the list is emptied before each case.
        battle->calls.clear();
        battler->currentHp = c.before.hp;
        battler->maxHP = c.before.maxHP;
        battler->currentSP = c.before.sp;
        battler->maxSP = c.before.maxSP;
        battler->poisoned = c.before.poisoned;
        // Cleared for each case, or the 3 and 2 of the War Tonic would still be there when the
        // Weak Tonic is expected to leave 0.
        battler->strengtModifier = battler->defenseModifier = 0;
        item.UseBattleItem(0);
        // Silence, strength and level are not read from the battler. The last three values repeat
        // Target's defaults, so the rows of this test must leave those fields alone.
        Target after{battler->currentHp,
                     battler->maxHP,
                     battler->currentSP,
                     battler->maxSP,
                     battler->poisoned,
                     false,
                     0,
                     1};
        EXPECT_EQ(after, c.after) << c.what;
        EXPECT_EQ(UnitsUsed(c.item), c.unitsUsed) << c.what;
        EXPECT_EQ(Played(), c.sounds) << c.what;
        // Compares the calls in order, so an effect announced after the change fails even when the
        // final HP is right.
        EXPECT_EQ(battle->calls, c.calls) << c.what;
        EXPECT_EQ(battler->strengtModifier, c.strengthUp) << c.what;
        EXPECT_EQ(battler->defenseModifier, c.defenceUp) << c.what;
    }
    // The fake battle is still the current host and the battler is hurt, so the cleared flag is
    // the one thing that can stop this use.
    Item& potion = Hold("Potion");
    battler->currentHp = 30;
    game->battleActive = false;
    potion.UseBattleItem(0);
    EXPECT_EQ(battler->currentHp, 30) << "outside a battle nothing happens";
    EXPECT_EQ(UnitsUsed("Potion"), 0);
}

}  // namespace rpg::test
