/*
 * Turns one atlas JSON file into sprites, animation clips and a still clip for each sprite, and
 * serves them to the content library by name. Load checks the header entries first, then the
 * sprites, then the animations, because clips hold pointers into the sprite list. The two indexes
 * store positions in the lists, so a name is indexed just before its entry is pushed. The "sprite"
 * and "animation clip" kinds fetch the atlas through the library and hand out pointers into it.
 */
#include "engine/render/Atlas.h"

#include <cmath>
#include <filesystem>

#include "engine/ContentLibrary.h"
#include "engine/render/DataReader.h"

namespace rpg {

namespace {

bool Positive(DataReader& reader, const Value& record, const char* key, int& out) {
    if (!reader.Require(record, key, out)) return false;
    if (out > 0) return true;
    // Require has already reported a missing or unreadable entry. Here the key is pushed so that
    // the fault's pointer names the entry, not the record around it.
    reader.Push(key);
    reader.Fault("expected a whole number above 0, got " + std::to_string(out));
    reader.Pop();
    return false;
}

// Claims the name for position `at`, which the caller must fill next. Call it as the last check: a
// refusal after it would leave the index pointing past the list.
bool Unique(DataReader& reader, std::map<std::string, size_t, std::less<>>& index,
            const std::string& name, size_t at, const char* what) {
    if (index.emplace(name, at).second) return true;
    reader.Fault(std::string("a second ") + what + " named \"" + name + "\"");
    return false;
}

// Splits "<atlas>#<item>"; false with the reason in `error`.
bool SplitName(const std::string& name, std::string& atlas, std::string& item, std::string& error) {
    // The first '#' splits: "hero#walk" gives "hero" and "walk", and "a#b#c" gives "a" and "b#c".
    // "#walk" and "hero#" are refused, so neither part is ever empty.
    size_t hash = name.find('#');
    if (hash == std::string::npos || hash == 0 || hash + 1 == name.size()) {
        error = "expected \"<atlas>#<name>\"";
        return false;
    }
    atlas = name.substr(0, hash);
    item = name.substr(hash + 1);
    return true;
}

// Points into an atlas that the library keeps as long as itself.
std::shared_ptr<const void> Borrowed(const void* item) {
    // Sharing with an empty shared_ptr gives a pointer that owns nothing and never deletes the
    // item. A null item becomes a null result, which tells the caller that the lookup failed.
    return item ? std::shared_ptr<const void>(std::shared_ptr<const void>(), item) : nullptr;
}

}  // namespace

void Atlas::ReadSprite(DataReader& reader, const Value& record, const std::string& image, int width,
                       int height, float pixelsPerUnit) {
    if (!reader.ExpectRecord(record, "a sprite record",
                             {"name", "x", "y", "w", "h", "pivotX", "pivotY", "pixelsPerUnit"}))
        return;
    Sprite sprite;
    sprite.atlas = name;
    sprite.image = image;
    sprite.pixelsPerUnit = pixelsPerUnit;
    bool ok = reader.Require(record, "name", sprite.spriteName);
    // The call stands before `&& ok` so that it runs even after an earlier failure, and one pass
    // reports every bad entry of the record.
    ok = reader.Require(record, "x", sprite.rect.x) && ok;
    ok = reader.Require(record, "y", sprite.rect.y) && ok;
    ok = Positive(reader, record, "w", sprite.rect.width) && ok;
    ok = Positive(reader, record, "h", sprite.rect.height) && ok;
    ok = reader.Require(record, "pivotX", sprite.pivot.x) && ok;
    ok = reader.Require(record, "pivotY", sprite.pivot.y) && ok;
    // A sprite's own value replaces the atlas-wide one passed in; without the entry that one
    // stays.
    if (record.Find("pixelsPerUnit")) {
        int own = 0;
        ok = Positive(reader, record, "pixelsPerUnit", own) && ok;
        sprite.pixelsPerUnit = float(own);
    }
    if (!ok) return;
    const PixelRect& r = sprite.rect;
    // The far edges may touch the image's edge: in a 64 wide image x 48 with w 16 ends at 64 and
    // passes, while x 49 ends at 65 and faults.
    if (r.x < 0 || r.y < 0 || r.x + r.width > width || r.y + r.height > height) {
        reader.Fault("sprite \"" + sprite.spriteName + "\" (" + std::to_string(r.x) + ", " +
                     std::to_string(r.y) + ", " + std::to_string(r.width) + "x" +
                     std::to_string(r.height) + ") lies outside the " + std::to_string(width) +
                     "x" + std::to_string(height) + " image");
        return;
    }
    // sprites.size() is the position that the push_back below fills. Nothing may return between
    // the two.
    if (!Unique(reader, spriteIndex, sprite.spriteName, sprites.size(), "sprite")) return;
    sprite.name = name + "#" + sprite.spriteName;
    sprites.push_back(std::move(sprite));
}

void Atlas::ReadAnimation(DataReader& reader, const Value& record) {
    if (!reader.ExpectRecord(record, "an animation record", {"name", "frames", "fps", "loop"}))
        return;
    AnimationClip clip;
    std::string clipName;
    std::vector<std::string> frames;
    bool ok = reader.Require(record, "name", clipName);
    ok = reader.Require(record, "frames", frames) && ok;
    ok = reader.Require(record, "fps", clip.fps) && ok;
    ok = reader.Require(record, "loop", clip.loop) && ok;
    if (!ok) return;
    // Written as a negation so that a NaN is refused too, since every comparison with NaN is
    // false.
    if (!(clip.fps > 0)) {
        reader.Push("fps");
        reader.Fault("expected frames per second above 0, got " + std::to_string(clip.fps));
        reader.Pop();
        return;
    }
    if (frames.empty()) {
        reader.Push("frames");
        reader.Fault("expected at least one frame");
        reader.Pop();
        return;
    }
    reader.Push("frames");
    for (size_t i = 0; i < frames.size(); ++i) {
        // Only sprites already read are found, so a sprite that was refused above also faults in
        // each animation that uses it.
        const Sprite* frame = FindSprite(frames[i]);
        if (!frame) {
            reader.Push(i);
            reader.Fault("no sprite \"" + frames[i] + "\" in this atlas");
            reader.Pop();
            ok = false;
        }
        // A missing frame puts a null in the list, but `ok` is then false and the clip is dropped
        // after the loop, once all its missing frames are reported.
        clip.frames.push_back(frame);
    }
    reader.Pop();
    if (!ok || !Unique(reader, animationIndex, clipName, animations.size(), "animation")) return;
    clip.name = name + "#" + clipName;
    animations.push_back(std::move(clip));
}

// The index compares with std::less<>, so a string_view is looked up without building a string.
const Sprite* Atlas::FindSprite(std::string_view sprite) const {
    auto it = spriteIndex.find(sprite);
    return it == spriteIndex.end() ? nullptr : &sprites[it->second];
}

const AnimationClip* Atlas::FindClip(std::string_view clip) const {
    // An animation hides the still of a sprite with the same name.
    if (auto it = animationIndex.find(clip); it != animationIndex.end())
        return &animations[it->second];
    auto it = spriteIndex.find(clip);
    // The sprite index serves the stills as well, because both lists have the same order. Load
    // fills the stills last, so this needs a fully loaded atlas.
    return it == spriteIndex.end() ? nullptr : &stills[it->second];
}

std::shared_ptr<const Atlas> Atlas::Load(const std::string& name, const std::string& file,
                                         std::string& error) {
    DataReader reader(file);
    auto atlas = std::make_shared<Atlas>();
    atlas->name = name;
    atlas->file = file;
    // A reference to the reader's own document, taken while that is still empty; it shows the
    // parsed content once Load below has run.
    const Value& document = reader.Document();
    if (reader.Load() && reader.ExpectRecord(document, "an atlas record",
                                             {"image", "width", "height", "pixelsPerUnit",
                                              "sprites", "animations"})) {
        std::string image;
        int width = 0, height = 0, pixelsPerUnit = 0;
        bool ok = reader.Require(document, "image", image);
        ok = Positive(reader, document, "width", width) && ok;
        ok = Positive(reader, document, "height", height) && ok;
        ok = Positive(reader, document, "pixelsPerUnit", pixelsPerUnit) && ok;
        // With a bad header the sprites are not read, as their rectangles would be checked against
        // a width or height of 0.
        const Value::List* sprites = ok ? reader.List(document, "sprites", true) : nullptr;
        if (sprites) {
            std::string imagePath = (std::filesystem::path(file).parent_path() / image).string();
            // Clips point at sprites: the list never grows beyond this.
            atlas->sprites.reserve(sprites->size());
            reader.Push("sprites");
            for (size_t i = 0; i < sprites->size(); ++i) {
                reader.Push(i);
                atlas->ReadSprite(reader, (*sprites)[i], imagePath, width, height,
                                  float(pixelsPerUnit));
                reader.Pop();
            }
            reader.Pop();
        }
        // Asked for even when the sprites failed, so that an entry of the wrong kind is still
        // reported. An atlas without animations is fine.
        const Value::List* animations = reader.List(document, "animations", false);
        // Without a sprite list, every frame name would fault as unknown and bury the real cause.
        if (sprites && animations) {
            reader.Push("animations");
            for (size_t i = 0; i < animations->size(); ++i) {
                reader.Push(i);
                atlas->ReadAnimation(reader, (*animations)[i]);
                reader.Pop();
            }
            reader.Pop();
        }
    }
    // Checked once at the end, so the caller gets the faults of the whole file together and never
    // a half-read atlas.
    if (reader.Failed()) {
        error = reader.Errors();
        return nullptr;
    }
    // The sprite list is complete and no longer moves, so its addresses can be kept.
    for (const Sprite& sprite : atlas->sprites)
        atlas->stills.push_back({sprite.name, {&sprite}, 1, false});
    return atlas;
}

const Atlas* Atlas::Find(ContentLibrary& library, const std::string& name, std::string& error) {
    // The cast relies on the "atlas" kind below storing a const Atlas.
    return static_cast<const Atlas*>(library.Asset("atlas", name, error));
}

void RegisterSpriteAssets(ContentLibrary& library) {
    library.RegisterAssetKind("atlas", [&library](const std::string& name, std::string& error) {
        std::string relative = "art/" + name + ".atlas.json";
        std::string file = library.FindFile(relative);
        if (file.empty()) {
            error = "there is no " + relative + " in the content folder or the generated assets";
            return std::shared_ptr<const void>();
        }
        // The conversion to void keeps the deleter of the Atlas, so the library can destroy it
        // without knowing its type. When Load fails, this is null and `error` is already set.
        return std::shared_ptr<const void>(Atlas::Load(name, file, error));
    });
    library.RegisterAssetKind("sprite", [&library](const std::string& name, std::string& error) {
        std::string atlasName, spriteName;
        if (!SplitName(name, atlasName, spriteName, error)) return std::shared_ptr<const void>();
        // Going through the library, instead of calling Load, keeps the atlas owned there, which
        // the borrowed pointer returned below depends on.
        const Atlas* atlas = Atlas::Find(library, atlasName, error);
        if (!atlas) return std::shared_ptr<const void>();
        const Sprite* sprite = atlas->FindSprite(spriteName);
        if (!sprite) error = "atlas " + atlas->file + " has no sprite \"" + spriteName + "\"";
        return Borrowed(sprite);
    });
    library.RegisterAssetKind(
        "animation clip", [&library](const std::string& name, std::string& error) {
            std::string atlasName, clipName;
            if (!SplitName(name, atlasName, clipName, error)) return std::shared_ptr<const void>();
            const Atlas* atlas = Atlas::Find(library, atlasName, error);
            if (!atlas) return std::shared_ptr<const void>();
            const AnimationClip* clip = atlas->FindClip(clipName);
            if (!clip)
                error = "atlas " + atlas->file + " has no animation or sprite \"" + clipName + "\"";
            return Borrowed(clip);
        });
}

}  // namespace rpg
