#include "engine/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace rpg {

namespace {

constexpr size_t kChunk = 1 << 16;

// Where the open failed: whether anything is there, and what, as a stat of the path tells.
void Classify(const std::string& path, FileRead& read) {
    if (errno == ENOENT || errno == ENOTDIR) return;  // nothing there, no need to look again
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) return;
    read.exists = true;
    read.regular = S_ISREG(status.st_mode);
    read.folder = S_ISDIR(status.st_mode);
}

// Reads to the end. A regular file's size says how much room to make and where the end is, so
// that its text comes in one read; a file that reads shorter or longer than its size (or gives
// none, as some system files) is read on until a read finds the end.
bool ReadAll(int descriptor, size_t expected, std::string& text) {
    size_t got = 0;
    text.resize(expected + 1);
    for (;;) {
        if (got == text.size()) text.resize(got + kChunk);
        ssize_t count = ::read(descriptor, text.data() + got, text.size() - got);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            text.resize(got);
            return false;
        }
        got += size_t(count);
        if (count == 0 || got == expected) {
            text.resize(got);
            return true;
        }
    }
}

FileRead Read(const std::string& path, bool regularOnly, uintmax_t maxBytes, std::string& text) {
    FileRead read;
    // Without blocking where only a regular file will do: a pipe is then refused, not waited on.
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (regularOnly ? O_NONBLOCK : 0));
    if (descriptor < 0) {
        Classify(path, read);
        return read;
    }
    read.opened = read.exists = true;
    struct stat status;
    if (::fstat(descriptor, &status) == 0) {
        read.regular = S_ISREG(status.st_mode);
        read.folder = S_ISDIR(status.st_mode);
        if (read.regular ? uintmax_t(status.st_size) <= maxBytes : !regularOnly)
            read.complete = ReadAll(descriptor, read.regular ? size_t(status.st_size) : 0, text);
    }
    ::close(descriptor);
    return read;
}

}  // namespace

FileStamp StampOf(const std::string& path) {
    FileStamp stamp;
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) return stamp;
#if defined(__APPLE__)
    const timespec& modified = status.st_mtimespec;
#else
    const timespec& modified = status.st_mtim;
#endif
    stamp.exists = true;
    stamp.modified = int64_t(modified.tv_sec) * 1'000'000'000 + modified.tv_nsec;
    stamp.size = uintmax_t(status.st_size);
    return stamp;
}

FileRead ReadFileText(const std::string& path, std::string& text) {
    return Read(path, false, UINTMAX_MAX, text);
}

FileRead ReadRegularFile(const std::string& path, uintmax_t maxBytes, std::string& text) {
    return Read(path, true, maxBytes, text);
}

}  // namespace rpg
