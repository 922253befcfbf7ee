/*
 * Turns the text of one art source into an ArtDocument in a single pass over its lines. Loops are
 * expanded first; then the first word of a statement picks the method that reads it. These methods
 * share the line cursor, the context with the palette, images and swaps, and the document being
 * filled. As there is just one pass, a name must be defined above the line that uses it. An import
 * runs a separate parser on another file and merges its palette, images and swaps into this one's
 * context.
 */
#include "tools/art/ArtParser.h"

#include <filesystem>
#include <set>

#include "tools/art/ArtContext.h"
#include "tools/art/CharacterBlock.h"
#include "tools/art/DrawingBlock.h"
#include "tools/art/LoopExpander.h"
#include "tools/common/SourceError.h"

namespace rpg::tools {

// Column comes before row: column 1, row 0 of 'wall' is 'wall_1_0'.
std::string SubTileName(const std::string& block, int column, int row) {
    return block + "_" + std::to_string(column) + "_" + std::to_string(row);
}

namespace {

// Reads one source and is used for a single Parse call, since the cursor is not set back.
class ArtParser {
  public:
    ArtParser(const std::string& file, const std::string& text,
              const std::vector<std::string>& importing)
        : context(file), lines(ExpandLoops(file, SplitSourceLines(text))), importing(importing) {
        // Needs this-> because the constructor's parameter has the same name and is const. With
        // its own file in the chain, a source can be recognised when an import further down leads
        // back to it.
        this->importing.push_back(file);
        document.file = file;
        document.name = SourceStem(file);
    }

    // The loop moves the cursor by one after a statement. A method that takes more lines must
    // therefore leave it on the last line it used, not on the one after; ReadPalette does so by
    // returning at its 'end' line.
    ArtDocument Parse() {
        while (next < lines.size()) {
            LineTokens tokens(context.File(), lines[next]);
            std::string command = tokens.Word("a statement");
            if (command == "tilesheet")
                ReadTileSheet(tokens);
            else if (command == "ppu")
                ReadDefaultPpu(tokens);
            else if (command == "pivot")
                ArtContext::ReadPivot(tokens, pivotX, pivotY);
            else if (command == "palette")
                ReadPalette(tokens);
            else if (command == "swap")
                ReadSwap(tokens);
            else if (command == "part" || command == "sprite" || command == "tile")
                ReadBlock(tokens, command);
            else if (command == "character")
                ReadCharacter(tokens);
            else if (command == "anim")
                ReadAnimation(tokens);
            else if (command == "import")
                ReadImport(tokens);
            else
                tokens.Fail(
                    "expected a statement (tilesheet, ppu, pivot, palette, swap, part, "
                    "sprite, tile, character, anim, import, for) but found '" +
                    command + "'");
            tokens.End();
            ++next;
        }
        if (document.sprites.empty())
            throw SourceError(context.File(), lines.empty() ? 1 : lines.back().number,
                              "expected at least one sprite or tile in the source");
        // Copied at the end because the context grows until the last statement. While reading,
        // look names and colours up in the context; these three members of the document are not
        // filled yet.
        document.palette = context.Colours();
        document.images = context.Images();
        document.swaps = context.Swaps();
        return document;
    }

  private:
    void ReadTileSheet(LineTokens& tokens) {
        // ReadBlock and AddSprite act on the tile sheet flag, so it may not change once a block
        // has been read.
        if (startedContent) tokens.Fail("expected 'tilesheet' before the first image");
        if (!tokens.Accept("columns")) tokens.Fail("expected 'columns N' after 'tilesheet'");
        document.tileSheet = true;
        document.columns = tokens.Int("the number of columns", 1, 256);
    }

    void ReadDefaultPpu(LineTokens& tokens) {
        if (startedContent) tokens.Fail("expected 'ppu' before the first image");
        document.pixelsPerUnit = tokens.Int("the pixels per unit", 1, 1024);
    }

    void ReadPalette(LineTokens& tokens) {
        tokens.End();
        // Kept so that a palette without an 'end' is reported where it starts instead of at the
        // end of the source.
        int header = tokens.Line();
        for (++next; next < lines.size(); ++next) {
            LineTokens entry(context.File(), lines[next]);
            std::string key = entry.Word("a palette character");
            // Tested before the length check, which would otherwise reject 'end' as a palette
            // character.
            if (key == "end") return;
            if (key.size() != 1 || !Palette::IsUsableKey(key[0]))
                entry.Fail(
                    "expected a single palette character (not '.', '#', '\"', '{' or "
                    "'}') but found '" +
                    key + "'");
            // Fails even when the colour is the same, and also for characters that came from an
            // import above. ReadImport is more lenient the other way round.
            if (context.Colours().Has(key[0]))
                entry.Fail("the palette character '" + key + "' is already defined");
            std::string colour = entry.Word("a colour");
            auto rgba = Palette::ParseColour(colour);
            if (!rgba)
                entry.Fail("expected a colour '#rrggbb' or '#rrggbbaa' but found '" + colour + "'");
            entry.End();
            context.Colours().Set(key[0], *rgba);
        }
        throw SourceError(context.File(), header, "expected 'end' to close this palette");
    }

