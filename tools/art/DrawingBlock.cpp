/*
 * Turns the lines of one drawing block into a DrawnBlock. Read takes the lines in order: grid rows
 * are gathered until a command comes, FlushRows then draws them as one picture, and the command
 * goes to ReadDrawing or, if that declines it, to ReadOption. The canvas is made only when
 * something first needs it, so its size may come from 'size', from the first rows or from the
 * first layer. StartFrame and Finish copy finished canvases into the result. Nothing resets the
 * state, so an object reads one block.
 */
#include "tools/art/DrawingBlock.h"

#include <algorithm>
#include <set>

#include "tools/common/SourceError.h"

namespace rpg::tools {

namespace {

// Commands that draw on the block's canvas, besides grid rows, "at" and "layer".
const std::vector<std::string>& DrawingCommands() {
    // ReadDrawing treats a listed command that has no branch of its own as 'text', so a word added
    // here needs a branch there too. Error messages list the commands in this order.
    static const std::vector<std::string> commands = {
        "fill",   "rect", "line",   "disc", "ellipse", "gradient",  "scatter",
        "repeat", "swap", "mirror", "flip", "text",    "silhouette"};
    return commands;
}

std::string CommandList() {
    std::string list;
    for (const std::string& command : DrawingCommands())
        list += (list.empty() ? "" : ", ") + command;
    return list;
}

// A line holding only one of these words is a command, never a grid row.
const std::set<std::string>& Keywords() {
    static const std::set<std::string> words = [] {
        std::set<std::string> all = {"end", "frame", "size",  "pivot", "ppu", "outline",
                                     "fps", "once",  "solid", "prop",  "at",  "layer"};
        // Taken from the list above so that a new drawing command without arguments, like
        // 'mirror', is not read as a grid row.
        all.insert(DrawingCommands().begin(), DrawingCommands().end());
        return all;
    }();
    return words;
}

// The type is inferred from how the value is written. Quotes force a string, so "12" in quotes
// stays text while a bare 12 becomes an int. LastWasQuoted speaks of the word read last, so the
// value has to be read after the name and just before the test.
TileProperty ReadProperty(LineTokens& tokens) {
    TileProperty property;
    property.name = tokens.Word("the property name");
    property.value = tokens.Word("the property value");
    int whole = 0;
    double number = 0;
    if (tokens.LastWasQuoted())
        property.type = "string";
    else if (property.value == "true" || property.value == "false")
        property.type = "bool";
    else if (ParseInt(property.value, whole))
        property.type = "int";
    else if (ParseNumber(property.value, number))
        property.type = "float";
    else
        property.type = "string";
    return property;
}

}  // namespace

// The context is held by reference and must outlive this object. The defaults become the starting
// result, which the options then overwrite.
DrawingBlock::DrawingBlock(ArtContext& context, BlockKind kind, const SourceLine& header,
                           DrawnBlock defaults)
    : context(context), kind(kind), header(header), result(std::move(defaults)) {}

// On success next still points at the 'end' line, so the caller has to step past it.
DrawnBlock DrawingBlock::Read(const std::vector<SourceLine>& lines, size_t& next) {
    for (; next < lines.size(); ++next) {
        const SourceLine& line = lines[next];
        LineTokens tokens(context.File(), line);
        if (IsGridRow(line.text)) {
            AddRow(tokens, line.text);
            continue;
        }
        // Rows are drawn before the command runs, so that a 'mirror' or 'fill' below them acts on
        // a canvas that already holds them.
        FlushRows();
        std::string command = tokens.Word("a command");
        // FlushRows clears atPending when it draws rows, so a flag still set here means that no
        // row followed the 'at'. A second 'at' is let through and replaces the offset.
        if (atPending && command != "at")
            tokens.Fail("expected grid rows after 'at' but found '" + command + "'");
        if (command == "end") {
            tokens.End();
            Finish(tokens);
            return result;
        }
        if (command == "frame") {
            tokens.End();
            StartFrame(tokens);
        } else if (!ReadDrawing(tokens, command)) {
            ReadOption(tokens, command);
        }
        tokens.End();
    }
    throw SourceError(context.File(), header.number, "expected 'end' to close this block");
}

// Commands with arguments contain a blank and so are never rows. A single misspelt word does count
// as a row and goes on to the palette check in AddRow.
bool DrawingBlock::IsGridRow(const std::string& text) {
    return text.find_first_of(" \t") == std::string::npos && !Keywords().count(text);
}

// Keeps the rows of one run equally wide, which lets FlushRows index each row by the width of the
// first. Columns are reported from 1, so index 2 is named column 3.
void DrawingBlock::AddRow(const LineTokens& tokens, const std::string& row) {
    int unknown = context.FirstUnknownKey(row);
    if (unknown >= 0) {
        tokens.Fail("expected a grid row of palette characters or a command, but '" +
                    std::string(1, row[unknown]) + "' at column " + std::to_string(unknown + 1) +
                    " is not in the palette");
    }
    if (!rows.empty() && row.size() != rows.front().size()) {
        tokens.Fail("expected a row " + std::to_string(rows.front().size()) +
                    " characters wide like the rows above but it is " + std::to_string(row.size()) +
                    " wide");
    }
    rows.push_back(row);
}

void DrawingBlock::FlushRows() {
    // This return leaves atPending set, which is how Read notices an 'at' without rows.
    if (rows.empty()) return;
    Canvas grid(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x)
            grid.Set(x, y, rows[y][x]);
    if (!canvas) {
        // A given size wins over the size of the rows. Without one the canvas just holds the grid
        // and its offset: 8x4 rows at 2 1 make it 10x5.
        if (size) {
            canvas = Canvas(size->first, size->second);
        } else {
            canvas = Canvas(grid.Width() + atX, grid.Height() + atY);
        }
    }
    canvas->Draw(grid, atX, atY);
    rows.clear();
    // An offset serves one run of rows; the next run starts at 0 0 unless it has its own 'at'.
    atX = atY = 0;
    atPending = false;
}

// The real canvas comes first, then the declared size, then a single tile of 16x16. The last case
// is reached only for tiles: Target rejects other kinds without a size, and 'solid' is refused
// outside tiles.
std::pair<int, int> DrawingBlock::CurrentSize() const {
    if (canvas) return {canvas->Width(), canvas->Height()};
    if (size) return *size;
    return {16, 16};
}

// Returns the canvas to draw on and makes it at the first use. A tile may start drawing without a
// size, other kinds may not. The reference points into the optional, so drawing through it changes
// the block's own canvas.
Canvas& DrawingBlock::Target(const LineTokens& tokens, const std::string& command) {
    if (!canvas) {
        if (!size && kind != BlockKind::Tile)
            tokens.Fail("expected 'size W H' or grid rows before '" + command +
                        "' so that the image has a size");
        auto [w, h] = CurrentSize();
        canvas = Canvas(w, h);
    }
    return *canvas;
}

void DrawingBlock::CheckTileOnly(const LineTokens& tokens, const std::string& command) const {
    if (kind != BlockKind::Tile)
        tokens.Fail("'" + command + "' belongs in a tile of a tile sheet, not here");
}

void DrawingBlock::ReadOption(LineTokens& tokens, const std::string& command) {
    if (command == "size") {
        // By now a canvas may have been made in the old size, or a solid checked against it, so a
        // later 'size' would contradict them. A tile's bare 'solid', for example, has already been
        // stored as 16x16.
        if (canvas || base || !result.solids.empty())
            tokens.Fail("expected 'size' before the first drawing and the first 'solid'");
        int w = tokens.Int("the width", 1, 4096);
        int h = tokens.Int("the height", 1, 4096);
        size = {w, h};
    } else if (command == "pivot" && kind != BlockKind::Part) {
        // In a part, 'pivot' and 'ppu' match no branch and end in the error at the bottom.
        ArtContext::ReadPivot(tokens, result.pivotX, result.pivotY);
    } else if (command == "ppu" && kind != BlockKind::Part) {
        result.pixelsPerUnit = tokens.Int("the pixels per unit", 1, 1024);
    } else if (command == "outline") {
        // Only remembered here; Finish applies it to every frame, so its place in the block does
        // not matter and the last one wins.
        outline = context.ReadColourKey(tokens, "the outline colour");
    } else if (command == "fps") {
        result.fps = tokens.Number("the frames per second", 0.1, 120);
        fpsGiven = true;
    } else if (command == "once") {
        result.loop = false;
        // 'once' shares the flag with 'fps' because Finish rejects both in a block without frames.
        fpsGiven = true;
    } else if (command == "solid") {
        CheckTileOnly(tokens, command);
        auto [w, h] = CurrentSize();
        // Without numbers the whole image is solid. Otherwise each limit depends on the values
        // before it, which keeps the rectangle inside: in a tile 32 wide, x 20 allows a width from
        // 1 to 12.
        PixelRect rect{0, 0, w, h};
        if (!tokens.AtEnd()) {
            rect.x = tokens.Int("the solid x", 0, w - 1);
            rect.y = tokens.Int("the solid y", 0, h - 1);
            rect.w = tokens.Int("the solid width", 1, w - rect.x);
            rect.h = tokens.Int("the solid height", 1, h - rect.y);
        }
        result.solids.push_back(rect);
    } else if (command == "prop") {
        CheckTileOnly(tokens, command);
        result.properties.push_back(ReadProperty(tokens));
    } else {
        tokens.Fail("expected grid rows, 'at', 'layer', a drawing command (" + CommandList() +
                    "), an option or 'end' but found '" + command + "'");
    }
}

// Returns false, with no token read, for a word that is no drawing command, so that Read can pass
// the same tokens to ReadOption.
bool DrawingBlock::ReadDrawing(LineTokens& tokens, const std::string& command) {
    if (command == "at") {
        atX = tokens.Int("x", -4096, 4096);
        atY = tokens.Int("y", -4096, 4096);
        // Nothing is drawn yet; the offset waits for the rows that have to follow.
        atPending = true;
        return true;
    }
    if (command == "layer") {
        LayerPlacement layer = context.ReadLayer(tokens, false);
        // Without canvas or size, a positive offset adds room and a negative one adds none: an 8x8
        // layer at 3 -2 makes a canvas of 11x8, and its top two rows lie outside.
        Canvas image = context.LayerImage(tokens, layer);
        // A block that starts with a layer takes the layer's size.
        if (!canvas && !size)
            canvas =
                Canvas(image.Width() + std::max(layer.x, 0), image.Height() + std::max(layer.y, 0));
        Target(tokens, command).Draw(image, layer.x, layer.y);
        return true;
    }
    const auto& drawing = DrawingCommands();
    if (std::find(drawing.begin(), drawing.end(), command) == drawing.end()) return false;
    // Runs before the arguments are read and for every command below, so DrawText can use the
    // canvas without testing for it.
    Canvas& target = Target(tokens, command);
    if (command == "fill") {
        target.FillRect(0, 0, target.Width(), target.Height(),
                        context.ReadColourKey(tokens, "the fill colour"));
    } else if (command == "rect") {
        // The numbers are read into variables because declarations run from left to right, whereas
        // C++ leaves the order of calls inside an argument list open. Reading two tokens within
        // one call could swap them.
        int x = tokens.Int("x", -4096, 4096), y = tokens.Int("y", -4096, 4096);
        int w = tokens.Int("the width", 0, 4096), h = tokens.Int("the height", 0, 4096);
        target.FillRect(x, y, w, h, context.ReadColourKey(tokens, "the colour"));
    } else if (command == "line") {
        int x0 = tokens.Int("x0", -4096, 4096), y0 = tokens.Int("y0", -4096, 4096);
        int x1 = tokens.Int("x1", -4096, 4096), y1 = tokens.Int("y1", -4096, 4096);
        target.Line(x0, y0, x1, y1, context.ReadColourKey(tokens, "the colour"));
    } else if (command == "disc") {
        int x = tokens.Int("the centre x", -4096, 4096),
            y = tokens.Int("the centre y", -4096, 4096);
        int r = tokens.Int("the radius", 0, 4096);
        target.Disc(x, y, r, context.ReadColourKey(tokens, "the colour"));
    } else if (command == "ellipse") {
        int x = tokens.Int("the centre x", -4096, 4096),
            y = tokens.Int("the centre y", -4096, 4096);
        int rx = tokens.Int("the x radius", 1, 4096), ry = tokens.Int("the y radius", 1, 4096);
        target.Ellipse(x, y, rx, ry, context.ReadColourKey(tokens, "the colour"));
    } else if (command == "gradient") {
        int x = tokens.Int("x", -4096, 4096), y = tokens.Int("y", -4096, 4096);
        int w = tokens.Int("the width", 0, 4096), h = tokens.Int("the height", 0, 4096);
        std::string bands = tokens.Word("the gradient colours, top first (for example 'abc')");
        // The bands come as one plain word, not through ReadColourKey, so their characters are
        // checked here.
        int unknown = context.FirstUnknownKey(bands);
        if (unknown >= 0)
            tokens.Fail("expected gradient colours from the palette but '" +
                        std::string(1, bands[unknown]) + "' is not in it");
        target.Gradient(x, y, w, h, bands);
    } else if (command == "scatter") {
        int x = tokens.Int("x", -4096, 4096), y = tokens.Int("y", -4096, 4096);
        int w = tokens.Int("the width", 0, 4096), h = tokens.Int("the height", 0, 4096);
        char c = context.ReadColourKey(tokens, "the colour");
        double density = tokens.Number("the density", 0, 1);
        // The upper limit of 1073741824 fits an int, and a seed that is never negative converts to
        // uint32_t unchanged.
        int seed = tokens.Int("the seed", 0, 1 << 30);
        std::optional<char> over;
        if (tokens.Accept("over"))
            over = context.ReadColourKey(tokens, "the colour to scatter over");
        target.Scatter(x, y, w, h, c, density, static_cast<uint32_t>(seed), over);
    } else if (command == "repeat") {
        const Canvas& tile = context.Image(tokens, tokens.Word("the name of the image to repeat"));
        int x = tokens.Int("x", -4096, 4096), y = tokens.Int("y", -4096, 4096);
        int w = tokens.Int("the width", 0, 4096), h = tokens.Int("the height", 0, 4096);
        target.Repeat(tile, x, y, w, h);
    } else if (command == "swap") {
        CharMap map = context.ReadSwapItems(tokens);
        // Without 'within' the swap covers the whole canvas; with it, only a disc.
        if (!tokens.Accept("within")) {
            target.Remap(map);
            return true;
        }
        int x = tokens.Int("the centre x", -4096, 4096),
            y = tokens.Int("the centre y", -4096, 4096);
        target.RemapDisc(map, x, y, tokens.Int("the radius", 0, 4096));
    } else if (command == "silhouette") {
        target.Silhouette(context.ReadColourKey(tokens, "the silhouette colour"));
    } else if (command == "mirror") {
        // The target refers to the block's canvas, so the assignment replaces the picture itself.
        target = target.Mirrored();
    } else if (command == "flip") {
        target = target.Flipped();
    } else {
        DrawText(tokens);
    }
    return true;
}

// Draws one line of text, one image per character. With the font 'big', 'A' is the image 'big_A'
// and a blank is 'big_space'. After each glyph x moves by its width plus the spacing: from x 10, a
// glyph 5 wide with spacing 1 puts the next at 16. A negative spacing moves glyphs closer
// together. Read's canvas must exist already.
void DrawingBlock::DrawText(LineTokens& tokens) {
    Canvas& target = *canvas;
    int x = tokens.Int("x", -4096, 4096), y = tokens.Int("y", -4096, 4096);
    std::string font = tokens.Word("the font (glyphs are images named FONT_<character>)");
    std::string text = tokens.Word("the text in double quotes");
    int spacing = 1;
    if (tokens.Accept("spacing")) spacing = tokens.Int("the letter spacing", -16, 64);
    for (char c : text) {
        std::string glyph = font + "_" + (c == ' ' ? std::string("space") : std::string(1, c));
        if (!context.HasImage(glyph))
            tokens.Fail("expected a glyph image named '" + glyph + "' for '" + std::string(1, c) +
                        "'");
        const Canvas& image = context.Image(tokens, glyph);
        target.Draw(image, x, y);
        x += image.Width() + spacing;
    }
}

// The first 'frame' line keeps what was drawn so far as the base of all frames. Each later one
// stores the frame above it, which leaves the last frame for Finish to store.
void DrawingBlock::StartFrame(const LineTokens& tokens) {
    if (result.framed) {
        if (!canvas) tokens.Fail("expected the frame above to draw something");
        result.frames.push_back(*canvas);
    } else {
        result.framed = true;
        base = canvas;
    }
    // This is a copy, so drawing in a frame leaves the base as it was. If nothing came before the
    // first 'frame', the canvas is empty and every frame has to draw its own.
    canvas = base;
}

void DrawingBlock::Finish(const LineTokens& tokens) {
    // A block with a size and nothing drawn is a blank image, such as a font's space.
    if (!canvas && size && !result.framed) canvas = Canvas(size->first, size->second);
    if (!canvas)
        tokens.Fail(result.framed ? "expected the last frame to draw something"
                                  : "expected the block to draw something");
    // Stored before the checks so that the last frame, or the only image, is checked and outlined
    // like the others.
    result.frames.push_back(*canvas);
    if (fpsGiven && !result.framed)
        tokens.Fail("'fps' and 'once' time frames, but this block has no 'frame' lines");
    // The outline comes after all drawing, so it follows the finished picture. Frame 0 is already
    // outlined when the others are compared with it, so the test relies on Outline keeping the
    // size. The message counts frames from 0.
    for (size_t i = 0; i < result.frames.size(); ++i) {
        Canvas& frame = result.frames[i];
        if (frame.Width() != result.frames.front().Width() ||
            frame.Height() != result.frames.front().Height())
            tokens.Fail("expected every frame to have the size of the first one, but frame " +
                        std::to_string(i) + " differs");
        if (outline) frame.Outline(*outline);
    }
    // All frames have the same size by now, so the first speaks for them all. A tile of 32x16
    // passes and 24x16 fails; the sheet layout divides by 16 and would lose the remainder.
    const Canvas& first = result.frames.front();
    if (kind == BlockKind::Tile && (first.Width() % 16 != 0 || first.Height() % 16 != 0))
        tokens.Fail("expected a tile to be a multiple of 16 pixels wide and high but it is " +
                    std::to_string(first.Width()) + "x" + std::to_string(first.Height()));
}

}  // namespace rpg::tools
