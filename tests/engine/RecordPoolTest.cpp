#include "engine/physics/RecordPool.h"

#include <gtest/gtest.h>

#include <vector>

namespace rpg::test {

namespace {

struct Slot {
    int value = 0;
};

std::vector<Slot*> Visited(RecordPool<Slot>& pool) {
    std::vector<Slot*> seen;
    pool.ForEach([&seen](Slot& slot) { seen.push_back(&slot); });
    return seen;
}

}  // namespace

// The physics step goes over areas in slot order, which decides the order of contacts and their
// callbacks: slots keep their place across the chunks, and the latest freed slot comes back
// first, reset, in its old place.
TEST(RecordPoolTest, SlotsStayInTheOrderTheyWereMadeAndFreedOnesComeBackLatestFirst) {
    RecordPool<Slot> pool;
    std::vector<Slot*> made;
    for (int i = 0; i < 100; ++i) {  // past the first chunks
        made.push_back(&pool.Take());
        made.back()->value = i + 1;
    }
    EXPECT_EQ(Visited(pool), made);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(made[size_t(i)]->value, i + 1);

    pool.Give(*made[10]);
    pool.Give(*made[70]);
    EXPECT_EQ(made[70]->value, 0);
    EXPECT_EQ(&pool.Take(), made[70]);
    EXPECT_EQ(&pool.Take(), made[10]);
    Slot* next = &pool.Take();
    made.push_back(next);
    EXPECT_EQ(Visited(pool), made);
}

}  // namespace rpg::test
