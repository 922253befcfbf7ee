#pragma once

namespace rpg {

// Sound effects the game's rules fix by index into the audio manager's list.
namespace Sounds {
constexpr int TitleConfirm = 0;
constexpr int Confirm = 0;  // a window opens, a trade is made
constexpr int Cursor = 1;   // a row of a list is chosen
constexpr int ItemUsed = 2;
constexpr int Refused = 3;  // cancel or refusal
constexpr int InnRest = 6;
constexpr int Saved = 17;
}  // namespace Sounds

// Plays sound effect `index` of the audio manager, when there is one.
void PlaySound(int index);
// Plays the scene's own tune: the music of its camera controller.
void PlayAreaMusic();

}  // namespace rpg
