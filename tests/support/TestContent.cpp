/*
 * Makes a randomly named temporary folder, lets tests write files into it and deletes it at the
 * end.
 */
#include "tests/support/TestContent.h"

#include <fstream>
#include <random>

namespace rpg::test {

TestContent::TestContent() {
    std::random_device device;
    root = std::filesystem::temp_directory_path() /
           ("rpg-test-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(root);
}

TestContent::~TestContent() {
    // With an error code, a failed removal doesn't throw from the destructor.
    std::error_code error;
    std::filesystem::remove_all(root, error);
}

void TestContent::Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace rpg::test
