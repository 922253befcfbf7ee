#include "engine/FileText.h"

#include <cstdio>

namespace rpg {

bool ReadFileText(const std::string& path, std::string& text, bool& complete) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    text.clear();
    char buffer[1 << 16];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    complete = !std::ferror(file);
    std::fclose(file);
    return true;
}

}  // namespace rpg
