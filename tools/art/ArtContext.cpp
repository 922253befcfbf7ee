/*
 * Keeps the images and swaps that an art source has named so far and reads the parts of statements
 * that refer to them. A layer goes through two stages: ReadLayer turns words into a
 * LayerPlacement, then LayerImage looks the image up, checks its scaled size and transforms a
 * copy. Names must be defined before they are used, since lookups see just what has been added
 * already. The code relies on LineTokens::Fail not returning: Image, for example, dereferences its
 * iterator right after it.
 */
#include "tools/art/ArtContext.h"

#include <algorithm>

namespace rpg::tools {

namespace {

// Looks at the shape alone; whether both characters are in the palette is left to ReadSwapItems.
bool IsPair(const std::string& word) {
    return word.size() == 3 && word[1] == '>';
}

}  // namespace

// The reference points into a std::map, so it stays valid while more images are added.
const Canvas& ArtContext::Image(const LineTokens& tokens, const std::string& name) const {
    auto found = images.find(name);
    if (found == images.end())
        tokens.Fail("expected the name of an image defined above but found '" + name + "'");
    return found->second;
}

void ArtContext::AddImage(const LineTokens& tokens, const std::string& name, const Canvas& image) {
    // emplace leaves an existing entry untouched and reports false, so a duplicate name cannot
    // replace an image.
    if (!images.emplace(name, image).second)
        tokens.Fail("the name '" + name + "' is already used by an image above");
}

void ArtContext::AddSwap(const LineTokens& tokens, const std::string& name, const CharMap& map) {
    if (!swaps.emplace(name, map).second)
        tokens.Fail("the swap name '" + name + "' is already used above");
}

bool ArtContext::IsSwapItem(const std::string& word) const {
    return IsPair(word) || swaps.count(word) > 0;
}

CharMap ArtContext::ReadSwapItems(LineTokens& tokens) const {
    CharMap map;
    bool any = false;
    // Peeks before taking a word, so the first word that is not a swap stays for the caller: in
    // 'swap a>b mirror', ReadLayer still gets 'mirror'.
    while (!tokens.AtEnd() && IsSwapItem(tokens.Peek())) {
        std::string word = tokens.Word("a swap");
        any = true;
        if (!IsPair(word)) {
            map = swaps.at(word).After(map);
            continue;
        }
        for (char key : {word[0], word[2]})
            if (!palette.Has(key))
                tokens.Fail("expected palette characters in the swap '" + word + "' but '" +
                            std::string(1, key) + "' is not in the palette");
        CharMap pair;
        pair.Set(word[0], word[2]);
        // Items are composed in reading order: 'a>b b>c' becomes b>c After the map holding a>b.
        map = pair.After(map);
    }
    if (!any) {
        // Peek is called just when a word is left, so a bare 'swap' at the line end gets the
        // shorter message.
        tokens.Fail("expected a swap: 'a>b' pairs or the name of a swap defined above" +
                    (tokens.AtEnd() ? std::string() : ", but found '" + tokens.Peek() + "'"));
    }
    return map;
}

// Options may come in any order. A repeated 'at', 'rotate' or 'scale' overwrites the earlier one,
// while repeated swaps build on each other. The image name is not looked up until LayerImage.
LayerPlacement ArtContext::ReadLayer(LineTokens& tokens, bool allowBob) const {
    LayerPlacement layer;
    layer.name = tokens.Word("the name of the image to draw");
    while (!tokens.AtEnd()) {
        if (tokens.Accept("at")) {
            layer.x = tokens.Int("x", -4096, 4096);
            layer.y = tokens.Int("y", -4096, 4096);
        } else if (tokens.Accept("swap")) {
            layer.map = ReadSwapItems(tokens).After(layer.map);
        } else if (tokens.Accept("mirror")) {
            layer.mirror = true;
        } else if (tokens.Accept("flip")) {
            layer.flip = true;
        } else if (tokens.Accept("rotate")) {
            int degrees = tokens.Int("the rotation (0, 90, 180 or 270 degrees clockwise)", 0, 270);
            // The range alone would let 45 through. 270 passes and becomes 3 quarter turns.
            if (degrees % 90 != 0)
                tokens.Fail("expected a rotation of 0, 90, 180 or 270 degrees but found " +
                            std::to_string(degrees));
            layer.quarterTurns = degrees / 90;
        } else if (tokens.Accept("scale")) {
            layer.scale = tokens.Int("the scale factor", 1, 16);
        } else if (allowBob && tokens.Accept("bob")) {
            layer.bob = tokens.Int("the bob offset", -16, 16);
        } else {
            tokens.Fail("expected 'at', 'swap', 'mirror', 'flip', 'rotate', 'scale'" +
                        std::string(allowBob ? " or 'bob'" : " or the line end") + " but found '" +
                        tokens.Peek() + "'");
        }
    }
    return layer;
}

Canvas ArtContext::LayerImage(const LineTokens& tokens, const LayerPlacement& layer) const {
    const Canvas& image = Image(tokens, layer.name);
    // Checked before Transform, so an oversized image is not built first.
    CheckScaledSize(tokens, layer, image);
    return Transform(layer, image);
}

void ArtContext::CheckScaledSize(const LineTokens& tokens, const LayerPlacement& layer,
                                 const Canvas& image) {
    constexpr int largest = 8192;
    // Testing the longer side covers every rotation, as a quarter turn just exchanges the sides.
    // 512 * 16 = 8192 passes; 513 * 16 = 8208 fails.
    if (std::max(image.Width(), image.Height()) * layer.scale > largest)
        tokens.Fail("the layer '" + layer.name + "' scaled by " + std::to_string(layer.scale) +
                    " would be wider or higher than " + std::to_string(largest) + " pixels");
}

// Takes the image by value, so the named original stays unchanged. Position and bob are not
// applied here.
Canvas ArtContext::Transform(const LayerPlacement& layer, Canvas image) {
    if (layer.mirror) image = image.Mirrored();
    if (layer.flip) image = image.Flipped();
    image.Remap(layer.map);
    if (layer.quarterTurns) image = image.Rotated(layer.quarterTurns);
    return layer.scale > 1 ? image.Scaled(layer.scale) : image;
}

char ArtContext::ReadColourKey(LineTokens& tokens, const std::string& what) const {
    std::string word = tokens.Word(what);
    if (word.size() != 1 || !palette.Has(word[0]))
        tokens.Fail("expected " + what + " (one palette character) but found '" + word + "'");
    return word[0];
}

void ArtContext::ReadPivot(LineTokens& tokens, double& x, double& y) {
    if (tokens.Accept("center")) {
        x = 0.5, y = 0.5;
    } else if (tokens.Accept("bottom")) {
        x = 0.5, y = 0.0;
    } else if (tokens.Accept("top")) {
        x = 0.5, y = 1.0;
    } else {
        x = tokens.Number("the pivot x ('center', 'bottom', 'top' or two numbers)", 0, 1);
        y = tokens.Number("the pivot y", 0, 1);
    }
}

int ArtContext::FirstUnknownKey(const std::string& word) const {
    // For a word whose first bad character is its fourth, this gives 3; an empty word gives -1.
    for (size_t i = 0; i < word.size(); ++i)
        if (!palette.Has(word[i])) return static_cast<int>(i);
    return -1;
}

}  // namespace rpg::tools
