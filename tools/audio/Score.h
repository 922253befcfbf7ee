#pragma once

#include <string>
#include <vector>

namespace rpg::tools {

enum class Wave { Square, Triangle, Saw, Sine, Noise };

struct Instrument {
    std::string name;
    Wave wave = Wave::Square;
    double duty = 0.5;
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.08;
    double volume = 0.5;
    // Fraction of a note's written length that it is held before its release.
    double gate = 0.9;
    double vibratoRate = 0;
    double vibratoDepth = 0;  // semitones
    double sweep = 0;         // semitones over sweepTime from the note's start
    double sweepTime = 0.1;
    double detune = 0;    // cents of a second voice; 0 means one voice
    double lowpass = 0;   // Hz; 0 means off
    double highpass = 0;  // Hz; 0 means off
    // The MIDI pitch used when the instrument is played by its name (drums); -1 means none.
    int pitch = -1;
};

// Ticks are 1/96 of a quarter note, so triplets and dotted notes stay whole.
constexpr int ticksPerQuarter = 96;

struct NoteEvent {
    int start = 0;        // ticks
    int length = 0;       // written length in ticks, ties included
    double pitch = 60;    // MIDI note number
    double glideTo = -1;  // MIDI note the pitch slides to over the note, or -1
    double velocity = 1;
    int instrument = 0;
    int line = 0;
};

struct Track {
    std::string name;
    double volume = 1;
    double echoTime = 0;  // seconds; 0 means no echo
    double echoFeedback = 0;
    std::vector<NoteEvent> notes;
    int length = 0;  // ticks
    int line = 0;
};

// A parsed .score: what to play and how the clip repeats.
struct Score {
    std::string name;
    std::string file;
    double tempo = 120;  // quarter notes per minute
    int barTicks = 4 * ticksPerQuarter;
    bool loop = false;
    double peak = 0.8;
    std::vector<Instrument> instruments;
    std::vector<Track> tracks;

    double Seconds(double ticks) const { return ticks / ticksPerQuarter * 60.0 / tempo; }
    int LengthTicks() const;
};

}  // namespace rpg::tools
