#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace rpg {

// On a slot button of a load panel or the save menu, under the slot's label: the card of the
// save the slot holds (area, play time, the party's portraits and levels, gold), read anew
// whenever the button shows. An empty slot shows `empty` instead.
class SaveSlotCard : public Component {
  public:
    int slot = 0;              // 0 the auto-save
    Ref<SceneObject> details;  // shown while the slot holds a save
    Ref<SceneObject> empty;    // shown while it does not
    Ref<Text> areaText, playTimeText, goldText;
    std::vector<Ref<Image>> portraits;  // by place in the party; a place without a member hides
    std::vector<Ref<Text>> levels;

    void OnEnable() override;
    void Refresh();

    static void Describe(ClassBuilder<SaveSlotCard>& c);
};

}  // namespace rpg
