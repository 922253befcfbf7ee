#pragma once

namespace rpg::App {

// Ends the game after the current frame.
void Quit();
// Asks the window for a display size; headless runs only record it.
void RequestResolution(int width, int height, bool fullScreen);
// True when the game is played with the on-screen touch controls (a phone, or --mobile).
bool IsMobile();
// True when the run asked for the battle log (--battle-log): a line for every battle action.
bool BattleLogOn();

}  // namespace rpg::App
