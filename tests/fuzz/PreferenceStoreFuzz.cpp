// Writes arbitrary bytes as a preference file and opens it: any input must end in a working
// store (the bytes moved aside when they are no sound store), never in a crash or a sanitizer
// report.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/LogSink.h"
#include "engine/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// A folder of this process's own, emptied before each input and removed at exit.
struct FuzzFolder {
    fs::path path = fs::temp_directory_path() / ("rpg-prefs-fuzz-" + std::to_string(getpid()));
    ~FuzzFolder() {
        std::error_code error;
        fs::remove_all(path, error);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static rpg::LogCapture quiet;
    static FuzzFolder folder;
    std::error_code error;
    fs::remove_all(folder.path, error);
    fs::create_directories(folder.path, error);
    std::string file = (folder.path / "prefs.db").string();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    auto store = rpg::OpenSqlitePreferenceStore(file);
    store->SetInt("fuzz", store->GetInt("fuzz", 0) + 1);
    store->SetString("text", store->GetString("text", "") + "x");
    store->Commit();
    // A commit may fail (a read-only file, say) but never without saying so.
    if (store->HasPendingChanges() && quiet.Count(rpg::Log::Level::Error) == 0) __builtin_trap();
    quiet.Clear();
    return 0;
}
