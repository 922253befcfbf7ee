/*
 * Turns the text of a score into notes with absolute start times in ticks. Parse reads the text
 * line by line and hands each statement to its reader, while blocks are first collected as tokens
 * by ReadBody. Pattern tokens are only stored; a track's tokens are played at once, and Play calls
 * itself for repeats and patterns while one Cursor carries the time, length, velocity and
 * instrument along. Names are therefore looked up when a track plays, and instruments and patterns
 * must stand above the track that uses them. The first fault ends the parse with a SourceError.
 */
#include "tools/audio/ScoreParser.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "tools/common/LineTokens.h"
#include "tools/common/SourceError.h"
#include "tools/common/SourceLines.h"

namespace rpg::tools {

// The longest track decides, and no tracks give 0. This is written time only: releases and echoes
// that ring on after the last note are not in it.
int Score::LengthTicks() const {
    int length = 0;
    for (const Track& track : tracks)
        length = std::max(length, track.length);
    return length;
}

namespace {

// One word of a block with the line it was written on, so a fault inside a pattern is reported at
// the pattern's own line, not where a track plays it.
struct Token {
    std::string text;
    int line;
};

// Gives ticks as quarter notes for messages, whatever the time signature: 144 ticks read "1.5",
// and a 6/8 bar of 288 ticks reads "3".
std::string Beats(int ticks) {
    std::ostringstream out;
    out << static_cast<double>(ticks) / ticksPerQuarter;
    return out.str();
}

// Bounds that keep a runaway repeat from eating the machine: about an hour at the fastest tempo.
constexpr int maxTrackTicks = 2000 * 4 * ticksPerQuarter;
// Needed beside the tick limit because tokens such as bar lines and 'vel=' take no time, so nested
// repeats of them would never reach that limit.
constexpr long maxSteps = 10'000'000;

// Where a track is while its tokens are played.
struct Cursor {
    // Null until ReadTrack has read the block and starts to play it.
    Track* track = nullptr;
    int time = 0;
    // The tick of the latest bar line, from which BarLine measures the next bar.
    int lastBar = 0;
    bool sawBar = false;
    // The length for notes written without one; it starts at a quarter note and changes with each
    // written length.
    int length = ticksPerQuarter;
    double velocity = 1;
    // An index into the score's instruments, or -1 while none is chosen, in which case PlayNote
    // refuses a pitched note.
    int instrument = -1;
    // These are indices and not pointers, because the track's note vector may move its elements as
    // it grows.
    std::vector<size_t> sounding;  // notes the next '_' lengthens
    long steps = 0;
};

// Parses a single score. Parse and ReadBody share the line index next, so once a block has been
// read, the statement loop goes on behind its "end".
class ScoreParser {
  public:
    ScoreParser(const std::string& file, const std::string& text)
        : file(file), lines(SplitSourceLines(text)) {
        score.file = file;
        score.name = SourceStem(file);
    }

    Score Parse() {
        bool sawTempo = false, sawLoop = false;
        // The index is a member because ReadBody moves it forward. After a block it rests on the
        // "end" line, and the increment here steps past that line.
        for (next = 0; next < lines.size(); ++next) {
            LineTokens tokens(file, lines[next]);
            std::string command = tokens.Word("a statement");
            if (command == "tempo") {
                // The tempo may stand anywhere, and the last one wins for the whole score, since
                // ticks become seconds only when the score is rendered.
                score.tempo = tokens.Number("the tempo in quarter notes per minute", 20, 400);
                sawTempo = true;
            } else if (command == "time") {
                // The bar length must be settled first, because bar lines are checked against it
                // while a track is being read.
                CheckBeforeMusic(tokens, command);
                ReadTime(tokens);
            } else if (command == "loop") {
                std::string value = tokens.Word("'true' or 'false'");
                if (value != "true" && value != "false")
                    tokens.Fail("expected 'true' or 'false' after 'loop' but found '" + value +
                                "'");
                score.loop = value == "true";
                sawLoop = true;
            } else if (command == "peak") {
                // RenderScore scales the loudest sample to this level, so the upper limit of 1
                // keeps the clip within full scale.
                score.peak = tokens.Number("the peak level", 0.05, 1);
            } else if (command == "instrument") {
                ReadInstrument(tokens);
            } else if (command == "pattern") {
                ReadPattern(tokens);
            } else if (command == "track") {
                ReadTrack(tokens);
            } else {
                tokens.Fail(
                    "expected a statement (tempo, time, loop, peak, instrument, pattern, "
                    "track) but found '" +
                    command + "'");
            }
            tokens.End();
        }
        int lastLine = lines.empty() ? 1 : lines.back().number;
        if (!sawTempo) throw SourceError(file, lastLine, "expected a 'tempo' line in the score");
        if (!sawLoop)
            throw SourceError(file, lastLine, "expected a 'loop true' or 'loop false' line");
        if (score.tracks.empty()) throw SourceError(file, lastLine, "expected at least one track");
        // Only the length is tested here. A score of nothing but rests has a length and passes,
        // and RenderScore then rejects it as silent.
        if (score.LengthTicks() == 0) throw SourceError(file, lastLine, "the score plays nothing");
        // This must come after the check for at least one track, because CheckEqualLengths
        // dereferences the longest one.
        if (score.loop) CheckEqualLengths();
        return score;
    }

