#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/common/SourceLines.h"

namespace rpg::tools {

// Reads the words of one source line in order; every failure names the file, the line and what
// was expected there.
class LineTokens {
  public:
    LineTokens(const std::string& file, const SourceLine& line);

    bool AtEnd() const { return next == words.size(); }
    size_t Remaining() const { return words.size() - next; }
    const std::string& Peek() const;
    // Whether the word just read was written in double quotes.
    bool LastWasQuoted() const { return next > 0 && quoted[next - 1]; }

    std::string Word(std::string_view what);
    bool Accept(std::string_view keyword);
    int Int(std::string_view what, int min, int max);
    double Number(std::string_view what, double min, double max);
    // The rest of the words must be absent.
    void End();

    [[noreturn]] void Fail(const std::string& message) const;
    const std::string& File() const { return file; }
    int Line() const { return line; }

  private:
    template <typename T>
    T Read(std::string_view what, T min, T max, bool (*parse)(const std::string&, T&),
           const char* kind);

    std::string file;
    int line;
    std::vector<std::string> words;
    std::vector<bool> quoted;
    size_t next = 0;
};

// Strict number parsing shared by the tools: the whole word must be the number.
bool ParseInt(const std::string& word, int& value);
bool ParseNumber(const std::string& word, double& value);

}  // namespace rpg::tools
