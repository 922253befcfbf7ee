/*
 * Runs the audiogen tool on small scores and checks the WAV and JSON clip description it writes,
 * or the error it reports. A typical test writes score text through a ToolRunner, runs the tool,
 * stops if the exit status is not 0, and then parses the output with Wav, whose header fields and
 * samples the checks read. Clip lengths, pitches and faulty scores are tables feeding
 * parameterised tests, so a new case is usually one more row. The fault rows depend on a shared
 * score header, because their expected line numbers include it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "tests/tools/ToolRunner.h"

namespace rpg::test {

namespace {

// The parts of a 16-bit PCM WAV file that the game relies on.
struct Wav {
    // Reads the fields at fixed offsets, so it accepts just the plain layout with the data chunk
    // starting at byte 36. Any other input leaves valid false, every number zero and samples
    // empty, which is why tests assert valid before reading further.
    explicit Wav(const std::string& bytes) {
        auto u32 = [&bytes](size_t at) {
            uint32_t value = 0;
            // WAV numbers are little-endian, so the loop starts at the highest byte. The bytes 44
            // AC 00 00 (hex) give 0, 0, 172, then 172 * 256 + 68 = 44100. The cast to uint8_t
            // keeps bytes above 127 from counting as negative.
            for (int i = 3; i >= 0; --i)
                value = value * 256 + static_cast<uint8_t>(bytes[at + i]);
            return value;
        };
        auto u16 = [&bytes](size_t at) {
            return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                         static_cast<uint8_t>(bytes[at + 1]) << 8);
        };
        // The size test has to come first: it guarantees that the compares and the fixed offsets
        // below stay inside the string.
        valid = bytes.size() >= 44 && bytes.compare(0, 4, "RIFF") == 0 &&
                bytes.compare(8, 8, "WAVEfmt ") == 0 && bytes.compare(36, 4, "data") == 0;
        if (!valid) return;
        riffSize = u32(4);
        format = u16(20);
        channels = u16(22);
        rate = u32(24);
        byteRate = u32(28);
        blockAlign = u16(32);
        bits = u16(34);
        dataSize = u32(40);
        // Samples are taken up to the end of the file rather than from dataSize, so the header's
        // size and the real sample count can be checked separately. An odd last byte is dropped.
        for (size_t at = 44; at + 1 < bytes.size(); at += 2)
            samples.push_back(static_cast<int16_t>(u16(at)));
        fileSize = bytes.size();
    }

    int Peak() const {
        int peak = 0;
        for (int16_t sample : samples)
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        return peak;
    }

    // Upward zero crossings per second over [from, to) seconds: the frequency of a pure tone.
    double Frequency(double from, double to) const {
        int crossings = 0;
        // Starts one sample late so that i - 1 still lies in the window. The caller must keep the
        // window within the clip, as the index is not checked. A 440 Hz tone over 0.8 seconds
        // gives about 352 crossings, and 352 / 0.8 = 440.
        for (size_t i = static_cast<size_t>(from * rate) + 1; i < to * rate; ++i)
            if (samples[i - 1] < 0 && samples[i] >= 0) ++crossings;
        return crossings / (to - from);
    }

    bool valid = false;
    uint32_t riffSize = 0, rate = 0, byteRate = 0, dataSize = 0;
    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    size_t fileSize = 0;
    std::vector<int16_t> samples;
};

TEST(AudiogenTest, LoopingScoreIsAMonoPcmClipOfExactlyItsWrittenLength) {
    ToolRunner run("audiogen");
    // Two bars of 4/4 at 120 quarters a minute: four seconds. The last note's release runs past
    // the end and is folded onto the opening rest, so the loop point has no gap.
    run.Write("tune.score", R"(tempo 120
loop true
peak 0.5
instrument lead square adsr 0.01 0.1 0.5 0.8
track lead lead
  | r/4 E4 G4 C5 | C5/2 _ |
end
)");
    ASSERT_EQ(run.Run("tune.score"), 0) << run.Errors();
    Wav wav(ToolRunner::Read(run.Output("tune.wav")));
    ASSERT_TRUE(wav.valid);
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.rate, 44100u);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_EQ(wav.blockAlign, 2);
    EXPECT_EQ(wav.byteRate, 88200u);
    EXPECT_EQ(wav.dataSize, 4u * 88200u);
    // The RIFF size leaves out the "RIFF" tag and the size field itself, eight bytes together:
    // 352844 bytes in the file give 352836.
    EXPECT_EQ(wav.riffSize, wav.fileSize - 8);
    EXPECT_EQ(wav.samples.size(), 4u * 44100u);
    // The first 4410 samples are a tenth of a second, well inside the half-second opening rest.
    // Sound there can come only from the folded release, so a tool that cut the tail off would
    // fail here.
    int openingPeak = 0;
    for (size_t i = 0; i < 4410; ++i)
        openingPeak = std::max(openingPeak, std::abs(static_cast<int>(wav.samples[i])));
    EXPECT_GT(openingPeak, 500);
    // Scaled to the score's peak, so nothing clips.
    EXPECT_NEAR(wav.Peak(), 0.5 * 32767, 2);
    // Comparing whole objects also fails on any extra key, so a field added to the clip
    // description has to be added here.
    auto clip = nlohmann::json::parse(ToolRunner::Read(run.Output("tune.json")));
    EXPECT_EQ(clip, nlohmann::json({{"duration", 4.0}, {"loop", true}}));
}

TEST(AudiogenTest, OneShotRingsOutItsReleaseAndEndsInSilence) {
    ToolRunner run("audiogen");
    run.Write("ping.score", R"(tempo 60
loop false
instrument bell sine adsr 0.001 0.05 0.8 0.5 gate 1
track bell bell
  A4/4
end
)");
    ASSERT_EQ(run.Run("ping.score"), 0) << run.Errors();
    Wav wav(ToolRunner::Read(run.Output("ping.wav")));
    ASSERT_TRUE(wav.valid);
    // At 60 quarters a minute the note lasts 1 second, and with gate 1 its 0.5 second release
    // follows, which makes 1.5 seconds at most. The bounds leave some room on both sides.
    double seconds = wav.samples.size() / 44100.0;
    EXPECT_GT(seconds, 1.3);
    EXPECT_LT(seconds, 1.5 + 0.01);
    EXPECT_LT(std::abs(wav.samples.back()), 40);
    auto clip = nlohmann::json::parse(ToolRunner::Read(run.Output("ping.json")));
    EXPECT_EQ(clip["loop"], false);
    EXPECT_DOUBLE_EQ(clip["duration"].get<double>(), seconds);
}

// The header holds score lines that must come before the track, such as a pattern or a time
// signature, and notes is the body of the track. The seconds follow from counting beats: "C4/8.
// D4/16 E4/2" is 0.75 + 0.25 + 2 = 3 beats, or 1.5 seconds.
struct LengthCase {
    const char* name;
    const char* header;
    const char* notes;
    double seconds;
};

// Looping scores at 120 quarters a minute last exactly what is written: half a second a beat.
const LengthCase kLengthCases[] = {
    {"Quarters", "", "C4/4 D4 E4 F4", 2.0},
    {"DottedAndSixteenth", "", "C4/8. D4/16 E4/2", 1.5},
    {"Triplets", "", "( C4/8t )x3 D4/4", 1.0},
    {"NestedRepeatsTouchingTheirNotes", "", "((C4 D4)x2 E4)x3", 7.5},
    {"PatternsStartFromQuarters", "pattern p\n  C4/2 D4\nend\n", "$p $p+2 E4", 4.5},
    {"Holds", "", "C4/2 _ _/4", 2.5},
    {"SixEight", "time 6/8\n", "| C4/8 D4 E4 F4 G4 A4 | B4/4. C5 |", 3.0},
};

class AudiogenLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(AudiogenLengthTest, ClipLastsTheWrittenLength) {
    ToolRunner run("audiogen");
    // The header is pasted in as it stands, so a header that isn't empty must end with a newline
    // or it would run into the track line.
    run.Write("timed.score", std::string("tempo 120\nloop true\ninstrument a triangle\n") +
                                 GetParam().header + "track t a\n  " + GetParam().notes +
                                 "\nend\n");
    ASSERT_EQ(run.Run("timed.score"), 0) << run.Errors();
    Wav wav(ToolRunner::Read(run.Output("timed.wav")));
    // Every length in the table is a multiple of half a second, so the product is a whole number
    // and the cast loses nothing: 7.5 * 44100 = 330750.
    EXPECT_EQ(wav.samples.size(), static_cast<size_t>(GetParam().seconds * 44100));
}

INSTANTIATE_TEST_SUITE_P(Music, AudiogenLengthTest, ::testing::ValuesIn(kLengthCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Expected pitches are equal-tempered from A4 = 440: a shift of n semitones multiplies by
// 2^(n/12). "$a-7" plays the pattern's A4 seven semitones down, 440 * 2^(-7/12) = 293.66.
struct PitchCase {
    const char* name;
    const char* notes;
    double hertz;
};

// One second of a held sine; patterns, their transposition and sharps all land on the pitch.
const PitchCase kPitchCases[] = {
    {"A4", "A4/4", 440.0},
    {"A5", "A5/4", 880.0},
    {"CSharp5", "C#5/4", 554.37},
    {"BFlat3", "Bb3/4", 233.08},
    {"PatternUpAnOctave", "$a+12", 880.0},
    {"PatternDownAFifth", "$a-7", 293.66},
};

class AudiogenPitchTest : public ::testing::TestWithParam<PitchCase> {};

TEST_P(AudiogenPitchTest, SineSoundsAtTheWrittenPitch) {
    ToolRunner run("audiogen");
    // Full sustain and one-millisecond edges keep the sine steady through the measured window.
    // Pattern a is defined for every case, though just the "$a" rows use it.
    run.Write("tone.score", std::string(R"(tempo 60
loop true
instrument pure sine adsr 0.001 0 1 0.001 gate 1
pattern a
  A4/4
end
track tone pure
  )") + GetParam().notes + "\nend\n");
    ASSERT_EQ(run.Run("tone.score"), 0) << run.Errors();
    Wav wav(ToolRunner::Read(run.Output("tone.wav")));
    // This must stop the test, because Frequency reads up to 0.9 seconds without a bounds check.
    ASSERT_EQ(wav.samples.size(), 44100u);
    // One crossing more or less over 0.8 seconds shifts the result by 1.25 Hz, so the tolerance of
    // 2 forgives a single miscount.
    EXPECT_NEAR(wav.Frequency(0.1, 0.9), GetParam().hertz, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Notes, AudiogenPitchTest, ::testing::ValuesIn(kPitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Must stay three lines long, or every line number in the table below shifts. It defines an
// instrument but no track, which lets the NoTracks row add nothing at all.
const char* const kHeader = "tempo 120\nloop false\ninstrument lead square\n";

// Line numbers count the three header lines above.
const SourceFault kScoreFaults[] = {
    {"BadNote", "track a lead\n  C4 H4\nend\n", 5, "expected a note such as C4"},
    {"OverfullBar", "track a lead\n  | C4/4 D4 E4 F4 G4 |\nend\n", 5,
     "expected a bar of 4 beats but this one has 5"},
    {"BadLength", "track a lead\n  C4/3\nend\n", 5,
     "expected a length of 1, 2, 4, 8, 16, 32 or 64"},
    {"UnknownInstrument", "track a flute\n  C4\nend\n", 4,
     "expected the name of an instrument defined above but found 'flute'"},
    {"UnknownPattern", "track a lead\n  $verse\nend\n", 5,
     "expected the name of a pattern defined above but found 'verse'"},
    {"HoldWithoutNote", "track a lead\n  _/4 C4\nend\n", 5, "expected a note before '_'"},
    {"PatternUsingItself", "pattern p\n  C4 $p\nend\ntrack a lead\n  $p\nend\n", 5,
     "patterns nest more than 16 deep"},
    {"UnclosedRepeat", "track a lead\n  ( C4 D4\nend\n", 5, "expected ')xN' to close this '('"},
    {"BadRepeatCount", "track a lead\n  ( C4 )x0\nend\n", 5, "expected ')xN' with N from 1 to 256"},
    {"SettingOutOfRange", "instrument pad saw adsr 0.1 0.1 2 0.1\n", 4,
     "expected the sustain level from 0 to 1 but found 2"},
    {"UnknownSetting", "instrument pad saw reverb 3\n", 4, "expected an instrument setting"},
    {"UnknownWave", "instrument pad organ\n", 4, "expected the wave square, triangle"},
    {"HitWithoutPitch", "instrument drum noise\ntrack a\n  drum/8\nend\n", 6,
     "has no 'pitch', so it cannot be played by its name"},
    {"NoteWithoutInstrument", "track a\n  C4\nend\n", 5, "expected '@instrument'"},
    {"UnclosedTrack", "track a lead\n  C4\n", 4, "expected 'end' to close this block"},
    {"NoTracks", "", 3, "expected at least one track"},
    {"RunawayRepeat", "track a lead\n  ( ( ( ( r/64 )x256 )x256 )x256 )x256\nend\n", 5,
     "the track grows beyond 2000 bars"},
};

class AudiogenErrorTest : public ::testing::TestWithParam<SourceFault> {};

TEST_P(AudiogenErrorTest, NamesFileLineAndWhatWasExpected) {
    ExpectLocatedFault("audiogen", "broken.score", std::string(kHeader) + GetParam().source,
                       GetParam(), {"broken.wav", "broken.json"});
}

INSTANTIATE_TEST_SUITE_P(Faults, AudiogenErrorTest, ::testing::ValuesIn(kScoreFaults), FaultName);

TEST(AudiogenTest, HeaderFaultsNameTheirLine) {
    // These scores are written out whole, since the faults lie in the very lines kHeader would
    // supply. In the last one the tracks last one and two beats, so they could not loop together.
    const std::pair<const char*, const char*> faults[] = {
        {"loop true\ninstrument a sine\ntrack t a\n  C4\nend\n", "expected a 'tempo' line"},
        {"tempo 90\ninstrument a sine\ntrack t a\n  C4\nend\n", "expected a 'loop true'"},
        {"tempo 90\nloop maybe\n", "expected 'true' or 'false' after 'loop'"},
        {"tempo 1000\n", "expected the tempo in quarter notes per minute from 20 to 400"},
        {"tempo 90\nloop true\ninstrument a sine\ntrack t a\n  C4/4\nend\ntrack u a\n  C4/2\nend\n",
         "a looping score needs tracks of one length"},
    };
    for (const auto& [score, message] : faults) {
        ToolRunner run("audiogen");
        run.Write("head.score", score);
        EXPECT_EQ(run.Run("head.score"), 1) << score;
        EXPECT_NE(run.Errors().find("head.score:"), std::string::npos) << run.Errors();
        EXPECT_NE(run.Errors().find(message), std::string::npos) << run.Errors();
    }
}

TEST(AudiogenTest, SameScoreGivesSameBytesNoiseIncluded) {
    ToolRunner run("audiogen");
    run.Write("drums.score", R"(tempo 140
loop true
instrument snare noise adsr 0 0.1 0 0.05 lowpass 5000 pitch C6
instrument kick sine adsr 0 0.1 0 0.02 sweep -24 0.05 pitch C4
track beat
  ( kick/8 snare/16 snare kick/8 snare )x4
end
)");
    ASSERT_EQ(run.Run("drums.score"), 0) << run.Errors();
    // The bytes are kept in memory because the second run writes to the same path.
    std::string first = ToolRunner::Read(run.Output("drums.wav"));
    ASSERT_EQ(run.Run("drums.score"), 0) << run.Errors();
    EXPECT_EQ(ToolRunner::Read(run.Output("drums.wav")), first);
    // Two silent or unreadable files would also be equal, and this rules them out: a WAV that
    // fails to parse has no samples and a peak of 0.
    EXPECT_GT(Wav(first).Peak(), 0);
}

}  // namespace

}  // namespace rpg::test
