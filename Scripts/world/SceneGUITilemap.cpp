/*
 * Registers the marker with no fields for scene data to set.
 */
#include "Scripts/world/SceneGUITilemap.h"

namespace rpg {

RPG_COMPONENT(SceneGUITilemap);

void SceneGUITilemap::Describe(ClassBuilder<SceneGUITilemap>&) {}

}  // namespace rpg
