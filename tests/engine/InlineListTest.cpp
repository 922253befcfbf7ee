#include "engine/physics/InlineList.h"

#include <gtest/gtest.h>

#include <string>

namespace rpg::test {

// Items past the inline room move to the heap whole and in order, whatever their number; a
// cleared list takes new items, and items that own memory give it back (the sanitizer build
// reports a leak or a double free here).
TEST(InlineListTest, ItemsKeepTheirOrderAcrossGrowingAndClearing) {
    for (size_t count : {0u, 1u, 2u, 3u, 9u}) {
        SCOPED_TRACE(count);
        InlineList<std::string, 2> list;
        for (int round = 0; round < 2; ++round) {
            list.clear();
            for (size_t i = 0; i < count; ++i)
                list.push_back(std::string(40, char('a' + i)) + std::to_string(round));
            ASSERT_EQ(list.size(), count);
            size_t i = 0;
            for (const std::string& item : list)
                EXPECT_EQ(item, std::string(40, char('a' + i++)) + std::to_string(round));
            if (count > 0) {
                EXPECT_EQ(&list.back(), &list[count - 1]);
            }
        }
    }
}

// Room reserved up front keeps the items where they were made, as fixture user data needs.
TEST(InlineListTest, ReservedRoomKeepsItemsInPlace) {
    InlineList<int, 1> list;
    list.reserve(5);
    int* first = &list.emplace_back(1);
    for (int i = 2; i <= 5; ++i)
        list.emplace_back(i);
    EXPECT_EQ(first, &list[0]);
    EXPECT_EQ(list[4], 5);
}

}  // namespace rpg::test