    void ReadImport(LineTokens& tokens) {
        std::string name = tokens.Word("the name of the source to import (without .art)");
        // The name is taken relative to the folder of the importing source, not the working
        // directory.
        std::filesystem::path path =
            std::filesystem::path(context.File()).parent_path() / (name + ".art");
        // The chain runs from the outermost source to this one. If a.art imports b.art and that
        // imports a.art, the second parser holds both paths and stops here instead of recursing
        // without end.
        for (const std::string& file : importing)
            if (std::filesystem::path(file) == path)
                tokens.Fail("'" + path.string() + "' imports itself through this line");
        if (!std::filesystem::exists(path))
            tokens.Fail("expected a source '" + path.string() + "' to import, but there is none");
        ArtDocument imported = ParseArtFile(path.string(), importing);
        // Goes through every byte value. The transparent character is skipped, and a character
        // both sources define is accepted if all four channels agree, so sources may share palette
        // entries.
        for (int key = 0; key < 256; ++key) {
            char c = static_cast<char>(key);
            if (c == Palette::transparent || !imported.palette.Has(c)) continue;
            Rgba theirs = imported.palette.Colour(c);
            if (context.Colours().Has(c)) {
                Rgba ours = context.Colours().Colour(c);
                if (ours.r != theirs.r || ours.g != theirs.g || ours.b != theirs.b ||
                    ours.a != theirs.a)
                    tokens.Fail("the palette character '" + std::string(1, c) +
                                "' has another colour in '" + path.string() + "'");
                continue;
            }
            context.Colours().Set(c, theirs);
        }
        // Unlike colours, image and swap names may not repeat. The names are not added to emitted,
        // so imported images can be drawn from but not used as animation frames. The imported
        // pivot, pixels per unit, sprites and animations are left behind.
        for (const auto& [imageName, image] : imported.images)
            context.AddImage(tokens, imageName, image);
        for (const auto& [swapName, map] : imported.swaps)
            context.AddSwap(tokens, swapName, map);
    }

    void ReadSwap(LineTokens& tokens) {
        std::string name = tokens.Word("the swap name");
        // Also refuses a name shaped like a pair, such as 'a>b', which ReadSwapItems would read as
        // a pair and not look up.
        if (context.IsSwapItem(name)) tokens.Fail("the swap name '" + name + "' is already used");
        // The items are read before the name is stored, so a swap can build on earlier swaps but
        // not on itself.
        context.AddSwap(tokens, name, context.ReadSwapItems(tokens));
    }

    std::string ReadNewName(LineTokens& tokens, const std::string& what) {
        std::string name = tokens.Word("the " + what + " name");
        if (name.find_first_of("{}\"") != std::string::npos)
            tokens.Fail("expected a name without braces or quotes but found '" + name + "'");
        // From here on 'tilesheet' and 'ppu' are refused. Whether the name is new is checked
        // later, when the image or animation is added.
        startedContent = true;
        return name;
    }

    void AddSprite(const LineTokens& tokens, const std::string& name, const Canvas& image,
                   const DrawnBlock& block) {
        // Comes first because it fails on a duplicate name, before the sprite enters the document.
        context.AddImage(tokens, name, image);
        // The values are matched by position, so they must follow the order of the members of
        // SpriteDef.
        document.sprites.push_back({name, image, block.pivotX, block.pivotY, block.pixelsPerUnit,
                                    tokens.Line(), block.solids, block.properties});
        emitted.insert(name);
        if (!document.tileSheet) return;
        // A tile larger than one 16 by 16 cell can also be named cell by cell in animations: 32 by
        // 48 pixels give 2 columns and 3 rows, so six names from name_0_0 to name_1_2. A single
        // cell has just its own name.
        int columns = image.Width() / 16, rows = image.Height() / 16;
        if (columns * rows > 1)
            for (int row = 0; row < rows; ++row)
                for (int column = 0; column < columns; ++column)
                    emitted.insert(SubTileName(name, column, row));
    }

