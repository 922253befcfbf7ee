/*
 * Writes the bytes to a ".part" file beside the target and renames it only once the flush has
 * succeeded.
 */
#include "tools/common/OutputFile.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace rpg::tools {

void WriteOutputFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) throw std::runtime_error("cannot write " + temporary);
    }
    // The block above has closed the stream by now.
    std::filesystem::rename(temporary, path);
}

}  // namespace rpg::tools