  private:
    void CheckBeforeMusic(const LineTokens& tokens, const std::string& command) const {
        if (!patterns.empty() || !score.tracks.empty())
            tokens.Fail("expected '" + command + "' before the first pattern and track");
    }

    void ReadTime(LineTokens& tokens) {
        std::string signature = tokens.Word("a time signature such as 4/4 or 6/8");
        size_t slash = signature.find('/');
        int beats = 0, unit = 0;
        if (slash == std::string::npos || !ParseInt(signature.substr(0, slash), beats) ||
            !ParseInt(signature.substr(slash + 1), unit) || beats < 1 || beats > 32 ||
            (unit != 2 && unit != 4 && unit != 8 && unit != 16))
            tokens.Fail("expected a time signature such as 4/4, 3/4 or 6/8 but found '" +
                        signature + "'");
        // Multiplying before dividing keeps the result exact: 6/8 gives 6 * 384 / 8 = 288 ticks
        // and 5/16 gives 120. The accepted units all divide 384 evenly.
        score.barTicks = beats * 4 * ticksPerQuarter / unit;
    }

    void ReadInstrument(LineTokens& tokens) {
        Instrument instrument;
        instrument.name = tokens.Word("the instrument name");
        if (FindInstrument(instrument.name) >= 0)
            tokens.Fail("the instrument '" + instrument.name + "' is already defined");
        // These names already mean something else. PlayNote looks for an instrument before it
        // tries a pitch, so one called C4 would hide that note, and 'volume' or 'echo' would be
        // taken for a setting on a track line. The parsed pitch itself is not used.
        if (int pitch = 0; ParseNotePitch(instrument.name, pitch) || instrument.name == "r" ||
                           instrument.name == "_" || instrument.name == "volume" ||
                           instrument.name == "echo")
            tokens.Fail(
                "expected an instrument name that is not a note, a rest, 'volume' or 'echo' but "
                "found '" +
                instrument.name + "'");
        static const std::map<std::string, Wave> waves = {{"square", Wave::Square},
                                                          {"triangle", Wave::Triangle},
                                                          {"saw", Wave::Saw},
                                                          {"sine", Wave::Sine},
                                                          {"noise", Wave::Noise}};
        std::string wave = tokens.Word("the wave (square, triangle, saw, sine or noise)");
        auto found = waves.find(wave);
        if (found == waves.end())
            tokens.Fail("expected the wave square, triangle, saw, sine or noise but found '" +
                        wave + "'");
        instrument.wave = found->second;
        // Settings may come in any order, and a repeated one replaces the earlier value. What is
        // not set keeps the default from Instrument.
        while (!tokens.AtEnd())
            ReadInstrumentSetting(tokens, instrument);
        // Instruments are only ever appended, so the indices stored in cursors and notes stay
        // valid.
        score.instruments.push_back(instrument);
    }

    // A setting word and the numbers it reads, in order: field, description, range.
    struct SettingValue {
        // A pointer to member lets one loop fill whichever field the row names: "vibrato 5 0.3"
        // sets vibratoRate to 5 and then vibratoDepth to 0.3.
        double Instrument::*field;
        const char* what;
        double min, max;
    };

