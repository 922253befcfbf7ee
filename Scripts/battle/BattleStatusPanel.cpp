// BattleManager: the party status panel and the enemies' bars and markers.
#include <algorithm>
#include <string>

#include "Scripts/battle/BattleManager.h"
#include "Scripts/common/Shown.h"
#include "Scripts/state/TableEntry.h"

namespace rpg {

namespace {

// An unassigned label is skipped, so a scene may leave widgets out.
void SetLabel(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label) t->SetText(text);
}

// The value is passed on as it stands, so a fallen battler's negative HP reaches the bar even
// though its label shows 0.
void SetBar(const Ref<ValueBar>& bar, int32_t value, int32_t maximum) {
    if (ValueBar* b = bar) {
        b->SetMaxValue(float(maximum));
        b->SetValue(float(value));
    }
}

// "12/30": a fallen battler's negative HP reads as 0.
std::string Amount(int32_t value, int32_t maximum) {
    // Only the lower end is clamped: -5 of 30 gives "0/30", while 35 of 30 would give "35/30".
    return std::to_string(std::max(value, 0)) + "/" + std::to_string(maximum);
}

// Both callers fill this by position, and all six members share a type, so a changed order would
// compile and light the wrong markers.
struct Markers {
    Ref<SceneObject> poison, silence, strUp, strDwn, defUp, defDwn;
};

// The sign of a modifier picks the marker: +2 strength shows strUp and hides strDwn, and 0 hides
// both.
void ShowMarkers(const Markers& markers, const BattleCharacter& battler) {
    SetShown(markers.poison, battler.poisoned);
    SetShown(markers.silence, battler.silenced);
    SetShown(markers.strUp, battler.strengtModifier > 0);
    SetShown(markers.strDwn, battler.strengtModifier < 0);
    SetShown(markers.defUp, battler.defenseModifier > 0);
    SetShown(markers.defDwn, battler.defenseModifier < 0);
}

}  // namespace

// Redraws from the battlers' current values, so it has to be called after HP, SP or a status
// changes, as SkillPressed does.
void BattleManager::UpdateCharacterStatus() {
    for (size_t i = 0; i < characterName.size(); ++i) {
        int slot = int(i);
        const BattleCharacter* battler = Battler(slot);
        // A slot with no battler, or with an enemy at that index, is hidden whole and its widgets
        // keep their old contents.
        if (!battler || !battler->character) {
            SetShown(EntryOrNone(CharacterSlot, slot), false);
            continue;
        }
        SetShown(EntryOrNone(CharacterSlot, slot), true);
        if (Text* name = characterName[i]) {
            name->Owner().SetActive(true);
            name->SetText(battler->characterName);
        }
        SetLabel(EntryOrNone(characterHP, slot), Amount(battler->currentHp, battler->maxHP));
        SetBar(EntryOrNone(HPSlider, slot), battler->currentHp, battler->maxHP);
        SetLabel(EntryOrNone(characterSP, slot), Amount(battler->currentSP, battler->maxSP));
        SetBar(EntryOrNone(SPSlider, slot), battler->currentSP, battler->maxSP);
        if (Image* picture = EntryOrNone(portrait, slot)) picture->SetSprite(battler->portrait);
        // The level comes from playerStats rather than the battler, so both must list the party in
        // the same order.
        if (const CharacterStatus* member = EntryOrNone(playerStats, slot))
            SetLabel(EntryOrNone(characterLevel, slot), "Lv " + std::to_string(member->level));
        ShowMarkers(
            {EntryOrNone(poison, slot), EntryOrNone(silence, slot), EntryOrNone(strUp, slot),
             EntryOrNone(strDwn, slot), EntryOrNone(defUp, slot), EntryOrNone(defDwn, slot)},
            *battler);
    }
    for (const Ref<BattleCharacter>& entry : activeBattlers) {
        const BattleCharacter* enemy = entry;
        // Enemies carry their own bars and markers, so they need no slot number; party members
        // were drawn above.
        if (!enemy || enemy->character) continue;
        SetBar(enemy->HPBar, enemy->currentHp, enemy->maxHP);
        ShowMarkers({enemy->poisonUi, enemy->silenceUi, enemy->strUp, enemy->strDwn, enemy->defUp,
                     enemy->defDwn},
                    *enemy);
    }
}

}  // namespace rpg
