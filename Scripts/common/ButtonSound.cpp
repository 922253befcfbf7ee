/*
 * Lets a button's hook play a sound effect by index, which goes to PlaySound unchanged.
 */
#include "Scripts/common/ButtonSound.h"

#include "Scripts/common/Sound.h"

namespace rpg {

RPG_COMPONENT(ButtonSound);

void ButtonSound::Describe(ClassBuilder<ButtonSound>& c) {
    c.Operation("Play", &ButtonSound::Play).IndexInto("sound effect");
}

void ButtonSound::Play(int soundEffect) {
    PlaySound(soundEffect);
}

}  // namespace rpg
