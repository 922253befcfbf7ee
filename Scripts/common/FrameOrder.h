#pragma once

#include "platform/SelectionOwner.h"

namespace rpg {

// Every frame priority the game sets, in the order the frame runs them (lowest first; components
// of equal priority run in creation order). Start callbacks follow the same order.
namespace FrameOrder {
// The bootstraps create the persistent objects before any other start-up of their scene reads
// an instance.
constexpr int Bootstrap = -1000;
// Dialog starters read confirm before the widgets: the press that picks a choice, and so closes
// the box, must not open the dialog again in the same frame.
constexpr int DialogStarters = -150;
// The engine's canvases and selection owner handle the frame's input.
constexpr int Widgets = kWidgetFramePriority;
// The movement gate, before the player moves, so that the player obeys this frame's screens.
constexpr int GameState = -50;
// Cut scenes after the gate, so that their lockPlayer overrides the permission the gate has just
// given, and before anything reads it for this frame (the journal, the zones, the player).
constexpr int CutScenes = -45;
// The quest journal sees this frame's cut-scene flag, and stops the player (or lets it walk
// again) before it moves.
constexpr int QuestJournal = -40;
// Battle zones count walking time after the gate, so that a step the player may not take (a
// dialog or a battle opened this frame) brings no encounter nearer.
constexpr int EncounterZones = -30;
// Exits start before the arrival points, so that the doorway's own one compares the copied name.
constexpr int Exits = -10;
// Sliding blocks slow the player before it moves, so that it already walks behind a slide in
// the slide's first frame and does not catch up with the block.
constexpr int Blocks = -5;
// Everything else, the player's movement among it.
constexpr int Default = 0;
// Windows over the title and the game menu (settings, backlog) take their cancel press after
// those screens, which leave it to a window that is open.
constexpr int Overlays = 5;
// Widgets that follow the world are placed after the camera has followed the player.
constexpr int WorldAnchors = 10;

static_assert(Bootstrap < DialogStarters && DialogStarters < Widgets && Widgets < GameState &&
              GameState < CutScenes && CutScenes < QuestJournal && QuestJournal < EncounterZones &&
              EncounterZones < Exits && Exits < Blocks && Blocks < Default && Default < Overlays &&
              Overlays < WorldAnchors);
}  // namespace FrameOrder

}  // namespace rpg
