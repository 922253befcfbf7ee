#pragma once

#include <cstdint>
#include <string>

namespace rpg {

// What reading a whole file found out, from the open file itself where it opened.
struct FileRead {
    bool opened = false;
    bool exists = false;   // something is at the path, whether or not it opened
    bool regular = false;  // a regular file: not a folder, pipe or device
    bool folder = false;
    bool complete = false;  // read to its end without an error
};

// What a look at a path tells of the file there, so that two looks show whether it changed.
struct FileStamp {
    bool exists = false;
    int64_t modified = 0;  // the time of the last write, in nanoseconds
    uintmax_t size = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path);

// Reads the whole of a file into `text`. A folder opens on some systems, but gives nothing to
// read: it is opened and not complete.
FileRead ReadFileText(const std::string& path, std::string& text);
// The same for a regular file of at most `maxBytes` only: anything else is left unread and not
// complete.
FileRead ReadRegularFile(const std::string& path, uintmax_t maxBytes, std::string& text);

}  // namespace rpg
