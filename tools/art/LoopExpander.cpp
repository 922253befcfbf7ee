/*
 * Unrolls 'for' loops by recursion over index ranges of the source lines. Expand copies plain
 * lines with the variables filled in and hands the body of each 'for' to Loop, which sets the
 * variables and calls Expand on that body once per value. Both share the map of current values,
 * which Loop restores when it is done.
 */
#include "tools/art/LoopExpander.h"

#include <map>

#include "tools/common/LineTokens.h"
#include "tools/common/SourceError.h"

namespace rpg::tools {

namespace {

// Empty pieces are kept, so "a,,b" gives three parts and an empty text gives one. Loop compares
// the number of parts with the number of names.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        // Without a comma the length is huge, and substr cuts it off at the end of the text.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

// The word has to end there, so 'format' does not count as 'for'.
bool StartsWithWord(const std::string& text, const std::string& word) {
    return text.compare(0, word.size(), word) == 0 &&
           (text.size() == word.size() || text[word.size()] == ' ' || text[word.size()] == '\t');
}

// Replaces known {name} parts in one pass; inserted values are not searched again. With a set to
// 3, "rect {a} 0" becomes "rect 3 0".
std::string Substitute(const std::string& text, const std::map<std::string, std::string>& values) {
    std::string result;
    size_t i = 0;
    while (i < text.size()) {
        size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
        auto found = close == std::string::npos ? values.end()
                                                : values.find(text.substr(i + 1, close - i - 1));
        if (found == values.end()) {
            // Only the brace is copied for an unknown name, so a known one inside it, as in
            // "{x{a}", is still found.
            result += text[i++];
            continue;
        }
        result += found->second;
        i = close + 1;
    }
    return result;
}

class Expander {
  public:
    Expander(const std::string& file, const std::vector<SourceLine>& lines)
        : file(file), lines(lines) {}

    // Expands lines [begin, end) under the current variable values into out.
    void Expand(size_t begin, size_t end, std::vector<SourceLine>& out) {
        for (size_t i = begin; i < end; ++i) {
            // Loop headers are filled in as well, so an inner 'for' can use outer variables among
            // its values.
            SourceLine line{lines[i].number, Substitute(lines[i].text, values)};
            if (StartsWithWord(line.text, "done"))
                throw SourceError(file, line.number, "'done' without a 'for' to close");
            if (!StartsWithWord(line.text, "for")) {
                CheckNoVariable(line);
                out.push_back(line);
                continue;
            }
            // Nested loops multiply; a source this long is a mistake, not a picture.
            if (out.size() > 2'000'000)
                throw SourceError(file, line.number,
                                  "the loops expand to more than two million lines");
            size_t close = FindDone(i);
            Loop(line, i + 1, close, out);
            // The loop then steps past 'done', so the check above meets only a 'done' that closes
            // nothing.
            i = close;
        }
    }

  private:
    // Runs after the substitution, when any brace left over is an error.
    void CheckNoVariable(const SourceLine& line) const {
        size_t open = line.text.find('{');
        if (open == std::string::npos) return;
        size_t close = line.text.find('}', open);
        std::string name =
            line.text.substr(open, close == std::string::npos ? 1 : close - open + 1);
        throw SourceError(
            file, line.number,
            "expected a loop variable in " + name + " but no enclosing 'for' sets it");
    }

    // Counts from the 'for' itself, so a nested pair goes 1, 2, 1, 0 and the outer 'done' is the
    // one returned.
    size_t FindDone(size_t forIndex) const {
        int depth = 0;
        for (size_t i = forIndex; i < lines.size(); ++i) {
            if (StartsWithWord(lines[i].text, "for")) ++depth;
            if (StartsWithWord(lines[i].text, "done") && --depth == 0) return i;
        }
        throw SourceError(file, lines[forIndex].number, "expected 'done' to close this 'for'");
    }

    // "for a,b in 1,2 3,4" expands the body twice, first with a=1 and b=2, then with a=3 and b=4.
    void Loop(const SourceLine& header, size_t begin, size_t end, std::vector<SourceLine>& out) {
        LineTokens tokens(file, header);
        tokens.Word("for");
        std::vector<std::string> names = SplitCommas(tokens.Word("loop variable names"));
        if (!tokens.Accept("in")) tokens.Fail("expected 'in' after the loop variable names");
        if (tokens.AtEnd()) tokens.Fail("expected at least one value after 'in'");
        // Restored at the end, so an inner loop may reuse an outer name without changing it for
        // the lines after its 'done'.
        auto saved = values;
        while (!tokens.AtEnd()) {
            std::string word = tokens.Word("a value");
            std::vector<std::string> parts = SplitCommas(word);
            if (parts.size() != names.size()) {
                tokens.Fail("expected " + std::to_string(names.size()) +
                            " comma-separated values but found '" + word + "'");
            }
            for (size_t n = 0; n < names.size(); ++n)
                values[names[n]] = parts[n];
            Expand(begin, end, out);
        }
        values = saved;
    }

    const std::string& file;
    const std::vector<SourceLine>& lines;
    std::map<std::string, std::string> values;
};

}  // namespace

std::vector<SourceLine> ExpandLoops(const std::string& file, const std::vector<SourceLine>& lines) {
    std::vector<SourceLine> out;
    Expander(file, lines).Expand(0, lines.size(), out);
    return out;
}

}  // namespace rpg::tools
