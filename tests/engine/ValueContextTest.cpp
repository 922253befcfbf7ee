/*
 * Checks how a value context tracks its place in a JSON document: pushed keys extend a pointer,
 * pops cut it back, and a saved pointer can be put back and continued from.
 */
#include <gtest/gtest.h>

#include "platform/Reflection.h"

namespace rpg::test {

TEST(ValueContextTest, KeysJoinIntoAJsonPointerWithItsOwnCharactersEscaped) {
    struct Case {
        std::vector<std::string> keys;
        std::string pointer;
    };
    // "~" becomes ~0 and "/" becomes ~1, so "d~/e" gives d~0~1e, and an empty key still adds its
    // slash. The lengths are explicit because a plain literal would end at the zero byte.
    const Case cases[] = {
        {{}, ""},
        {{"objects", "0", "components"}, "/objects/0/components"},
        {{"a/b", "~c", "d~/e"}, "/a~1b/~0c/d~0~1e"},
        {{"", "x", ""}, "//x/"},
        {{std::string("nul\0in", 6)}, std::string("/nul\0in", 7)},
    };
    for (const Case& c : cases) {
        ValueContext context;
        for (const std::string& key : c.keys)
            context.Push(key);
        EXPECT_EQ(context.Pointer(), c.pointer);
        for (size_t i = 0; i < c.keys.size(); ++i)
            context.Pop();
        EXPECT_EQ(context.Pointer(), "") << c.pointer;
    }
}

TEST(ValueContextTest, PopsGoOnIntoALocationThatWasPutBack) {
    ValueContext context;
    context.Push("objects");
    context.Push(size_t(12));
    context.Push("set/Hat");
    const std::string saved = context.Pointer();
    // Moves the context on to /objects/12/elsewhere/deeper, so that SetPointer has a different and
    // longer location to replace.
    context.Pop();
    context.Push("elsewhere");
    context.Push("deeper");

    context.SetPointer(saved);
    EXPECT_EQ(context.Pointer(), "/objects/12/set~1Hat");
    context.Push("x");
    EXPECT_EQ(context.Pointer(), "/objects/12/set~1Hat/x");
    context.Pop();
    context.Pop();
    EXPECT_EQ(context.Pointer(), "/objects/12") << "the escaped slash is not a key's start";
    context.Push("map");
    EXPECT_EQ(context.Pointer(), "/objects/12/map");
    context.Pop();
    context.Pop();
    context.Pop();
    EXPECT_EQ(context.Pointer(), "");
}

}  // namespace rpg::test
