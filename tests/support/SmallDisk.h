#pragma once

#include <cstdint>
#include <string>

namespace rpg::test {

// While it lives, SQLite sees the files in `folder` as lying on a disk with little free space
// (a write or a shared-memory map that would grow them past it fails, as on a full disk) whose
// reads can also be made to fail. Files elsewhere, and the files' real contents, are untouched.
// One at a time.
class SmallDisk {
  public:
    SmallDisk(const std::string& folder, int64_t freeBytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // From now on the folder's files may grow by `bytes` in all beyond what they hold now.
    void SetFree(int64_t bytes);
    // Every read of the folder's files fails with an I/O error while `fail` holds.
    void FailReads(bool fail);
};

}  // namespace rpg::test
