#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/Sequence.h"
#include "platform/Text.h"

namespace rpg {

// What leaving the inn hands back to whoever opened it: the keeper's good-bye lines, and
// whether the party rested (the exit button's press then has no release left to swallow).
using InnHandBack = std::function<void(const std::vector<std::string>& goodBye, bool rested)>;

// The rest screen of an inn keeper: one stay for the price of a night restores everyone on the
// roster, reserve and outsiders too, while the screen fades to black and back.
class Inn : public Component {
  public:
    static inline Ref<Inn> instance;

    Ref<SceneObject> innMenu;    // the inn screen
    Ref<SceneObject> innPrompt;  // the yes/no question
    Ref<SceneObject> prompt;     // the not-enough-gold notice
    Ref<Text> goldText;
    Ref<Text> innPromtText;  // the question
    Ref<Text> goldPrompt;    // the notice's text
    std::vector<std::string> sayGoodBye;  // the keeper's words when the inn closes
    bool stay = false;                    // a stay was confirmed and the inn has not closed since

    void OnStart() override;
    void OnUpdate() override;

    // At the end of an inn keeper's dialog, for `innPrice` gold a night; leaving hands the
    // good-bye to `handBack`.
    void OpenInn(int32_t innPrice, InnHandBack handBack);
    void OpenInnPrompt();
    void CloseInnPrompt();
    // The question's Yes: pays and rests, or refuses when the gold is short.
    void Stay();
    // The exit button, and the end of a stay: back to the keeper, who says good-bye.
    void CloseInn();
    Sequence PromtCo();
    Sequence StayCo();

    static void Describe(ClassBuilder<Inn>& c);

  private:
    int32_t price = 0;  // of this keeper's night
    InnHandBack handBack;
};

}  // namespace rpg