    void ReadBlock(LineTokens& tokens, const std::string& command) {
        BlockKind kind = command == "part"   ? BlockKind::Part
                         : command == "tile" ? BlockKind::Tile
                                             : BlockKind::Sprite;
        if (kind == BlockKind::Tile && !document.tileSheet)
            tokens.Fail(
                "'tile' belongs in a tile sheet: start the source with 'tilesheet columns N'");
        if (kind == BlockKind::Sprite && document.tileSheet)
            tokens.Fail("a tile sheet holds tiles: use 'tile' instead of 'sprite'");
        std::string name = ReadNewName(tokens, command);
        tokens.End();
        DrawnBlock defaults;
        // The pivot in force at this point is used, so a 'pivot' statement affects the blocks
        // below it and not those above.
        defaults.pivotX = pivotX, defaults.pivotY = pivotY;
        defaults.pixelsPerUnit = document.pixelsPerUnit;
        // Copies the header and moves the cursor to the first line of the body.
        SourceLine header = lines[next++];
        DrawnBlock block = DrawingBlock(context, kind, header, defaults).Read(lines, next);
        // Errors about names, and the line stored in the sprites, point to the header and not into
        // the body.
        LineTokens at(context.File(), header);
        for (size_t i = 0; i < block.frames.size(); ++i) {
            // A framed block 'walk' with three frames gives walk_0, walk_1 and walk_2. The index
            // is added even if there is just one frame.
            std::string frameName = block.framed ? name + "_" + std::to_string(i) : name;
            if (kind == BlockKind::Part)
                context.AddImage(at, frameName, block.frames[i]);
            else
                AddSprite(at, frameName, block.frames[i], block);
        }
        // The frames of a part are stored as images and not as sprites, so they get no animation.
        // For the other kinds the animation takes the block's plain name.
        if (block.framed && kind != BlockKind::Part) {
            AnimationDef animation{name, {}, block.fps, block.loop, header.number};
            for (size_t i = 0; i < block.frames.size(); ++i)
                animation.frames.push_back(name + "_" + std::to_string(i));
            AddAnimation(at, animation);
        }
    }

    void ReadCharacter(LineTokens& tokens) {
        if (document.tileSheet) tokens.Fail("a tile sheet holds tiles, not characters");
        std::string name = ReadNewName(tokens, "character");
        tokens.End();
        SourceLine header = lines[next++];
        // CharacterBlock adds to the document directly, without AddSprite or AddAnimation. These
        // sizes mark where its additions begin, so that their names can be recorded afterwards;
        // without that, a later 'anim' could not use its sprites and a repeated animation name
        // would go unnoticed.
        size_t firstSprite = document.sprites.size();
        size_t firstAnimation = document.animations.size();
        CharacterBlock(context, header, name, document).Read(lines, next, document);
        for (size_t i = firstSprite; i < document.sprites.size(); ++i)
            emitted.insert(document.sprites[i].name);
        for (size_t i = firstAnimation; i < document.animations.size(); ++i)
            if (!animationNames.insert(document.animations[i].name).second)
                tokens.Fail("the animation name '" + document.animations[i].name +
                            "' is already used");
    }

    void ReadAnimation(LineTokens& tokens) {
        AnimationDef animation;
        animation.name = ReadNewName(tokens, "animation");
        animation.line = tokens.Line();
        // The options have a fixed order: fps first, then 'once' or 'loop'. In 'anim walk once fps
        // 6', the word 'fps' is taken as a frame name.
        if (tokens.Accept("fps")) animation.fps = tokens.Number("the frames per second", 0.1, 120);
        if (tokens.Accept("once"))
            animation.loop = false;
        else
            tokens.Accept("loop");
        if (tokens.AtEnd()) tokens.Fail("expected the animation's frames (sprite names)");
        while (!tokens.AtEnd()) {
            std::string frame = tokens.Word("a frame");
            int repeat = 1;
            // A frame may be held: 'walk_0*3' is cut to 'walk_0' and added three times in a row.
            // The last star counts, and 'walk_0*' without a number fails.
            size_t star = frame.rfind('*');
            if (star != std::string::npos) {
                if (!ParseInt(frame.substr(star + 1), repeat) || repeat < 1 || repeat > 100)
                    tokens.Fail("expected 'name*N' with N from 1 to 100 but found '" + frame + "'");
                frame.resize(star);
            }
            // Checked after the star is removed, against the sprites, tiles and tile cells of this
            // source. Parts are not among them.
            if (!emitted.count(frame))
                tokens.Fail(
                    "expected a frame that names a sprite or tile defined above but found '" +
                    frame + "'");
            animation.frames.insert(animation.frames.end(), repeat, frame);
        }
        AddAnimation(tokens, animation);
    }

    void AddAnimation(const LineTokens& tokens, const AnimationDef& animation) {
        if (!animationNames.insert(animation.name).second)
            tokens.Fail("the animation name '" + animation.name + "' is already used");
        document.animations.push_back(animation);
    }

    ArtContext context;
    std::vector<SourceLine> lines;
    // Index of the line being read; the blocks advance it as they take their own lines.
    size_t next = 0;
    ArtDocument document;
    double pivotX = 0.5;
    double pivotY = 0.5;
    bool startedContent = false;
    std::vector<std::string> importing;
    // Names that an animation may use as frames.
    std::set<std::string> emitted;
    std::set<std::string> animationNames;
};

}  // namespace

// Takes the text apart from the path, so no source file has to exist for it. The path still names
// the document, appears in errors and decides where imports are looked for.
ArtDocument ParseArt(const std::string& file, const std::string& text,
                     const std::vector<std::string>& importing) {
    return ArtParser(file, text, importing).Parse();
}

ArtDocument ParseArtFile(const std::string& path, const std::vector<std::string>& importing) {
    return ParseArt(path, ReadTextFile(path), importing);
}

}  // namespace rpg::tools
