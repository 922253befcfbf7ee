/*
 * Reads one character block and builds its walk and idle sprites from stacked layers. Read gathers
 * the settings line by line, and nothing is drawn until "end", so settings apply to the whole
 * character wherever they stand in the block. Emit then asks Compose for each direction and frame,
 * and Compose uses Resolve to pick each layer's image. Only the order of layers and swaps matters:
 * later layers cover earlier ones, and later swaps act on the result of earlier ones.
 */
#include "tools/art/CharacterBlock.h"

#include "tools/common/SourceError.h"

namespace rpg::tools {

CharacterBlock::CharacterBlock(ArtContext& context, const SourceLine& header, std::string name,
                               const ArtDocument& defaults)
    : context(context),
      header(header),
      name(std::move(name)),
      pixelsPerUnit(defaults.pixelsPerUnit) {}

void CharacterBlock::Read(const std::vector<SourceLine>& lines, size_t& next,
                          ArtDocument& document) {
    for (; next < lines.size(); ++next) {
        LineTokens tokens(context.File(), lines[next]);
        std::string command = tokens.Word("a command");
        if (command == "end") {
            tokens.End();
            if (layers.empty()) tokens.Fail("expected at least one 'layer' in the character");
            Emit(document, tokens);
            return;
        }
        if (command == "layer") {
            // Copied before the layer is parsed, so that faults found while composing can still be
            // reported at this line.
            LineTokens at = tokens;
            layers.push_back({context.ReadLayer(tokens, true), at});
        } else if (command == "swap") {
            // Swaps chain: a to b followed by b to c turns a into c.
            swap = context.ReadSwapItems(tokens).After(swap);
        } else if (command == "outline") {
            outline = context.ReadColourKey(tokens, "the outline colour");
        } else if (command == "size") {
            int w = tokens.Int("the width", 1, 4096);
            size = {w, tokens.Int("the height", 1, 4096)};
        } else if (command == "pivot") {
            ArtContext::ReadPivot(tokens, pivotX, pivotY);
        } else if (command == "ppu") {
            pixelsPerUnit = tokens.Int("the pixels per unit", 1, 1024);
        } else if (command == "fps") {
            fps = tokens.Number("the frames per second", 0.1, 120);
        } else {
            tokens.Fail(
                "expected 'layer', 'swap', 'outline', 'size', 'pivot', 'ppu', 'fps' or "
                "'end' in a character but found '" +
                command + "'");
        }
        tokens.End();
    }
    // Running out of lines is reported at the block's header, where the unclosed character began.
    throw SourceError(context.File(), header.number, "expected 'end' to close this character");
}

// Returns the first candidate that exists, from most to least specific. For layer arm, left, frame
// 0, these are arm_left_0, arm_left, then arm_right_0 and arm_right mirrored, then arm. The flag
// mirrored tells Compose to reflect the position as well.
Canvas CharacterBlock::Resolve(const Layer& layer, const std::string& direction, int frame,
                               bool& mirrored) const {
    const std::string& base = layer.placement.name;
    std::string frameSuffix = "_" + std::to_string(frame);
    std::vector<std::pair<std::string, bool>> candidates = {
        {base + "_" + direction + frameSuffix, false}, {base + "_" + direction, false}};
    if (direction == std::string("left"))
        candidates.insert(candidates.end(),
                          {{base + "_right" + frameSuffix, true}, {base + "_right", true}});
    // The plain base image is used as it is, even for left.
    candidates.push_back({base, false});
    std::string tried;
    for (const auto& [candidate, mirror] : candidates) {
        if (!context.HasImage(candidate)) {
            tried += (tried.empty() ? "'" : ", '") + candidate + "'";
            continue;
        }
        mirrored = mirror;
        Canvas image = context.Image(layer.tokens, candidate);
        return mirror ? image.Mirrored() : image;
    }
    layer.tokens.Fail("expected an image for the " + direction + " frame " + std::to_string(frame) +
                      " of layer '" + base + "': one of " + tried);
}

// Without a size, the first layer's transformed image sets the canvas, and later layers are
// clipped to it. At least one layer or a size is needed for a result; Read makes sure of a layer.
Canvas CharacterBlock::Compose(const std::string& direction, int frame) const {
    std::optional<Canvas> result;
    if (size) result = Canvas(size->first, size->second);
    for (const Layer& layer : layers) {
        bool mirrored = false;
        Canvas resolved = Resolve(layer, direction, frame, mirrored);
        ArtContext::CheckScaledSize(layer.tokens, layer.placement, resolved);
        Canvas image = ArtContext::Transform(layer.placement, resolved);
        if (!result) result = Canvas(image.Width(), image.Height());
        // A mirrored layer keeps its distance from the opposite edge: on a canvas 16 wide, an
        // image 5 wide at x 2 moves to 16 - 2 - 5 = 9.
        int x = mirrored ? result->Width() - layer.placement.x - image.Width() : layer.placement.x;
        // The standing frame stays put; both stepping frames shift by bob.
        int y = layer.placement.y + (frame == 1 ? 0 : layer.placement.bob);
        result->Draw(image, x, y);
    }
    // The swap runs on the finished stack and before the outline, so the outline colour is never
    // swapped.
    result->Remap(swap);
    if (outline) result->Outline(*outline);
    return *result;
}

void CharacterBlock::Emit(ArtDocument& document, const LineTokens& end) const {
    for (const char* direction : directions) {
        AnimationDef walk{name + "_walk_" + direction, {}, fps, true, end.Line()};
        for (int frame = 0; frame < 3; ++frame) {
            Canvas image = Compose(direction, frame);
            std::string frameName = walk.name + "_" + std::to_string(frame);
            context.AddImage(end, frameName, image);
            document.sprites.push_back(
                {frameName, image, pivotX, pivotY, pixelsPerUnit, end.Line(), {}, {}});
            // Idle reuses the standing frame's picture under its own name.
            if (frame == 1) {
                std::string idle = name + "_idle_" + direction;
                context.AddImage(end, idle, image);
                document.sprites.push_back(
                    {idle, image, pivotX, pivotY, pixelsPerUnit, end.Line(), {}, {}});
            }
        }
        // Standing comes between the two steps, so the loop of four entries needs only three
        // pictures.
        walk.frames = {walk.name + "_0", walk.name + "_1", walk.name + "_2", walk.name + "_1"};
        document.animations.push_back(walk);
    }
}

}  // namespace rpg::tools
