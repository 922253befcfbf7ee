#pragma once

#include <functional>

namespace rpg::App {

// Ends the game after the current frame.
void Quit();
// Asks the window for a display size; headless runs only record it.
void RequestResolution(int width, int height, bool fullScreen);
// True when the game is played with the on-screen touch controls (a phone, or --mobile).
bool IsMobile();
// True when the run asked for the battle log (--battle-log): a line for every battle action.
bool BattleLogOn();
// `handler` hears the app go to the background (true), where the system may end it without
// another word, and come back (false); a window closed during a run counts as going. It runs
// between frames, and the store commits right after it. One handler: the last one set.
void SetBackgroundHandler(std::function<void(bool inBackground)> handler);

}  // namespace rpg::App
