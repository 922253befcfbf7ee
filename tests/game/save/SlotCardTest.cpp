/*
 * Checks the short summary kept with each save and the button that displays it. Save writes a
 * slot, SlotCard::Read turns it into area, play time, party and gold, and a SaveSlotCard built by
 * Button shows the same data on screen. The PlayClock added in SetUp supplies the seconds that are
 * saved and takes them back when a slot is loaded. The last test needs no world, as it calls the
 * two text helpers directly.
 */
#include <gtest/gtest.h>

#include "Scripts/save/SaveKeys.h"
#include "Scripts/save/SaveSlot.h"
#include "Scripts/save/SaveSlotCard.h"
#include "Scripts/save/SlotCard.h"
#include "Scripts/state/PlayClock.h"
#include "platform/Prefs.h"
#include "tests/game/save/SaveFixture.h"

namespace rpg::test {

class SlotCardTest : public SaveFixture {
  protected:
    void SetUp() override {
        StartWorld();
        clock = game->Owner().AddComponent<PlayClock>();
        // Reaching the scene of this name sets the count back to 0, which the loading test relies
        // on.
        clock->titleScene = "Title";
        Frames(1);
    }
    void Save(int slot) {
        std::string failure;
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(SaveSlot::Write(slot, failure)) << failure;
    }
    // A slot button as the templates make it, shown: the card's texts, and three party places.
    SaveSlotCard* Button(int slot) {
        SceneObject* button = engine->CreateObject("Slot" + std::to_string(slot));
        // Kept inactive while it is built, so the card first becomes active with its slot, texts
        // and places already set.
        button->SetActive(false);
        auto text = [&](const char* name, SceneObject* parent) {
            return engine->CreateObject(name, parent)->AddComponent<Text>();
        };
        SceneObject* details = engine->CreateObject("Details", button);
        SaveSlotCard* card = button->AddComponent<SaveSlotCard>();
        card->slot = slot;
        card->details = details;
        card->empty = engine->CreateObject("Empty", button);
        card->areaText = text("Area", details);
        card->playTimeText = text("Time", details);
        card->goldText = text("Gold", details);
        for (int place = 0; place < 3; ++place) {
            card->portraits.push_back(
                engine->CreateObject("Portrait", details)->AddComponent<Image>());
            card->levels.push_back(text("Level", details));
        }
        button->SetActive(true);
        return card;
    }
    // Flattens the party to texts such as "Mira 4", so names, levels and order are compared in one
    // go.
    static std::vector<std::string> Party(const SlotCard& card) {
        std::vector<std::string> party;
        for (const SlotCard::Member& member : card.party)
            party.push_back(member.characterName + " " + std::to_string(member.level));
        return party;
    }

