/*
 * Fills a slot button's labels and pictures from the stored card each time the button is enabled.
 * Refresh reads the card, switches between the details and the empty notice, then fills the party
 * places one by one. Names and levels come from the save, but portraits are looked up in the
 * current roster.
 */
#include "Scripts/save/SaveSlotCard.h"

#include "Scripts/common/Shown.h"
#include "Scripts/save/SlotCard.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/state/TableEntry.h"

namespace rpg {

RPG_COMPONENT(SaveSlotCard);

void SaveSlotCard::Describe(ClassBuilder<SaveSlotCard>& c) {
    c.Field("slot", &SaveSlotCard::slot)
        .Field("details", &SaveSlotCard::details)
        .Field("empty", &SaveSlotCard::empty)
        .Field("areaText", &SaveSlotCard::areaText)
        .Field("playTimeText", &SaveSlotCard::playTimeText)
        .Field("goldText", &SaveSlotCard::goldText)
        .Field("portraits", &SaveSlotCard::portraits)
        .Field("levels", &SaveSlotCard::levels);
    c.Operation("Refresh", &SaveSlotCard::Refresh);
}

namespace {

// The roster's portrait of a member, by name: the card keeps no picture of its own.
const Sprite* Portrait(const std::string& characterName) {
    // The first roster entry with this name wins; with no match or no game state the result is
    // null, and the place stays visible without a sprite.
    if (const GameManager* game = GameManager::instance)
        for (const Ref<CharacterStatus>& member : game->characterStatus)
            if (member && member->characterName == characterName) return member->characterIamge;
    return nullptr;
}

void Say(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label) t->SetText(text);
}

// The place's portrait and level show together, or not at all.
void ShowPlace(Image* portrait, Text* level, const SlotCard::Member* member) {
    if (portrait) {
        portrait->Owner().SetActive(member != nullptr);
        if (member) portrait->sprite = Portrait(member->characterName);
    }
    if (level) {
        level->Owner().SetActive(member != nullptr);
        if (member) level->SetText("Lv " + std::to_string(member->level));
    }
}

}  // namespace

void SaveSlotCard::OnEnable() {
    Refresh();
}

void SaveSlotCard::Refresh() {
    SlotCard card = SlotCard::Read(slot);
    SetShown(details, card.inUse);
    SetShown(empty, !card.inUse);
    // The old texts stay in the labels of an empty slot, hidden with the details.
    if (!card.inUse) return;
    Say(areaText, card.area);
    Say(playTimeText, SlotCard::PlayTime(card.playSeconds));
    Say(goldText, std::to_string(card.gold) + " G");
    // The longer list sets the count, so the two may differ in length. With 4 portraits, 3 levels
    // and a party of 2, places 0 and 1 are filled, and the rest are hidden.
    size_t places = std::max(portraits.size(), levels.size());
    for (size_t i = 0; i < places; ++i)
        ShowPlace(EntryOrNone(portraits, int(i)), EntryOrNone(levels, int(i)),
                  i < card.party.size() ? &card.party[i] : nullptr);
}

}  // namespace rpg
