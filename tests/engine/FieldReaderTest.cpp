#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tiled/FieldReader.h"

namespace rpg::tiled {

namespace {

// Numbers in XML text, the common short whole ones and the rest, alike whether the text is an
// attribute's own (ending in a null character) or a piece of a longer text (a polygon's points).
TEST(FieldReaderTest, NumbersReadAlikeFromEveryKindOfField) {
    struct Case {
        const char* text;
        bool ok;
        double number;
    };
    const Case cases[] = {
        {"32", true, 32},
        {"-7", true, -7},
        {"007", true, 7},
        {"123456789", true, 123456789},
        {"1000000000", true, 1e9},
        {"1.5", true, 1.5},
        {"-0.25", true, -0.25},
        {"1e3", true, 1000},
        {"", false, 0},
        {"-", false, 0},
        {"3x", false, 0},
        {" 4", false, 0},
        {"+5", false, 0},
        {"2e9", false, 0},  // beyond the limit of positions and sizes
    };
    for (const Case& c : cases) {
        std::vector<std::string> faults;
        FieldReader reader(faults);
        const std::string longer = std::string(c.text) + ",99";
        const Field fields[] = {
            Field::FromXml(c.text),
            Field::FromText(std::string_view(longer).substr(0, std::string(c.text).size()))};
        for (const Field& field : fields) {
            double number = -1;
            EXPECT_EQ(reader.AsNumber(field, "x", number), c.ok) << '"' << c.text << '"';
            if (c.ok) {
                EXPECT_EQ(number, c.number) << '"' << c.text << '"';
            }
        }
        EXPECT_EQ(faults.size(), c.ok ? 0u : 2u) << '"' << c.text << '"';
    }
}

TEST(FieldReaderTest, WholeNumbersKeepToTheirRange) {
    std::vector<std::string> faults;
    FieldReader reader(faults);
    int64_t out = 0;
    EXPECT_TRUE(reader.AsInteger(Field::FromXml("42"), "id", out, 0, 100));
    EXPECT_EQ(out, 42);
    EXPECT_TRUE(reader.AsInteger(Field::FromXml("4294967295"), "gid", out, 0, 0xFFFFFFFFu));
    EXPECT_EQ(out, 4294967295);
    EXPECT_FALSE(reader.AsInteger(Field::FromXml("-1"), "id", out, 0, 100));
    EXPECT_FALSE(reader.AsInteger(Field::FromXml("101"), "id", out, 0, 100));
    EXPECT_FALSE(reader.AsInteger(Field::FromXml("1.0"), "id", out, 0, 100));
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_EQ(faults[0], ": id: expected a whole number from 0 to 100, got \"-1\"");
    EXPECT_EQ(out, 4294967295) << "a failed read leaves the value as it was";
}

}  // namespace

}  // namespace rpg::tiled
