/*
 * Puts a thin VFS between SQLite and its default one, so that a chosen folder appears to run out
 * of space or fail its reads. Every open file is a ShimFile with the real file behind it. Calls
 * pass through to the real methods, but reads, writes and shared-memory maps first consult the
 * global disk state. The constructor fills that state and makes the shim the default VFS; the
 * destructor clears it and makes the real one the default again.
 */
#include "tests/support/SmallDisk.h"

#include <sqlite3.h>

#include <filesystem>
#include <string_view>

namespace rpg::test {

namespace {

namespace fs = std::filesystem;

struct Disk {
    std::string folder;     // ends in a slash; empty while no SmallDisk lives
    int64_t capacity = 0;  // what the folder's files may hold in all
    bool failReads = false;
};
// Shared by every open file, since SQLite's callbacks get no SmallDisk; hence one at a time.
Disk disk;
sqlite3_vfs* realVfs = nullptr;

// SQLite allocates the real VFS's file right after this one.
struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;
    const char* name;  // SQLite keeps it valid until the file closes
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<ShimFile*>(file)->real;
}

bool OnDisk(const char* name) {
    // SQLite passes a null name for some temporary files; those are never limited. The folder's
    // closing slash keeps "/tmp/a/" from matching "/tmp/ab/x.db".
    return !disk.folder.empty() && name && std::string_view(name).starts_with(disk.folder);
}
bool OnDisk(sqlite3_file* file) {
    return OnDisk(reinterpret_cast<ShimFile*>(file)->name);
}

// Counts the files directly in the folder, not those in subfolders. A folder that can't be listed
// counts as empty.
int64_t Used() {
    int64_t used = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(disk.folder, error))
        if (entry.is_regular_file(error)) used += static_cast<int64_t>(entry.file_size(error));
    return used;
}

bool Fits(int64_t growth) {
    return Used() + growth <= disk.capacity;
}

int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    if (disk.failReads && OnDisk(file)) return SQLITE_IOERR_READ;
    return Real(file)->pMethods->xRead(Real(file), data, amount, offset);
}

int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = Real(file);
    if (OnDisk(file)) {
        sqlite3_int64 size = 0;
        real->pMethods->xFileSize(real, &size);
        // Only growth counts: with 8192 bytes in the file, writing 4096 at offset 8192 needs 4096
        // more, while the same write at offset 0 passes even on a full disk.
        if (offset + amount > size && !Fits(offset + amount - size)) return SQLITE_FULL;
    }
    return real->pMethods->xWrite(real, data, amount, offset);
}

// The shared memory lives in "<database>-shm", which grows as the WAL's index needs regions.
int ShmMap(sqlite3_file* file, int region, int regionSize, int extend, void volatile** memory) {
    // Without `extend` SQLite only asks for a region that already exists, so nothing can grow.
    if (extend && OnDisk(file)) {
        std::error_code error;
        uintmax_t size = fs::file_size(std::string(reinterpret_cast<ShimFile*>(file)->name) + "-shm", error);
        int64_t held = error ? 0 : static_cast<int64_t>(size);
        // Regions count from 0, so mapping region 1 with 32768 bytes each needs 65536 bytes in
        // all.
        int64_t needed = int64_t(region + 1) * regionSize;
        if (needed > held && !Fits(needed - held)) {
            *memory = nullptr;
            return SQLITE_IOERR_SHMSIZE;
        }
    }
    return Real(file)->pMethods->xShmMap(Real(file), region, regionSize, extend, memory);
}

// The entries must keep the order of sqlite3_io_methods; the leading 3 is the structure version
// that includes xFetch and xUnfetch.
const sqlite3_io_methods methods = {
    3,
    [](sqlite3_file* file) { return Real(file)->pMethods->xClose(Real(file)); },
    Read,
    Write,
    [](sqlite3_file* file, sqlite3_int64 size) {
        return Real(file)->pMethods->xTruncate(Real(file), size);
    },
    [](sqlite3_file* file, int flags) { return Real(file)->pMethods->xSync(Real(file), flags); },
    [](sqlite3_file* file, sqlite3_int64* size) {
        return Real(file)->pMethods->xFileSize(Real(file), size);
    },
    [](sqlite3_file* file, int lock) { return Real(file)->pMethods->xLock(Real(file), lock); },
    [](sqlite3_file* file, int lock) { return Real(file)->pMethods->xUnlock(Real(file), lock); },
    [](sqlite3_file* file, int* reserved) {
        return Real(file)->pMethods->xCheckReservedLock(Real(file), reserved);
    },
    [](sqlite3_file* file, int op, void* argument) {
        return Real(file)->pMethods->xFileControl(Real(file), op, argument);
    },
    [](sqlite3_file* file) { return Real(file)->pMethods->xSectorSize(Real(file)); },
    [](sqlite3_file* file) { return Real(file)->pMethods->xDeviceCharacteristics(Real(file)); },
    ShmMap,
    [](sqlite3_file* file, int offset, int count, int flags) {
        return Real(file)->pMethods->xShmLock(Real(file), offset, count, flags);
    },
    [](sqlite3_file* file) { Real(file)->pMethods->xShmBarrier(Real(file)); },
    [](sqlite3_file* file, int deleteFlag) {
        return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
    },
    [](sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer) {
        return Real(file)->pMethods->xFetch(Real(file), offset, amount, pointer);
    },
    [](sqlite3_file* file, sqlite3_int64 offset, void* pointer) {
        return Real(file)->pMethods->xUnfetch(Real(file), offset, pointer);
    },
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* base, int flags, int* outFlags) {
    auto* file = reinterpret_cast<ShimFile*>(base);
    // The real file starts right behind the shim, in the room that szOsFile reserved.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->name = name;
    int code = realVfs->xOpen(realVfs, name, file->real, flags, outFlags);
    // SQLite closes a file whose methods are set, even when opening it failed.
    base->pMethods = file->real->pMethods ? &methods : nullptr;
    return code;
}

// Registered once and kept: a connection opened through it may outlive its SmallDisk.
sqlite3_vfs& Shim() {
    static sqlite3_vfs shim = [] {
        realVfs = sqlite3_vfs_find(nullptr);
        // The copy leaves all but opening, such as deleting or checking for a file, to the real
        // functions.
        sqlite3_vfs made = *realVfs;
        made.pNext = nullptr;
        made.zName = "rpg-small-disk";
        made.szOsFile = static_cast<int>(sizeof(ShimFile)) + realVfs->szOsFile;
        made.xOpen = Open;
        return made;
    }();
    return shim;
}

}  // namespace

SmallDisk::SmallDisk(const std::string& folder, int64_t freeBytes) {
    // Must come before SetFree, which measures this folder.
    disk.folder = fs::absolute(folder).string() + "/";
    SetFree(freeBytes);
    sqlite3_vfs_register(&Shim(), 1);
}

SmallDisk::~SmallDisk() {
    // An empty folder matches no file, so connections still open on the shim now behave normally.
    disk = {};
    sqlite3_vfs_register(realVfs, 1);
}

void SmallDisk::SetFree(int64_t bytes) {
    // With 10000 bytes held and 500 free, the capacity becomes 10500.
    disk.capacity = Used() + bytes;
}

void SmallDisk::FailReads(bool fail) {
    disk.failReads = fail;
}

}  // namespace rpg::test
