#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Sprite.h"
#include "platform/TextAlignment.h"

namespace rpg {

// How much of an image shows, for value bars: from the left, or from the bottom.
enum class FillMethod : uint8_t { None, Horizontal, Vertical };

// Nine-slice borders in the sprite's pixels: the corners keep their size, the edges and the
// middle stretch. All zero: the whole sprite stretches.
struct Borders {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const Borders&) const = default;
};

struct ImageStyle {
    Borders borders;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;  // 0 to 1 of the image, with a fill method
};

struct TextStyle {
    std::string_view font;  // a font name; empty for the default font
    float size = 24;        // pixel height on the canvas
    Color color;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    float wrapWidth = 0;  // canvas pixels; 0 breaks lines only at '\n'
    // Bytes of the text that show, the rest laid out unseen so that lines break as for the whole
    // text; -1 shows the whole text.
    int32_t visibleLength = -1;
};

// One screen-space draw, in canvas pixels (1280x720 reference, origin at the top-left, y down).
struct ScreenCommand {
    enum class Kind : uint8_t { Image, Rectangle, Text, PushClip, PopClip };
    Kind kind = Kind::Rectangle;
    Rect rect;    // x, y: the top-left corner; PushClip: the clip, inside any enclosing clip
    Color color;  // multiplies the image; fills the rectangle; colours the text
    // Image
    const Sprite* sprite = nullptr;
    ImageStyle image;
    // Text: read its strings with ScreenList::TextOf and FontOf
    uint32_t textStart = 0, textLength = 0, fontStart = 0, fontLength = 0;
    float fontSize = 0;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    float wrapWidth = 0;
    int32_t visibleLength = -1;
};

// The screen part of a frame's draw list, filled in hierarchy order by the screen drawers (the
// widgets). Strings are kept in one buffer, so a steady frame allocates nothing.
class ScreenList {
  public:
    // A sprite stretched (or nine-sliced) over `rect`; without a sprite, a filled rectangle.
    void Image(const Sprite* sprite, Rect rect, Color color, const ImageStyle& style = {});
    void Rectangle(Rect rect, Color color);
    void Text(std::string_view text, Rect rect, const TextStyle& style);
    // Later commands draw only inside `rect` until the matching PopClip; clips nest.
    void PushClip(Rect rect);
    void PopClip();

    // A stretch of commands with the strings they use, kept to be given again in a later frame.
    struct Block {
        std::vector<ScreenCommand> commands;
        std::string strings;
        int clips = 0;    // opened less closed
        uint64_t id = 0;  // new at each keeping: none other has held these commands
    };
    struct Mark {
        size_t commands = 0, strings = 0;
        int clips = 0;
    };
    Mark Here() const { return {CommandCount(), StringCount(), openClips}; }
    // Copies what was added since the mark into the block.
    void KeepSince(Mark mark, Block& block) const;
    void Append(const Block& block);

    // The frame's commands once it is finished.
    const std::vector<ScreenCommand>& Commands() const { return commands; }
    std::string_view TextOf(const ScreenCommand& command) const;
    std::string_view FontOf(const ScreenCommand& command) const;

    // Starts a frame; Finish closes the clips left open (with a warning). A frame that gives the
    // last frame's blocks again in the same order leaves their commands where they lie.
    void Clear();
    void Finish();

  private:
    // Where a block was given, to be found in the same place in the next frame.
    struct Given {
        uint64_t id;
        size_t commands, strings;
        bool operator==(const Given&) const = default;
    };
    uint32_t Keep(std::string_view text);
    void WarnOnce(const char* text);
    // While the frame repeats the last one block for block, the last commands stay in place.
    size_t CommandCount() const { return repeating ? repeated.commands : commands.size(); }
    size_t StringCount() const { return repeating ? repeated.strings : strings.size(); }
    void StopRepeating();

    std::vector<ScreenCommand> commands;
    std::string strings;
    int openClips = 0;
    bool warned = false;
    bool repeating = false;
    Mark repeated;  // how much of the last frame this one has repeated
    std::vector<Given> given, lastGiven;
};

// A component that draws on the screen: the render system calls it each frame in hierarchy order
// while it is registered (RenderSystem::AddScreenDrawer), its children's drawings between the two
// calls (a scroll view pushes its clip before them and pops it after).
class ScreenDrawer {
  public:
    virtual ~ScreenDrawer() = default;
    virtual void DrawScreen(ScreenList& list) = 0;
    virtual void DrawScreenAfterChildren(ScreenList&) {}
};

}  // namespace rpg
