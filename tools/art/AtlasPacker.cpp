/*
 * Turns a list of sprites into one rectangle per sprite plus the atlas size. Identical pictures
 * are first grouped under one owner, then only the owners are sorted and placed in rows from left
 * to right. The rows' width comes from the total area, which keeps the atlas roughly square, and
 * at the end each duplicate takes its owner's rectangle.
 */
#include "tools/art/AtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace rpg::tools {

namespace {

constexpr int padding = 1;

int CeilPowerOfTwo(int value) {
    int result = 1;
    while (result < value)
        result *= 2;
    return result;
}

}  // namespace

AtlasLayout PackAtlas(const std::vector<SpriteDef>& sprites) {
    AtlasLayout layout;
    layout.rects.resize(sprites.size());
    // The first sprite with each picture is placed; the others point at it.
    std::map<std::tuple<int, int, std::string>, size_t> firstWithPixels;
    std::vector<size_t> owner(sprites.size());
    std::vector<size_t> unique;
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Canvas& image = sprites[i].image;
        auto [found, added] = firstWithPixels.emplace(
            std::make_tuple(image.Width(), image.Height(), image.Cells()), i);
        owner[i] = found->second;
        if (added) unique.push_back(i);
    }
    long area = 0;
    int widest = 1;
    for (size_t i : unique) {
        area += static_cast<long>(sprites[i].image.Width() + padding) *
                (sprites[i].image.Height() + padding);
        widest = std::max(widest, sprites[i].image.Width());
    }
    // Three 16x16 sprites give 3 * 17 * 17 = 867, whose root rounds up to 30 and then to 32. The
    // widest sprite wins if it is larger, so every sprite fits on a shelf.
    int width = std::max(widest, CeilPowerOfTwo(static_cast<int>(std::ceil(std::sqrt(area)))));
    std::stable_sort(unique.begin(), unique.end(), [&sprites](size_t a, size_t b) {
        const Canvas &first = sprites[a].image, &second = sprites[b].image;
        if (first.Height() != second.Height()) return first.Height() > second.Height();
        return first.Width() > second.Width();
    });
    int x = 0, y = 0, shelfHeight = 0;
    for (size_t i : unique) {
        const Canvas& image = sprites[i].image;
        // The first sprite of a shelf never wraps, so no empty shelf arises.
        if (x > 0 && x + image.Width() > width) {
            x = 0;
            y += shelfHeight + padding;
            shelfHeight = 0;
        }
        layout.rects[i] = {x, y, image.Width(), image.Height()};
        x += image.Width() + padding;
        shelfHeight = std::max(shelfHeight, image.Height());
        layout.width = std::max(layout.width, x - padding);
    }
    layout.height = y + shelfHeight;
    // An owner owns itself, so its own rectangle survives this loop.
    for (size_t i = 0; i < sprites.size(); ++i)
        layout.rects[i] = layout.rects[owner[i]];
    return layout;
}

}  // namespace rpg::tools
