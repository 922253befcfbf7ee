#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace rpg {

// The rest screen of an inn keeper. The price of a night is the dialog box's innPrice.
class Inn : public Component {
  public:
    static inline Ref<Inn> instance;

    Ref<SceneObject> innMenu;             // the inn screen
    std::vector<std::string> sayGoodBye;  // the keeper's words when the inn closes
    bool stay = false;                    // a stay was confirmed and the inn has not closed since

    void OnStart() override;

    // At the end of an inn keeper's dialog.
    void OpenInn();
    // Back to the keeper, who says good-bye.
    void CloseInn();

    static void Describe(ClassBuilder<Inn>& c);
};

}  // namespace rpg