    static const std::map<std::string, std::vector<SettingValue>>& Settings() {
        using I = Instrument;
        // These four are named so that "adsr" and the single settings share the same ranges and
        // descriptions.
        static const SettingValue attack{&I::attack, "the attack in seconds", 0, 10},
            decay{&I::decay, "the decay in seconds", 0, 10},
            sustain{&I::sustain, "the sustain level", 0, 1},
            release{&I::release, "the release in seconds", 0, 10};
        static const std::map<std::string, std::vector<SettingValue>> settings = {
            {"duty", {{&I::duty, "the duty", 0.05, 0.95}}},
            {"adsr", {attack, decay, sustain, release}},
            {"attack", {attack}},
            {"decay", {decay}},
            {"sustain", {sustain}},
            {"release", {release}},
            {"volume", {{&I::volume, "the volume", 0, 4}}},
            {"gate", {{&I::gate, "the gate", 0.05, 1}}},
            {"vibrato",
             {{&I::vibratoRate, "the vibrato rate in Hz", 0, 30},
              {&I::vibratoDepth, "the vibrato depth in semitones", 0, 12}}},
            {"sweep",
             {{&I::sweep, "the sweep in semitones", -96, 96},
              {&I::sweepTime, "the sweep time in seconds", 0.001, 10}}},
            {"detune", {{&I::detune, "the detune in cents", 0, 100}}},
            {"lowpass", {{&I::lowpass, "the low-pass cutoff in Hz", 20, 20000}}},
            {"highpass", {{&I::highpass, "the high-pass cutoff in Hz", 20, 20000}}}};
        return settings;
    }

    static void ReadInstrumentSetting(LineTokens& tokens, Instrument& instrument) {
        std::string key = tokens.Word("an instrument setting");
        // The pitch is handled apart from the table because it is read as a note name into an int,
        // while the table's rows hold numbers for double fields.
        if (key == "pitch") {
            std::string note = tokens.Word("the pitch (a note such as C4)");
            if (!ParseNotePitch(note, instrument.pitch))
                tokens.Fail("expected a note such as C4 or F#2 after 'pitch' but found '" + note +
                            "'");
            return;
        }
        auto found = Settings().find(key);
        if (found == Settings().end())
            tokens.Fail(
                "expected an instrument setting (duty, adsr, attack, decay, sustain, "
                "release, volume, gate, vibrato, sweep, detune, lowpass, highpass, pitch) "
                "but found '" +
                key + "'");
        for (const SettingValue& value : found->second)
            instrument.*value.field = tokens.Number(value.what, value.min, value.max);
    }

    // "C4", "F#3", "Bb5": MIDI 60, 54, 82.
    static bool ParseNotePitch(const std::string& text, int& pitch) {
        // The table starts at A to match the letter index, but the values count from C, where an
        // octave begins. A4 is therefore 9 semitones above C4.
        static const int semitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
        if (text.size() < 2 || text.size() > 3 || text[0] < 'A' || text[0] > 'G') return false;
        int value = semitones[text[0] - 'A'];
        size_t digit = 1;
        if (text[1] == '#' || text[1] == 'b') {
            // An accidental may cross the octave: Cb4 gives 59, the same as B3, and B#3 gives 60,
            // the same as C4.
            value += text[1] == '#' ? 1 : -1;
            digit = 2;
        }
        // The octave digit must be the last character. For "C#" the size test fails first, so no
        // character past the end is read.
        if (digit + 1 != text.size() || text[digit] < '0' || text[digit] > '8') return false;
        // MIDI 0 lies an octave below C0, hence the added 1: C4 is 0 + 12 * 5 = 60. Results run
        // from 11 for Cb0 to 120 for B#8, so a negative value is free to mean "none".
        pitch = value + 12 * (text[digit] - '0' + 1);
        return true;
    }

    // Returns the index that notes store, or -1 when the name is unknown.
    int FindInstrument(const std::string& name) const {
        for (size_t i = 0; i < score.instruments.size(); ++i)
            if (score.instruments[i].name == name) return static_cast<int>(i);
        return -1;
    }

    // The words of a block up to its "end"; brackets written against notes become words.
    std::vector<Token> ReadBody(const LineTokens& header) {
        std::vector<Token> tokens;
        for (++next; next < lines.size(); ++next) {
            LineTokens words(file, lines[next]);
            // Only an "end" alone on its line closes the block; beside other words it is taken as
            // a note.
            if (words.Peek() == "end" && words.Remaining() == 1) return tokens;
            while (!words.AtEnd()) {
                std::string word = words.Word("a note");
                // Peels opening brackets off the front, so "((C4" becomes "(", "(" and "C4". A
                // lone "(" is left for the final push.
                while (word.size() > 1 && word[0] == '(') {
                    tokens.push_back({"(", words.Line()});
                    word.erase(0, 1);
                }
                // Cuts before each ')' that is not already the first character: "C4)x2)x3" becomes
                // "C4", ")x2" and ")x3". Searching from position 1 keeps the pieces from being
                // empty, and Play relies on that when it reads the first character.
                for (size_t close; (close = word.find(')', 1)) != std::string::npos;) {
                    tokens.push_back({word.substr(0, close), words.Line()});
                    word.erase(0, close);
                }
                tokens.push_back({word, words.Line()});
            }
        }
        header.Fail("expected 'end' to close this block");
    }

