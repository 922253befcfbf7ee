#include "Scripts/menus/Overlay.h"

#include "Scripts/common/GameButtons.h"

namespace rpg {

void Overlay::Open(SceneObject* window, SelectionOwner* es, Button* focus,
                   std::function<void()> onClose) {
    this->onClose = std::move(onClose);
    if (es) es->SetNavigationScope(window);
    if (window) window->SetActive(true);
    if (GameButtons::TouchControls()) {
        if (es) es->ClearSelection();
    } else if (focus) {
        focus->Select();
    }
}

void Overlay::Close(SceneObject* window, SelectionOwner* es) {
    if (window) window->SetActive(false);
    if (es) es->SetNavigationScope(nullptr);
    // Taken first: the screen beneath may open the window again from its hand-over.
    std::function<void()> done = std::move(onClose);
    onClose = nullptr;
    if (done) done();
}

}  // namespace rpg
