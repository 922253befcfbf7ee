#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/Text.h"

namespace rpg {

// The battle's prompt line: shown for awakeTime seconds by Activate; when it expires the battle
// menus come back unless a dialog is open.
class BattleNotification : public Component {
  public:
    float awakeTime = 0;     // seconds a prompt stays
    float awakeCounter = 0;  // seconds left
    Ref<Text> notificationText;

    void OnUpdate() override;

    // Shows the line, whose text the caller set; a second call restarts the time.
    void Activate();

    static void Describe(ClassBuilder<BattleNotification>& c);
};

}  // namespace rpg
