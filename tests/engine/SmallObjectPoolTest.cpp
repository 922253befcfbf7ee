#include "engine/SmallObjectPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace rpg::test {

// A freed slot goes to the next request of its size class, and only of that class; sizes past
// the largest class come from the ordinary heap.
TEST(SmallObjectPoolTest, AFreedSlotServesTheNextRequestOfItsSizeClass) {
    void* first = SmallObjectPool::Allocate(40);
    std::memset(first, 0xab, 40);
    SmallObjectPool::Free(first, 40);
    void* other = SmallObjectPool::Allocate(200);
    EXPECT_NE(other, first);
    void* again = SmallObjectPool::Allocate(48);  // the same 16-byte class as 40
    EXPECT_EQ(again, first);
    std::memset(again, 0, 48);  // writable again once handed out
    SmallObjectPool::Free(again, 48);
    SmallObjectPool::Free(other, 200);

    void* large = SmallObjectPool::Allocate(4096);
    std::memset(large, 0, 4096);
    SmallObjectPool::Free(large, 4096);
}

// A class keeps handing out slots past the end of its slab: each one its own, whole and on a
// cache line of its own when it is a line long.
TEST(SmallObjectPoolTest, SlotsKeepComingWholeAndLineAlignedAcrossSlabs) {
    std::vector<void*> slots;
    std::set<void*> distinct;
    for (int i = 0; i < 3000; ++i) {  // past two 64 KiB slabs of 64-byte slots
        void* slot = SmallObjectPool::Allocate(64);
        std::memset(slot, i & 0xff, 64);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(slot) % 64, 0u);
        slots.push_back(slot);
        distinct.insert(slot);
    }
    EXPECT_EQ(distinct.size(), slots.size());
    for (size_t i = 0; i < slots.size(); ++i)
        EXPECT_EQ(static_cast<unsigned char*>(slots[i])[63], i & 0xff) << "slot " << i;
    for (void* slot : slots)
        SmallObjectPool::Free(slot, 64);
}

#if defined(__SANITIZE_ADDRESS__)
// Pooled objects (components, scene objects, reference lives) get the same use-after-free
// reports as heap objects would.
TEST(SmallObjectPoolDeathTest, TheAddressSanitizerReportsAReadOfAFreedSlot) {
    auto* slot = static_cast<volatile char*>(SmallObjectPool::Allocate(64));
    slot[8] = 1;
    SmallObjectPool::Free(const_cast<char*>(slot), 64);
    EXPECT_DEATH((void)slot[8], "use-after-poison");
    SmallObjectPool::Free(SmallObjectPool::Allocate(64), 64);
}
#endif

}  // namespace rpg::test
