/*
 * Reads files through ReadFileText and ReadRegularFile and checks both the flags they return and
 * the text they hand back. The fixture lays out a file of each interesting kind, with a folder and
 * a pipe beside them, and the tests run tables of paths against these. Text that starts as "left
 * alone" tells an untouched result from an emptied one.
 */
#include "engine/FileText.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/TestContent.h"

namespace rpg::test {

namespace {

class FileTextTest : public ::testing::Test {
  protected:
    FileTextTest() {
        content.Write("small.txt", "one line\n");
        // Larger than one chunk of reading, and not a multiple of it.
        big.assign((1 << 16) * 2 + 123, 'x');
        // A letter every 997 bytes makes a lost, repeated or swapped piece show up in the
        // comparison. The remainder moves on by 9 each time, giving a, j, s, b and so on.
        for (size_t i = 0; i < big.size(); i += 997)
            big[i] = char('a' + i % 26);
        content.Write("big.txt", big);
        content.Write("empty.txt", "");
        std::filesystem::create_directories(content.Path("folder"));
        // Nothing ever writes to this pipe, so an ordinary blocking open for reading would hang
        // the test.
        mkfifo(content.Path("pipe").c_str(), 0600);
    }

    TestContent content;
    std::string big;
};

TEST_F(FileTextTest, ReadsWholeFilesAndTellsWhatIsAtAPath) {
    struct Case {
        const char* path;
        bool opened, exists, regular, folder, complete;
        std::string text;
    };
    // A folder opens but has no text to read, so the result is emptied and incomplete. A path that
    // does not open leaves the text as it was, also when a plain file stands where a folder is
    // needed.
    const Case cases[] = {
        {"small.txt", true, true, true, false, true, "one line\n"},
        {"big.txt", true, true, true, false, true, big},
        {"empty.txt", true, true, true, false, true, ""},
        {"folder", true, true, false, true, false, ""},
        {"gone.txt", false, false, false, false, false, "left alone"},
        {"small.txt/below", false, false, false, false, false, "left alone"},
    };
    for (const Case& c : cases) {
        std::string text = "left alone";
        FileRead read = ReadFileText(content.Path(c.path), text);
        EXPECT_EQ(read.opened, c.opened) << c.path;
        EXPECT_EQ(read.exists, c.exists) << c.path;
        EXPECT_EQ(read.regular, c.regular) << c.path;
        EXPECT_EQ(read.folder, c.folder) << c.path;
        EXPECT_EQ(read.complete, c.complete) << c.path;
        EXPECT_EQ(text, c.text) << c.path;
    }
    // A system file that gives no size still has its text read to the end.
    std::string status;
    EXPECT_TRUE(ReadFileText("/proc/self/status", status).complete);
    // The leading line break keeps PPid and TracerPid from matching.
    EXPECT_NE(status.find("\nPid:"), std::string::npos) << status;
}

TEST_F(FileTextTest, RegularFileReadingLeavesAnythingElseAndLargerFilesUnread) {
    struct Case {
        const char* path;
        uintmax_t maxBytes;
        bool regular, complete;
        std::string text;
    };
    // The limit includes its own value: big.txt has 131195 bytes and is read at that limit, but
    // refused at 131194 while still reported as regular. Here a folder leaves the text alone too.
    const Case cases[] = {
        {"big.txt", big.size(), true, true, big},
        {"big.txt", big.size() - 1, true, false, "left alone"},
        {"folder", 1000, false, false, "left alone"},
        {"pipe", 1000, false, false, "left alone"},  // refused, not waited on for a writer
        {"gone.txt", 1000, false, false, "left alone"},
    };
    for (const Case& c : cases) {
        std::string text = "left alone";
        FileRead read = ReadRegularFile(content.Path(c.path), c.maxBytes, text);
        EXPECT_EQ(read.regular, c.regular) << c.path << " up to " << c.maxBytes;
        EXPECT_EQ(read.complete, c.complete) << c.path << " up to " << c.maxBytes;
        EXPECT_EQ(text, c.text) << c.path << " up to " << c.maxBytes;
    }
}

TEST_F(FileTextTest, AFileThatDoesNotOpenIsStillSeenToBeThere) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser opens any file";
    content.Write("locked.json", "{}");
    // Without permissions the file cannot be opened, but asking what is at the path needs only
    // access to its folder.
    chmod(content.Path("locked.json").c_str(), 0);
    std::string text;
    FileRead read = ReadFileText(content.Path("locked.json"), text);
    EXPECT_FALSE(read.opened);
    EXPECT_TRUE(read.exists);
    EXPECT_TRUE(read.regular);
}

}  // namespace

}  // namespace rpg::test
