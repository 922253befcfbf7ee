#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/art/ArtContext.h"
#include "tools/art/ArtDocument.h"
#include "tools/common/SourceLines.h"

namespace rpg::tools {

enum class BlockKind { Part, Sprite, Tile };

// What a "part", "sprite" or "tile" block drew: one image, or several when it has "frame" lines.
struct DrawnBlock {
    std::vector<Canvas> frames;
    bool framed = false;
    double pivotX = 0.5;
    double pivotY = 0.5;
    int pixelsPerUnit = 16;
    double fps = 8;
    bool loop = true;
    std::vector<PixelRect> solids;
    std::vector<TileProperty> properties;
};

// Reads the body of one drawing block, from the line after its header to its "end".
class DrawingBlock {
  public:
    DrawingBlock(ArtContext& context, BlockKind kind, const SourceLine& header,
                 DrawnBlock defaults);

    // Consumes lines from next up to the block's "end", where it leaves next.
    DrawnBlock Read(const std::vector<SourceLine>& lines, size_t& next);

  private:
    static bool IsGridRow(const std::string& text);
    std::pair<int, int> CurrentSize() const;
    void AddRow(const LineTokens& tokens, const std::string& row);
    void FlushRows();
    Canvas& Target(const LineTokens& tokens, const std::string& command);
    void ReadOption(LineTokens& tokens, const std::string& command);
    bool ReadDrawing(LineTokens& tokens, const std::string& command);
    void DrawText(LineTokens& tokens);
    void StartFrame(const LineTokens& tokens);
    void Finish(const LineTokens& tokens);
    void CheckTileOnly(const LineTokens& tokens, const std::string& command) const;

    ArtContext& context;
    BlockKind kind;
    SourceLine header;
    DrawnBlock result;
    std::optional<Canvas> canvas;
    std::optional<Canvas> base;
    std::optional<std::pair<int, int>> size;
    std::vector<std::string> rows;
    int atX = 0, atY = 0;
    bool atPending = false;
    bool fpsGiven = false;
    std::optional<char> outline;
};

}  // namespace rpg::tools