    void ReadPattern(LineTokens& tokens) {
        std::string name = tokens.Word("the pattern name");
        if (patterns.count(name)) tokens.Fail("the pattern '" + name + "' is already defined");
        tokens.End();
        // The body is stored unchecked. A fault in it, an unknown name or a pattern that plays
        // itself shows only when a track plays it, so a pattern may also name one defined below it
        // but above the track.
        patterns[name] = ReadBody(tokens);
    }

    void ReadTrack(LineTokens& tokens) {
        Track track;
        track.name = tokens.Word("the track name");
        track.line = tokens.Line();
        Cursor cursor;
        // The instrument is optional, since the block may choose one with '@' or play only
        // instruments by name. The two setting words are ruled out first so that they are not
        // looked up as instruments.
        if (!tokens.AtEnd() && tokens.Peek() != "volume" && tokens.Peek() != "echo")
            cursor.instrument = RequireInstrument(tokens.Line(), tokens.Word("the instrument"));
        while (!tokens.AtEnd()) {
            if (tokens.Accept("volume")) {
                track.volume = tokens.Number("the track volume", 0, 4);
            } else if (tokens.Accept("echo")) {
                track.echoTime = tokens.Number("the echo delay in seconds", 0.01, 2);
                track.echoFeedback = tokens.Number("the echo feedback", 0, 0.9);
            } else {
                tokens.Fail("expected 'volume' or 'echo' but found '" + tokens.Peek() + "'");
            }
        }
        std::vector<Token> body = ReadBody(tokens);
        cursor.track = &track;
        Play(body, 0, body.size(), 0, cursor, 0);
        // The length is where the cursor stopped, so rests at the end count.
        track.length = cursor.time;
        score.tracks.push_back(track);
    }

    int RequireInstrument(int line, const std::string& name) const {
        int index = FindInstrument(name);
        if (index < 0)
            throw SourceError(
                file, line,
                "expected the name of an instrument defined above but found '" + name + "'");
        return index;
    }

    [[noreturn]] void Fail(const Token& token, const std::string& message) const {
        throw SourceError(file, token.line, message);
    }

    // Converts the text after a slash to ticks: "8" is 384 / 8 = 48, "8." is 48 * 3 / 2 = 72 and
    // "8t" is 48 * 2 / 3 = 32.
    int ReadLength(const Token& token, const std::string& text) const {
        std::string digits = text;
        int numerator = 1, denominator = 1;
        if (!digits.empty() && digits.back() == '.') numerator = 3, denominator = 2;
        if (!digits.empty() && digits.back() == 't') numerator = 2, denominator = 3;
        // Only a dot or a 't' changes the numerator, so this drops the suffix before the digits
        // are parsed.
        if (numerator != 1) digits.pop_back();
        int value = 0;
        bool valid =
            ParseInt(digits, value) && (value == 1 || value == 2 || value == 4 || value == 8 ||
                                        value == 16 || value == 32 || value == 64);
        // An invalid value may be 0, so the division is made only for a valid one.
        int ticks = valid ? 4 * ticksPerQuarter / value * numerator : 0;
        if (!valid || ticks % denominator != 0)
            Fail(token,
                 "expected a length of 1, 2, 4, 8, 16, 32 or 64, optionally followed by '.' "
                 "(dotted) or 't' (triplet), but found '" +
                     text + "' in '" + token.text + "'");
        return ticks / denominator;
    }

    // Expects tokens[open] to be "(" and counts nested pairs: in "( C4 ( D4 )x2 )x3" the depth
    // goes 1, 2, 1, 0, and the index of ")x3" is returned. The count after the bracket is left for
    // Play to check.
    size_t MatchingClose(const std::vector<Token>& tokens, size_t open, size_t end) const {
        int depth = 0;
        for (size_t i = open; i < end; ++i) {
            if (tokens[i].text == "(") ++depth;
            if (tokens[i].text.rfind(")", 0) == 0 && --depth == 0) return i;
        }
        Fail(tokens[open], "expected ')xN' to close this '('");
    }

