#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/art/ArtContext.h"
#include "tools/art/ArtDocument.h"
#include "tools/common/SourceLines.h"

namespace rpg::tools {

// A walking character from layered directional parts: for each layer BASE and each direction
// and frame it draws BASE_<dir>_<frame>, else BASE_<dir>, else (for left) the right one
// mirrored, else BASE. Frames are 0 (one foot forward), 1 (standing) and 2 (the other foot).
class CharacterBlock {
  public:
    static constexpr const char* directions[4] = {"down", "left", "right", "up"};

    CharacterBlock(ArtContext& context, const SourceLine& header, std::string name,
                   const ArtDocument& defaults);

    // Consumes lines from next up to "end", where it leaves next; adds the walk and idle sprites
    // and the walk animations to the document.
    void Read(const std::vector<SourceLine>& lines, size_t& next, ArtDocument& document);

  private:
    struct Layer {
        LayerPlacement placement;
        LineTokens tokens;
    };

    Canvas Compose(const std::string& direction, int frame) const;
    Canvas Resolve(const Layer& layer, const std::string& direction, int frame,
                   bool& mirrored) const;
    void Emit(ArtDocument& document, const LineTokens& end) const;

    ArtContext& context;
    SourceLine header;
    std::string name;
    std::vector<Layer> layers;
    CharMap swap;
    std::optional<char> outline;
    std::optional<std::pair<int, int>> size;
    double pivotX = 0.5;
    double pivotY = 0.0;
    int pixelsPerUnit;
    double fps = 8;
};

}  // namespace rpg::tools
