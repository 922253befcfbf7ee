#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Sprite.h"

namespace rpg {

class ContentLibrary;
class DataReader;

// The sprites and animations of one atlas file (art/<name>.atlas.json). Kept by the content
// library as the asset kind "atlas"; sprites and clips point into it.
struct Atlas {
    std::string name;
    std::string file;
    std::vector<Sprite> sprites;
    std::vector<AnimationClip> animations;
    std::vector<AnimationClip> stills;  // one per sprite, in the same order

    const Sprite* FindSprite(std::string_view sprite) const;
    // An animation by name, else the still clip of a sprite of that name; nullptr when neither.
    const AnimationClip* FindClip(std::string_view clip) const;

    // Reads the file; nullptr with every fault in `error`.
    static std::shared_ptr<const Atlas> Load(const std::string& name, const std::string& file,
                                             std::string& error);
    // The atlas named so in the library, or nullptr with the reason in `error`.
    static const Atlas* Find(ContentLibrary& library, const std::string& name, std::string& error);

  private:
    void ReadSprite(DataReader& reader, const Value& record, const std::string& image, int width,
                    int height, float pixelsPerUnit);
    void ReadAnimation(DataReader& reader, const Value& record);

    std::map<std::string, size_t, std::less<>> spriteIndex, animationIndex;
};

// Registers the asset kinds "atlas", "sprite" and "animation clip".
void RegisterSpriteAssets(ContentLibrary& library);

}  // namespace rpg
