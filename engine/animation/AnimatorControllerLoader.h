#pragma once

namespace rpg {

class ContentLibrary;

// Registers the asset kind "animator": content/animations/<file>.json, optionally ":<who>".
void RegisterAnimatorAssets(ContentLibrary& library);

}  // namespace rpg
