#pragma once

#include <filesystem>
#include <string>

namespace rpg::test {

// A content folder in a fresh temporary directory, removed with the object.
class TestContent {
  public:
    TestContent();
    ~TestContent();
    TestContent(const TestContent&) = delete;
    TestContent& operator=(const TestContent&) = delete;

    // Writes a file below the folder, creating folders on the way.
    void Write(const std::string& relative, const std::string& text) const;
    std::string Dir() const { return root.string(); }
    std::string Path(const std::string& relative) const { return (root / relative).string(); }

  private:
    std::filesystem::path root;
};

}  // namespace rpg::test
