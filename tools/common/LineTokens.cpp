/*
 * The constructor cuts a line into words, and the other methods hand them out in order by moving
 * next forward. Int and Number go through Read, which takes a word with Word, parses it and checks
 * its range. Each failure ends in Fail, which throws, so callers only ever get values that passed.
 */
#include "tools/common/LineTokens.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "tools/common/SourceError.h"

namespace rpg::tools {

LineTokens::LineTokens(const std::string& file, const SourceLine& source)
    : file(file), line(source.number) {
    const std::string& text = source.text;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        if (text[i] == '"') {
            // Quoted text may hold spaces or be empty, and has no escapes. quoted gets one entry
            // per word, so both lists share an index.
            size_t close = text.find('"', i + 1);
            if (close == std::string::npos) Fail("expected a closing '\"'");
            words.push_back(text.substr(i + 1, close - i - 1));
            quoted.push_back(true);
            i = close + 1;
            continue;
        }
        size_t end = text.find_first_of(" \t", i);
        if (end == std::string::npos) end = text.size();
        words.push_back(text.substr(i, end - i));
        quoted.push_back(false);
        i = end;
    }
}

const std::string& LineTokens::Peek() const {
    // A static, so that the returned reference stays valid. An empty quoted word looks the same;
    // AtEnd tells them apart.
    static const std::string none;
    return AtEnd() ? none : words[next];
}

std::string LineTokens::Word(std::string_view what) {
    if (AtEnd()) Fail("expected " + std::string(what) + " but the line ends");
    return words[next++];
}

bool LineTokens::Accept(std::string_view keyword) {
    // A word in quotes never matches a keyword, so a text may be spelled like one. On false the
    // word stays unread.
    if (AtEnd() || words[next] != keyword || quoted[next]) return false;
    ++next;
    return true;
}

template <typename T>
T LineTokens::Read(std::string_view what, T min, T max, bool (*parse)(const std::string&, T&),
                   const char* kind) {
    std::string word = Word(what);
    T value{};
    if (!parse(word, value))
        Fail("expected " + std::string(what) + " (" + kind + ") but found '" + word + "'");
    // Both limits are allowed values.
    if (value < min || value > max) {
        std::ostringstream range;
        range << "expected " << what << " from " << min << " to " << max << " but found " << word;
        Fail(range.str());
    }
    return value;
}

int LineTokens::Int(std::string_view what, int min, int max) {
    return Read<int>(what, min, max, ParseInt, "a whole number");
}

double LineTokens::Number(std::string_view what, double min, double max) {
    return Read<double>(what, min, max, ParseNumber, "a number");
}

void LineTokens::End() {
    if (!AtEnd()) Fail("unexpected '" + words[next] + "' at the end of the line");
}

void LineTokens::Fail(const std::string& message) const {
    throw SourceError(file, line, message);
}

bool ParseInt(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    auto [ptr, error] = std::from_chars(word.data(), end, value);
    // Requiring ptr to reach the end refuses "12px", where parsing stops after 12.
    return error == std::errc() && ptr == end && !word.empty();
}

bool ParseNumber(const std::string& word, double& value) {
    const char* end = word.data() + word.size();
    auto [ptr, error] = std::from_chars(word.data(), end, value);
    // from_chars accepts "inf" and "nan", so isfinite has to refuse them.
    return error == std::errc() && ptr == end && !word.empty() && std::isfinite(value);
}

}  // namespace rpg::tools