    // Plays the tokens from begin up to, but not including, end. The cursor is shared by all
    // nested calls, so settings made inside a repeat carry into its next round: "( C4 D4/8 )x2"
    // plays the first C4 as a quarter and the second as an eighth, 240 ticks in all.
    void Play(const std::vector<Token>& tokens, size_t begin, size_t end, int transpose,
              Cursor& cursor, int depth) {
        // Only PlayPattern raises the depth, so bracketed repeats do not count towards it. A
        // pattern that plays itself ends here instead of exhausting the stack.
        if (depth > 16)
            Fail(tokens[begin], "patterns nest more than 16 deep: does a pattern use itself?");
        for (size_t i = begin; i < end; ++i) {
            const Token& token = tokens[i];
            const std::string& text = token.text;
            if (++cursor.steps > maxSteps || cursor.time > maxTrackTicks)
                Fail(token,
                     "the track grows beyond 2000 bars of 4/4 (or ten million steps) here: "
                     "is a repeat too large?");
            if (text == "(") {
                size_t close = MatchingClose(tokens, i, end);
                int times = 0;
                if (tokens[close].text.rfind(")x", 0) != 0 ||
                    !ParseInt(tokens[close].text.substr(2), times) || times < 1 || times > 256)
                    Fail(tokens[close], "expected ')xN' with N from 1 to 256 but found '" +
                                            tokens[close].text + "'");
                for (int n = 0; n < times; ++n)
                    Play(tokens, i + 1, close, transpose, cursor, depth);
                // Jumps to the closing token, which the loop then steps over. A ')' met by the
                // next branch is thus one without a partner.
                i = close;
            } else if (text[0] == ')') {
                Fail(token, "'" + text + "' has no '(' to close");
            } else if (text == "|") {
                BarLine(token, cursor);
            } else if (text[0] == '$') {
                PlayPattern(token, transpose, cursor, depth);
            } else if (text.rfind("vel=", 0) == 0) {
                double velocity = 0;
                if (!ParseNumber(text.substr(4), velocity) || velocity < 0 || velocity > 4)
                    Fail(token,
                         "expected 'vel=' with a number from 0 to 4 but found '" + text + "'");
                // Holds until the next 'vel=', even when it was set inside a pattern, because
                // PlayPattern puts back only the length. The same goes for '@'.
                cursor.velocity = velocity;
            } else if (text[0] == '@') {
                cursor.instrument = RequireInstrument(token.line, text.substr(1));
            } else {
                PlayNote(token, transpose, cursor);
            }
        }
    }

    // In 4/4, a first bar of 96 ticks passes as a pick-up, but later bars must measure exactly
    // 384. A bar line at the very start of a track counts as the first one, so the bar after it
    // must be full.
    void BarLine(const Token& token, Cursor& cursor) const {
        int since = cursor.time - cursor.lastBar;
        // The first bar may be a pick-up shorter than a whole bar; a bar line straight after
        // another one (a line that ends and the next that starts with '|') adds nothing.
        bool fits =
            since == 0 || (cursor.sawBar ? since == score.barTicks : since <= score.barTicks);
        if (!fits)
            Fail(token, "expected a bar of " + Beats(score.barTicks) + " beats but this one has " +
                            Beats(since));
        cursor.lastBar = cursor.time;
        cursor.sawBar = true;
    }

    void PlayPattern(const Token& token, int transpose, Cursor& cursor, int depth) {
        std::string name = token.text.substr(1);
        int shift = 0;
        // The first '+' or '-' ends the pattern's name. For '-' the sign stays in the number, so
        // "$riff-12" shifts by -12, while a '+' is skipped.
        size_t sign = name.find_first_of("+-");
        if (sign != std::string::npos) {
            if (!ParseInt(name.substr(sign + (name[sign] == '+' ? 1 : 0)), shift) || shift < -48 ||
                shift > 48)
                Fail(token,
                     "expected '$pattern+N' or '$pattern-N' with N semitones up to 48 but "
                     "found '" +
                         token.text + "'");
            name.resize(sign);
        }
        auto found = patterns.find(name);
        if (found == patterns.end())
            Fail(token, "expected the name of a pattern defined above but found '" + name + "'");
        // Play reads its first token when it reports nesting that is too deep, so an empty pattern
        // must not get that far.
        if (found->second.empty()) return;
        // A pattern reads its lengths from a quarter note like a track, wherever it is played.
        int callerLength = cursor.length;
        cursor.length = ticksPerQuarter;
        // Shifts add up through nested patterns: one played at +12 inside another played at -5
        // sounds 7 semitones up.
        Play(found->second, 0, found->second.size(), transpose + shift, cursor, depth + 1);
        cursor.length = callerLength;
    }

