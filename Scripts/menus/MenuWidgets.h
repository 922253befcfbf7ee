#pragma once

#include <string>
#include <vector>

#include "Scripts/state/TableEntry.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/ValueBar.h"

namespace rpg {

// Null-safe writes to the labels, bars and pictures of the menu screens: an entry the scene data
// left empty, or an array shorter than the party, is skipped.

inline void SetText(const Ref<Text>& label, std::string text) {
    if (Text* t = label) t->SetText(std::move(text));
}

// The maximum first, so that the value is not cut by the old one.
inline void SetBar(const Ref<ValueBar>& bar, int value, int maximum) {
    if (ValueBar* b = bar) {
        b->SetMaxValue(float(maximum));
        b->SetValue(float(value));
    }
}

inline void SetPicture(const Ref<Image>& picture, const Sprite* sprite) {
    if (Image* image = picture) image->SetSprite(sprite);
}
// Opaque white, or fully transparent white.
inline void SetOpaque(const Ref<Image>& picture, bool opaque) {
    if (Image* image = picture) image->SetColor({1, 1, 1, opaque ? 1.0f : 0.0f});
}

template <class T>
Ref<T> At(const std::vector<Ref<T>>& entries, size_t index) {
    return EntryOrNone(entries, int(index));
}

}  // namespace rpg