    PlayClock* clock = nullptr;
};

TEST_F(SlotCardTest, ACardTellsTheSaveItsSlotHoldsAndAnOverwriteReplacesItWhole) {
    mira->level = 4;
    tobin->level = 3;
    game->currentGold = 250;
    clock->playSeconds = 754;
    Save(2);
    SlotCard saved = SlotCard::Read(2);
    EXPECT_TRUE(saved.inUse);
    EXPECT_EQ(saved.area, "Harbour");
    EXPECT_EQ(saved.playSeconds, 754);
    EXPECT_EQ(Party(saved), (std::vector<std::string>{"Mira 4", "Tobin 3"}));  // Sela waits
    EXPECT_EQ(saved.gold, 250);

    // Tobin leaves the party, Sela joins it, time and gold go on.
    tobin->Owner().SetActive(false);
    sela->Owner().SetActive(true);
    // The card follows the active members in party order, so the second save must list Sela in
    // Tobin's place and keep nothing of him.
    sela->level = 2;
    mira->level = 5;
    game->currentGold = 20;
    clock->playSeconds = 3725;
    Save(2);
    SlotCard overwritten = SlotCard::Read(2);
    EXPECT_EQ(overwritten.playSeconds, 3725);
    EXPECT_EQ(Party(overwritten), (std::vector<std::string>{"Mira 5", "Sela 2"}));
    EXPECT_EQ(overwritten.gold, 20);
    // Slot 3 was never written, and Read reports that through inUse.
    EXPECT_EQ(SlotCard::Read(3).inUse, false);

    // The button shows it, its third place empty; an empty slot shows its label alone.
    Sprite picture;
    // Set after the save, so the portrait must come from the running member and not from the slot.
    mira->characterIamge = &picture;
    SaveSlotCard* used = Button(2);
    SaveSlotCard* empty = Button(3);
    Frames(1);
    EXPECT_EQ(used->areaText->text, "Harbour");
    // 3725 seconds are one hour (3600), two minutes (120) and 5 seconds.
    EXPECT_EQ(used->playTimeText->text, "1:02:05");
    EXPECT_EQ(used->goldText->text, "20 G");
    EXPECT_EQ(used->levels[1]->text, "Lv 2");
    EXPECT_EQ(used->portraits[0]->sprite, &picture);
    // The party has two members, so the portrait and the level at index 2 are both switched off.
    EXPECT_FALSE(used->portraits[2]->Owner().ActiveSelf());
    EXPECT_FALSE(used->levels[2]->Owner().ActiveSelf());
    EXPECT_TRUE(used->details->ActiveSelf() && !used->empty->ActiveSelf());
    EXPECT_TRUE(!empty->details->ActiveSelf() && empty->empty->ActiveSelf());
}

TEST_F(SlotCardTest, LoadingASlotSetsThePlayTimeAndTheTitleStartsItAgain) {
    clock->playSeconds = 600;
    Save(1);
    // Differs from the saved 600, so the value found after Read can only come from the slot.
    clock->playSeconds = 42;
    SaveSlot::Read(1);
    EXPECT_EQ(clock->playSeconds, 600);
    // Just over one second at 60 frames a second, enough to take the clock from 600 to 601.
    Frames(61);
    EXPECT_EQ(clock->playSeconds, 601);

    // The scene must exist in the content before it can be requested.
    content.Write("scenes/Title.json", R"({"objects": []})");
    engine->RequestScene("Title");
    Frames(2);
    EXPECT_EQ(clock->playSeconds, 0);
}

TEST_F(SlotCardTest, ASlotSavedBeforeCardsWereKeptTellsItsAreaAndGold) {
    Save(4);
    // Leaves the slot with its scene name and gold but without the card's own keys. The area is
    // then worked out from the scene name, while play time and party fall back to 0 and empty.
    for (const std::string& key :
         {SaveKeys::CardArea(4), SaveKeys::CardPlayTime(4), SaveKeys::CardMembers(4)})
        Prefs::DeleteKey(key);
    Prefs::SetString(SaveKeys::CurrentScene(4), "WindyMeadow");
    SlotCard card = SlotCard::Read(4);
    EXPECT_EQ(card.area, "Windy Meadow");
    EXPECT_EQ(card.playSeconds, 0);
    EXPECT_TRUE(card.party.empty());
    EXPECT_EQ(card.gold, 100);
}

TEST(SlotCardText, AreaNamesAndPlayTimes) {
    // A capital inside the name gets a space before it, a digit does not, and an empty name stays
    // empty.
    struct Area {
        const char* scene;
        const char* name;
    } areas[] = {{"Brinecliff", "Brinecliff"},
                 {"WindyMeadow", "Windy Meadow"},
                 {"LanternGrotto", "Lantern Grotto"},
                 {"Cave2", "Cave2"},
                 {"", ""}};
    for (const Area& a : areas)
        EXPECT_EQ(SlotCard::AreaName(a.scene), a.name);
    // Minutes are padded to two digits only behind an hour: 724 is 12 * 60 + 4 and gives "12:04",
    // while 3723 is 3600 + 2 * 60 + 3 and gives "1:02:03". A negative time shows as zero.
    struct Time {
        int seconds;
        const char* shown;
    } times[] = {{0, "0:00"}, {45, "0:45"}, {724, "12:04"}, {3723, "1:02:03"}, {-5, "0:00"}};
    for (const Time& t : times)
        EXPECT_EQ(SlotCard::PlayTime(t.seconds), t.shown) << t.seconds;
}

}  // namespace rpg::test