    void PlayNote(const Token& token, int transpose, Cursor& cursor) {
        const std::string& text = token.text;
        size_t slash = text.find('/');
        std::string head = text.substr(0, slash);
        // A written length holds for the notes after it until the next one.
        if (slash != std::string::npos) cursor.length = ReadLength(token, text.substr(slash + 1));
        int length = cursor.length;
        if (head == "r") {
            // Forgets the last notes, so a '_' straight after a rest is a fault.
            cursor.sounding.clear();
        } else if (head == "_") {
            if (cursor.sounding.empty()) Fail(token, "expected a note before '_' to lengthen");
            // Lengthens every note of a chord by the current length, and the time moves on below
            // as for a new note. "C4/1 | _/4" is thus one note of 384 + 96 = 480 ticks held across
            // a bar line.
            for (size_t index : cursor.sounding)
                cursor.track->notes[index].length += length;
        } else if (int hit = FindInstrument(head); hit >= 0) {
            if (score.instruments[hit].pitch < 0)
                Fail(token, "the instrument '" + head +
                                "' has no 'pitch', so it cannot be played "
                                "by its name");
            // A note played by instrument name uses that instrument's own pitch and ignores the
            // transposition. The cursor's instrument stays as it was for the pitched notes that
            // follow.
            cursor.sounding = {
                AddNote(token, cursor, length, score.instruments[hit].pitch, -1, hit)};
        } else {
            if (cursor.instrument < 0)
                Fail(token,
                     "expected '@instrument' or an instrument on the track line before the "
                     "first note");
            cursor.sounding.clear();
            size_t start = 0;
            // Start may equal the size, so that "C4+" or an empty head still yields an empty note,
            // which fails to parse and is reported.
            while (start <= head.size()) {
                size_t plus = head.find('+', start);
                std::string note = head.substr(start, plus - start);
                size_t arrow = note.find('>');
                int pitch = 0, target = -1;
                // The part after '>' is parsed only if there is an arrow; otherwise the target
                // stays -1, meaning no slide. Each note of a chord may have its own slide.
                if (!ParseNotePitch(note.substr(0, arrow), pitch) ||
                    (arrow != std::string::npos && !ParseNotePitch(note.substr(arrow + 1), target)))
                    Fail(token,
                         "expected a note such as C4, F#3, Bb2, a chord such as C4+E4+G4, a "
                         "slide such as C4>C5, 'r', '_' or an instrument, but found '" +
                             text + "'");
                cursor.sounding.push_back(AddNote(token, cursor, length, pitch + transpose,
                                                  target < 0 ? -1 : target + transpose,
                                                  cursor.instrument));
                if (plus == std::string::npos) break;
                start = plus + 1;
            }
        }
        // The time moves once per token, after all its notes are added, so the notes of a chord
        // share one start.
        cursor.time += length;
    }

    // Appends a note at the cursor's time with its present velocity and returns its index for '_'.
    // It does not advance the time; PlayNote does.
    size_t AddNote(const Token& token, Cursor& cursor, int length, double pitch, double glideTo,
                   int instrument) {
        cursor.track->notes.push_back(
            {cursor.time, length, pitch, glideTo, cursor.velocity, instrument, token.line});
        return cursor.track->notes.size() - 1;
    }

    // RenderScore wraps a loop at the longest track, so a shorter one would fall silent before
    // each repeat. The fault is reported at the header line of the first track that differs.
    void CheckEqualLengths() const {
        const Track& longest =
            *std::max_element(score.tracks.begin(), score.tracks.end(),
                              [](const Track& a, const Track& b) { return a.length < b.length; });
        for (const Track& track : score.tracks)
            if (track.length != longest.length)
                throw SourceError(file, track.line,
                                  "a looping score needs tracks of one length, but track '" +
                                      track.name + "' lasts " + Beats(track.length) +
                                      " beats and '" + longest.name + "' " + Beats(longest.length));
    }

    std::string file;
    std::vector<SourceLine> lines;
    size_t next = 0;
    Score score;
    std::map<std::string, std::vector<Token>> patterns;
};

}  // namespace

// The file name serves only for messages and for the score's name; the text comes from the caller.
Score ParseScore(const std::string& file, const std::string& text) {
    return ScoreParser(file, text).Parse();
}

Score ParseScoreFile(const std::string& path) {
    return ParseScore(path, ReadTextFile(path));
}

}  // namespace rpg::tools
