#pragma once

#include <map>
#include <set>
#include <string>

#include "tools/art/Canvas.h"
#include "tools/art/Palette.h"
#include "tools/common/LineTokens.h"

namespace rpg::tools {

// How one image is drawn into another:
// "layer NAME [at X Y] [swap ...] [mirror] [flip] [rotate 0|90|180|270] [scale N] [bob N]".
struct LayerPlacement {
    std::string name;
    int x = 0;
    int y = 0;
    CharMap map;
    bool mirror = false;
    bool flip = false;
    int quarterTurns = 0;
    int scale = 1;
    int bob = 0;
};

// What the statements of one source share while it is read: the palette, the named images that
// later statements may draw from, and the named swaps.
class ArtContext {
  public:
    explicit ArtContext(std::string file) : file(std::move(file)) {}

    const std::string& File() const { return file; }
    Palette& Colours() { return palette; }
    const Palette& Colours() const { return palette; }

    bool HasImage(const std::string& name) const { return images.count(name) > 0; }
    const std::map<std::string, Canvas>& Images() const { return images; }
    const std::map<std::string, CharMap>& Swaps() const { return swaps; }
    const Canvas& Image(const LineTokens& tokens, const std::string& name) const;
    void AddImage(const LineTokens& tokens, const std::string& name, const Canvas& image);

    void AddSwap(const LineTokens& tokens, const std::string& name, const CharMap& map);
    bool IsSwapItem(const std::string& word) const;
    // Reads swap items ("a>b" pairs and names of swaps) for as long as they come.
    CharMap ReadSwapItems(LineTokens& tokens) const;
    LayerPlacement ReadLayer(LineTokens& tokens, bool allowBob) const;
    // The image a layer draws: mirrored, flipped and recoloured as it asks.
    Canvas LayerImage(const LineTokens& tokens, const LayerPlacement& layer) const;
    // Scaling must not make an image larger than 8192 pixels on a side.
    static void CheckScaledSize(const LineTokens& tokens, const LayerPlacement& layer,
                                const Canvas& image);
    // Mirroring, flipping, recolouring, rotation and scaling, in that order, as the layer asks.
    static Canvas Transform(const LayerPlacement& layer, Canvas image);

    // A word that is a single character of the palette ('.' included).
    char ReadColourKey(LineTokens& tokens, const std::string& what) const;
    // "center", "bottom", "top" or two numbers from 0 to 1 (y measured from the bottom).
    static void ReadPivot(LineTokens& tokens, double& x, double& y);
    // The first character of a word that is not in the palette, or -1.
    int FirstUnknownKey(const std::string& word) const;

  private:
    std::string file;
    Palette palette;
    std::map<std::string, Canvas> images;
    std::map<std::string, CharMap> swaps;
};

}  // namespace rpg::tools
