#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace rpg {

class Text;

// Beside a Text (the dialog box's): types each line it is given out at the player's text speed,
// or shows it at once when the speed is instant.
class TypedText : public Component {
  public:
    // Characters a second at each speed.
    float slowSpeed = 20;
    float normalSpeed = 45;
    float fastSpeed = 90;
    Ref<SceneObject> doneMarker;  // shown once the whole line is (the box's "more" arrow)

    // Starts typing the Text's text from its first character.
    void Restart();
    bool Typing() const { return typing; }
    // Shows the whole line at once.
    void Finish();

    void OnUpdate() override;

    static void Describe(ClassBuilder<TypedText>& c);

  private:
    Text* Label() const;
    void Reveal(int characters);

    bool typing = false;
    float typed = 0;  // characters shown, with the part of the next
    int length = 0;   // of the line, in characters
    float speed = 0;
};

}  // namespace rpg
