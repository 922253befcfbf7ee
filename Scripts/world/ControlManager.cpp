#include "Scripts/world/ControlManager.h"

#include "Scripts/menus/GameMenu.h"
#include "platform/App.h"

namespace rpg {

RPG_COMPONENT(ControlManager);

void ControlManager::Describe(ClassBuilder<ControlManager>& c) {
    c.Field("mobile", &ControlManager::mobile);
}

// A phone, or --mobile on the command line, forces the touch controls on whatever the scene
// data says; done at creation so that screens starting in the same frame already see it.
void ControlManager::OnCreate() {
    if (App::IsMobile()) mobile = true;
}

void ControlManager::OnStart() {
    instance = this;
    Owner().KeepAcrossScenes();
    if (GameMenu* menu = GameMenu::instance) menu->ShowTouchControls(mobile);
}

}  // namespace rpg
