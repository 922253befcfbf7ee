/*
 * Collects a frame's screen commands in drawing order, with their texts and font names in one
 * string buffer that the commands point into by offset. Clear starts a frame without emptying
 * either buffer: while the frame gives the same blocks in the same places as the last one, Append
 * only counts what already lies there. The first difference calls StopRepeating, which cuts both
 * buffers back to the matched part, and further commands go at the end. Finish must come before
 * Commands is read, as it drops unmatched leftovers and closes open clips.
 */
#include "engine/render/ScreenList.h"

#include "platform/Log.h"

namespace rpg {

void ScreenList::Image(const Sprite* sprite, Rect rect, Color color, const ImageStyle& style) {
    StopRepeating();
    if (!sprite) {
        Rectangle(rect, color);
        return;
    }
    ScreenCommand& command = commands.emplace_back();
    command.kind = ScreenCommand::Kind::Image;
    command.rect = rect;
    command.color = color;
    command.sprite = sprite;
    command.image = style;
}

void ScreenList::Rectangle(Rect rect, Color color) {
    StopRepeating();
    ScreenCommand& command = commands.emplace_back();
    command.rect = rect;
    command.color = color;
}

void ScreenList::Text(std::string_view text, Rect rect, const TextStyle& style) {
    StopRepeating();
    // Must follow StopRepeating, which may shorten the buffer: an offset taken before it could
    // point past the kept strings.
    uint32_t textStart = Keep(text), fontStart = Keep(style.font);
    ScreenCommand& command = commands.emplace_back();
    command.kind = ScreenCommand::Kind::Text;
    command.rect = rect;
    command.color = style.color;
    command.textStart = textStart;
    command.textLength = uint32_t(text.size());
    command.fontStart = fontStart;
    command.fontLength = uint32_t(style.font.size());
    command.fontSize = style.size;
    command.horizontal = style.horizontal;
    command.vertical = style.vertical;
    command.wrapWidth = style.wrapWidth;
    command.visibleLength = style.visibleLength;
}

void ScreenList::PushClip(Rect rect) {
    StopRepeating();
    ScreenCommand& command = commands.emplace_back();
    command.kind = ScreenCommand::Kind::PushClip;
    command.rect = rect;
    ++openClips;
}

void ScreenList::PopClip() {
    // Checked before StopRepeating, so an ignored close does not end the repetition.
    if (openClips == 0) {
        WarnOnce("A screen clip was closed that was never opened; ignored");
        return;
    }
    StopRepeating();
    commands.emplace_back().kind = ScreenCommand::Kind::PopClip;
    --openClips;
}

// Text commands point into the strings: the block's own count from its start.
void ScreenList::KeepSince(Mark mark, Block& block) const {
    // Shared by all lists, so an id names one keeping across them. Refilling a block gives it a
    // new id, and Append no longer matches it with its old contents.
    static uint64_t lastId = 0;
    block.commands.assign(commands.begin() + ptrdiff_t(mark.commands),
                          commands.begin() + ptrdiff_t(CommandCount()));
    block.strings.assign(strings, mark.strings, StringCount() - mark.strings);
    block.clips = openClips - mark.clips;
    block.id = ++lastId;
    for (ScreenCommand& command : block.commands) {
        if (command.kind != ScreenCommand::Kind::Text) continue;
        // A text at 45 with the mark at 40 becomes 5 in the block; Append adds the new base back.
        command.textStart -= uint32_t(mark.strings);
        command.fontStart -= uint32_t(mark.strings);
    }
}

// A block given where it was given in the last frame, after the same commands, is there still.
void ScreenList::Append(const Block& block) {
    Given at{block.id, CommandCount(), StringCount()};
    given.push_back(at);
    // The position must match as well as the id: if the commands so far count 20 and the block
    // started at 30 in the last frame, what lies at 20 is not its own.
    if (repeating && given.size() <= lastGiven.size() && lastGiven[given.size() - 1] == at) {
        repeated.commands += block.commands.size();
        repeated.strings += block.strings.size();
        openClips += block.clips;
        return;
    }
    StopRepeating();
    auto base = uint32_t(strings.size());
    strings += block.strings;
    size_t first = commands.size();
    commands.insert(commands.end(), block.commands.begin(), block.commands.end());
    for (size_t i = first; i < commands.size(); ++i) {
        if (commands[i].kind != ScreenCommand::Kind::Text) continue;
        commands[i].textStart += base;
        commands[i].fontStart += base;
    }
    openClips += block.clips;
}

std::string_view ScreenList::TextOf(const ScreenCommand& command) const {
    return std::string_view(strings).substr(command.textStart, command.textLength);
}

std::string_view ScreenList::FontOf(const ScreenCommand& command) const {
    return std::string_view(strings).substr(command.fontStart, command.fontLength);
}

void ScreenList::Clear() {
    openClips = 0;
    lastGiven.swap(given);
    given.clear();
    repeating = true;
    repeated = {};
}

void ScreenList::StopRepeating() {
    if (!repeating) return;
    repeating = false;
    commands.resize(repeated.commands);
    strings.resize(repeated.strings);
}

void ScreenList::Finish() {
    // Needed even when nothing differed: a frame that gave only two of the last frame's three
    // blocks still has the third's commands behind them.
    StopRepeating();
    if (openClips > 0) WarnOnce("A screen clip was left open at the end of a frame; closed");
    while (openClips > 0)
        PopClip();
}

// One flag serves both clip warnings and Clear leaves it set, so a list logs at most one of them
// in its lifetime.
void ScreenList::WarnOnce(const char* text) {
    // A drawer that gets its clips wrong does so every frame.
    if (!warned) Log::Warning(text);
    warned = true;
}

uint32_t ScreenList::Keep(std::string_view text) {
    auto start = uint32_t(strings.size());
    strings.append(text);
    return start;
}

}  // namespace rpg
