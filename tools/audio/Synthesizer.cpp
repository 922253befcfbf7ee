/*
 * Renders a parsed score to mono samples. RenderScore has RenderTrack build one buffer per track,
 * where a fresh NoteRenderer adds each note and the echo is then run over the sum. The tracks are
 * mixed, tails are folded into the start of a loop or trimmed from a one-shot, and the result is
 * scaled to the score's peak. Noise seeds come from track and note positions, so rendering the
 * same score again gives the same samples.
 */
#include "tools/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>

#include "tools/common/SourceError.h"

namespace rpg::tools {

namespace {

constexpr double pi = 3.14159265358979323846;
// Short enough to sound instant, long enough that no note starts or stops with a click.
constexpr double minimumAttack = 0.0005;
// Envelope, Render and RenderTrack must all apply this same minimum, or buffers would end before
// the notes do.
constexpr double minimumRelease = 0.003;
constexpr double longestEchoTail = 6.0;

// Band-limited step correction for the saw and square edges.
double PolyBlep(double t, double dt) {
    // Just after an edge the result rises from -1 to 0, and just before one it rises from 0 to 1.
    // Saw and square use it to pass through the middle of their jump instead of leaping across it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

double Oscillator(Wave wave, double phase, double dt, double duty) {
    switch (wave) {
        case Wave::Square: {
            double value = phase < duty ? 1.0 : -1.0;
            value += PolyBlep(phase, dt);
            // The phase is shifted so that the falling edge at duty lands on 0, where PolyBlep
            // expects an edge.
            value -= PolyBlep(std::fmod(phase + 1 - duty, 1.0), dt);
            // Removes the constant offset of an uneven duty: at 0.25 the mean is -0.5, so the
            // levels become 1.5 and -0.5, which average to zero.
            return value - (2 * duty - 1);
        }
        case Wave::Triangle:
            // Runs from 1 down to -1 at half phase and back up. It has no jump, so it needs no
            // correction.
            return 2 * std::fabs(2 * phase - 1) - 1;
        case Wave::Saw:
            return 2 * phase - 1 - PolyBlep(phase, dt);
        case Wave::Sine:
            return std::sin(2 * pi * phase);
        case Wave::Noise:
            return 0;
    }
    return 0;
}

// Gives the level t seconds into a note that is released after held seconds. The decay is a
// squared curve: halfway down to a sustain of 0.7 it stands at 0.7 + 0.3 * 0.25 = 0.775.
double Envelope(const Instrument& instrument, double t, double held) {
    double attack = std::max(instrument.attack, minimumAttack);
    auto holding = [&](double time) {
        if (time < attack) return time / attack;
        double intoDecay = time - attack;
        if (instrument.decay <= 0 || intoDecay >= instrument.decay) return instrument.sustain;
        double fall = 1 - intoDecay / instrument.decay;
        return instrument.sustain + (1 - instrument.sustain) * fall * fall;
    };
    if (t < held) return holding(t);
    double release = std::max(instrument.release, minimumRelease);
    double left = 1 - (t - held) / release;
    // The release falls from the level reached at held, so a note let go during its attack or
    // decay does not jump.
    return left <= 0 ? 0 : holding(held) * left * left;
}

// MIDI 69 is 440 Hz and 12 steps double it. Fractions are allowed, which slides and vibrato need.
double Frequency(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Holds the phases, filter state and noise of a single note, so each note needs a new one. It
// keeps a reference to the instrument, which must outlive it.
class NoteRenderer {
  public:
    NoteRenderer(const Instrument& instrument, uint32_t seed)
        : instrument(instrument), noise(seed) {}

    // Adds the note into buffer from sample offset start.
    void Render(const NoteEvent& note, double held, double gain, std::vector<float>& buffer,
                size_t start) {
        double release = std::max(instrument.release, minimumRelease);
        size_t count = static_cast<size_t>((held + release) * sampleRate);
        double lowpassCoefficient = Coefficient(instrument.lowpass);
        double highpassCoefficient = Coefficient(instrument.highpass);
        // There are 1200 cents in an octave, so 100 cents give a ratio of about 1.059.
        double detuneRatio = std::pow(2.0, instrument.detune / 1200.0);
        // Most notes hold one pitch; only slides, sweeps and vibrato need it every sample.
        bool steady = note.glideTo < 0 && instrument.sweep == 0 && instrument.vibratoDepth == 0;
        double steadyStep = Frequency(note.pitch) / sampleRate;
        for (size_t i = 0; i < count && start + i < buffer.size(); ++i) {
            double t = static_cast<double>(i) / sampleRate;
            double dt = steady ? steadyStep : Frequency(Pitch(note, t, held)) / sampleRate;
            double value = Sample(dt);
            if (instrument.detune > 0) {
                value = 0.5 * (value + Oscillator(instrument.wave, secondPhase, dt * detuneRatio,
                                                  instrument.duty));
                secondPhase = std::fmod(secondPhase + dt * detuneRatio, 1.0);
            }
            if (lowpassCoefficient > 0) {
                lowpassed += lowpassCoefficient * (value - lowpassed);
                value = lowpassed;
            }
            if (highpassCoefficient > 0) {
                // Follows the slow part of the signal and subtracts it, which leaves the highs.
                highpassBase += highpassCoefficient * (value - highpassBase);
                value -= highpassBase;
            }
            // Adds rather than assigns, because chords and releases overlap in the buffer.
            buffer[start + i] += static_cast<float>(value * Envelope(instrument, t, held) * gain);
        }
    }

  private:
    static double Coefficient(double cutoff) {
        return cutoff <= 0 ? 0 : 1 - std::exp(-2 * pi * cutoff / sampleRate);
    }

    double Pitch(const NoteEvent& note, double t, double held) const {
        double pitch = note.pitch;
        // The slide reaches its target when the note is released and stays there. Held is above
        // zero, since lengths and gates from the parser are.
        if (note.glideTo >= 0) pitch += (note.glideTo - note.pitch) * std::min(t / held, 1.0);
        pitch += instrument.sweep * std::min(t / instrument.sweepTime, 1.0);
        // Vibrato fades in so that short notes stay steady.
        if (instrument.vibratoDepth > 0)
            pitch += instrument.vibratoDepth * std::min(t / 0.3, 1.0) *
                     std::sin(2 * pi * instrument.vibratoRate * t);
        return pitch;
    }

    double Sample(double dt) {
        double value = 0;
        if (instrument.wave == Wave::Noise) {
            // Sample-and-hold noise: the pitch sets how often a new random level is drawn.
            phase += std::min(dt * 8, 1.0);
            // The first sample always draws a level, so the note does not start with a stretch of
            // silence.
            if (phase >= 1 || !noiseStarted) {
                phase = std::fmod(phase, 1.0);
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                // Maps the low 16 bits, 0 to 65535, onto -1 to 1.
                level = (noise & 0xffff) / 32767.5 - 1;
                noiseStarted = true;
            }
            return level;
        }
        value = Oscillator(instrument.wave, phase, dt, instrument.duty);
        phase = std::fmod(phase + dt, 1.0);
        return value;
    }

    const Instrument& instrument;
    uint32_t noise;
    double phase = 0;
    double secondPhase = 0.25;
    double level = 0;
    bool noiseStarted = false;
    double lowpassed = 0;
    double highpassBase = 0;
};

std::vector<float> RenderTrack(const Score& score, const Track& track, size_t trackIndex) {
    size_t end = 0;
    for (const NoteEvent& note : track.notes) {
        const Instrument& instrument = score.instruments[note.instrument];
        double stop = score.Seconds(note.start + note.length * instrument.gate) +
                      std::max(instrument.release, minimumRelease);
        end = std::max(end, static_cast<size_t>(stop * sampleRate) + 1);
    }
    double echoTail = 0;
    if (track.echoTime > 0 && track.echoFeedback > 0)
        echoTail =
            std::min(longestEchoTail,
                     track.echoTime * std::ceil(std::log(0.001) / std::log(track.echoFeedback)));
    std::vector<float> buffer(end + static_cast<size_t>(echoTail * sampleRate), 0.0f);
    for (size_t i = 0; i < track.notes.size(); ++i) {
        const NoteEvent& note = track.notes[i];
        const Instrument& instrument = score.instruments[note.instrument];
        // The added 1 gives the very first note a seed other than 0, from which the xorshift steps
        // could never move.
        uint32_t seed = static_cast<uint32_t>(trackIndex * 1000003u + i * 7919u + 1u);
        NoteRenderer renderer(instrument, seed);
        size_t start = static_cast<size_t>(std::lround(score.Seconds(note.start) * sampleRate));
        renderer.Render(note, score.Seconds(note.length) * instrument.gate,
                        instrument.volume * note.velocity * track.volume, buffer, start);
    }
    if (echoTail > 0) {
        size_t delay = static_cast<size_t>(track.echoTime * sampleRate);
        // Going upwards in place feeds each echo into the next one, so a single pass yields the
        // whole fading series.
        for (size_t i = delay; i < buffer.size(); ++i)
            buffer[i] += static_cast<float>(track.echoFeedback * buffer[i - delay]);
    }
    return buffer;
}

}  // namespace

std::vector<float> RenderScore(const Score& score) {
    size_t length =
        static_cast<size_t>(std::lround(score.Seconds(score.LengthTicks()) * sampleRate));
    std::vector<float> mix(length, 0.0f);
    for (size_t t = 0; t < score.tracks.size(); ++t) {
        std::vector<float> track = RenderTrack(score, score.tracks[t], t);
        if (track.size() > mix.size()) mix.resize(track.size(), 0.0f);
        for (size_t i = 0; i < track.size(); ++i)
            mix[i] += track[i];
    }
    // What rings past the end is added to the beginning, so the loop repeats without a cut. The
    // modulo lets a tail longer than the loop wrap several times.
    if (score.loop) {
        for (size_t i = length; i < mix.size(); ++i)
            mix[i % length] += mix[i];
        mix.resize(length);
    }
    float loudest = 0;
    for (float sample : mix)
        loudest = std::max(loudest, std::fabs(sample));
    // Also guards the division by the loudest sample below.
    if (loudest <= 0) throw SourceError(score.file, 1, "the score renders only silence");
    if (!score.loop) {
        // A one-shot ends where its tail has faded below hearing.
        size_t last = mix.size();
        // Never trims below the written length, so rests at the end of a one-shot are kept.
        while (last > length && std::fabs(mix[last - 1]) < loudest * 1e-4f)
            --last;
        mix.resize(last);
    }
    // Because of this scaling, volumes only set the balance: doubling every track's volume leaves
    // the clip as loud as before.
    float scale = static_cast<float>(score.peak) / loudest;
    for (float& sample : mix)
        sample *= scale;
    return mix;
}

}  // namespace rpg::tools
