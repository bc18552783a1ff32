#include "core/hearing/StringCheck.h"

#include "core/hearing/HeardNotes.h"
#include "core/music/MusicTables.h"
#include "core/music/Pitches.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace fbs {

namespace {

// The partials a string is looked for by: the lowest few, as higher ones drift sharp as a
// string's stiffness bends them, and fade soonest.
constexpr int kTuningPartials = 4;
// Where a string's own partial is looked for: far enough to find it 40 cents out, not so far
// as to reach a semitone away.
constexpr double kOwnCents = 70;
constexpr double kHalfSemitoneCents = 50;
// A partial of another string nearer than this shares it.
constexpr double kSharedCents = 120;
// A fundamental fretted wrong is told from another string's partial nearer than a semitone:
// the partial has a peak of its own unless it is this far from it.
constexpr double kNeighbourSharedCents = 60;
// Where a note fretted wrong is looked for, and how near its fundamental must be.
constexpr int kWrongNoteReach = 2;
constexpr double kNoteCents = 30;
// A partial sounds when it is at least this part of the strongest partial of the shape.
constexpr double kPresentShare = 0.02;

struct Expected {
    std::array<int, kStringCount> notes{}; // 0: not played
};

bool sharedWithOthers(const Expected& shape, int string, double hz, double cents = kSharedCents) {
    for (int other = 0; other < kStringCount; ++other) {
        const int note = shape.notes[static_cast<std::size_t>(other)];
        if (other == string || note == 0)
            continue;
        for (int h = 1; h <= kHeardPartials; ++h) {
            if (std::fabs(CentsBetween(hz, h * NoteHz(note))) < cents)
                return true;
        }
    }
    return false;
}

class Listening {
public:
    Listening(const MagnitudeSpectrum& spectrum, const Expected& shape)
        : spectrum_(spectrum)
        , shape_(shape) {
        const double floor = StrumNoiseFloor(spectrum) * kPartialOverFloor;
        double strongest = 0;
        for (int note : shape.notes) {
            for (int h = 1; note != 0 && h <= kTuningPartials; ++h) {
                if (auto peak = PeakNear(spectrum, h * NoteHz(note), kNoteCents))
                    strongest = std::max(strongest, peak->magnitude);
            }
        }
        threshold_ = std::max(floor, kPresentShare * strongest);
    }

    std::optional<SpectralPeak> sounding(double hz, double cents) const {
        auto peak = PeakNear(spectrum_, hz, cents);
        if (peak && peak->magnitude >= threshold_)
            return peak;
        return std::nullopt;
    }

    StringVerdict played(int string, int note) const {
        double weighted = 0;
        double weights = 0;
        for (int h = 1; h <= kTuningPartials; ++h) {
            const double hz = h * NoteHz(note);
            if (sharedWithOthers(shape_, string, hz))
                continue;
            if (auto peak = sounding(hz, kOwnCents)) {
                weighted += peak->magnitude * CentsBetween(peak->hz, hz);
                weights += peak->magnitude;
            }
        }
        if (weights == 0) {
            // Nothing of its own sounds: a fundamental another string shares still tells
            // that it may ring, and a whole strum is not to be called incomplete.
            const bool shared = sharedWithOthers(shape_, string, NoteHz(note));
            if (shared && sounding(NoteHz(note), kNoteCents))
                return {};
            return noteBeside(string, note).value_or(StringVerdict{StringState::Missing, 0, 0});
        }
        const int cents = static_cast<int>(std::lround(weighted / weights));
        // Over half a semitone out, the string is nearer the note beside: fretted a fret off,
        // its partials that lie flat of their harmonics reach into this note's windows.
        if (std::abs(cents) > kHalfSemitoneCents) {
            if (auto beside = noteBeside(string, note))
                return *beside;
        }
        if (std::abs(cents) > kOutOfTuneCents)
            return {StringState::OutOfTune, 0, cents};
        return {};
    }

    // A string whose every partial another string sounds too, as one an octave above another
    // does, passes while they sound; but a note beside it with a fundamental of its own shows
    // it fretted wrong.
    StringVerdict besideDoubled(int string, int note) const {
        for (int h = 1; h <= kTuningPartials; ++h) {
            if (!sharedWithOthers(shape_, string, h * NoteHz(note)))
                return {};
        }
        return noteBeside(string, note).value_or(StringVerdict{});
    }

    StringVerdict notPlayed(int string, int openNote) const {
        const double hz = NoteHz(openNote);
        if (!sharedWithOthers(shape_, string, hz) && sounding(hz, kNoteCents))
            return {StringState::WrongNote, openNote, 0};
        return {StringState::NotPlayed, 0, 0};
    }

private:
    // The note a string fretted a little off sounds instead, as a wrong note; none when none
    // sounds.
    std::optional<StringVerdict> noteBeside(int string, int note) const {
        std::optional<SpectralPeak> loudest;
        int heard = 0;
        for (int step = -kWrongNoteReach; step <= kWrongNoteReach; ++step) {
            const double hz = NoteHz(note + step);
            if (step == 0 || sharedWithOthers(shape_, string, hz, kNeighbourSharedCents))
                continue;
            auto peak = sounding(hz, kNoteCents);
            if (peak && (!loudest || peak->magnitude > loudest->magnitude)) {
                loudest = peak;
                heard = note + step;
            }
        }
        if (!loudest)
            return std::nullopt;
        return StringVerdict{StringState::WrongNote, heard, 0};
    }

    const MagnitudeSpectrum& spectrum_;
    const Expected& shape_;
    double threshold_ = 0;
};

std::string centsText(int cents) {
    return (cents > 0 ? "+" : "") + std::to_string(cents);
}

} // namespace

StringVerdicts CheckStrings(const MagnitudeSpectrum& spectrum, const fingerings::Frets& frets,
                            const TuningAndCapo& strings) {
    Expected shape;
    for (int string = 0; string < kStringCount; ++string) {
        const int fret = frets[static_cast<std::size_t>(string)];
        shape.notes[static_cast<std::size_t>(string)] =
            fret == fingerings::kMuted ? 0 : strings.openNote(string) + fret;
    }
    const Listening listening(spectrum, shape);
    StringVerdicts verdicts;
    for (int string = 0; string < kStringCount; ++string) {
        const int note = shape.notes[static_cast<std::size_t>(string)];
        verdicts[static_cast<std::size_t>(string)] =
            note == 0 ? listening.notPlayed(string, strings.openNote(string))
                      : listening.played(string, note);
    }
    // A string heard on another note sounds that note's partials instead: with them in place, a
    // note beside a doubled string is no longer one of theirs.
    Expected sounding = shape;
    for (std::size_t string = 0; string < verdicts.size(); ++string) {
        if (verdicts[string].state == StringState::WrongNote)
            sounding.notes[string] = verdicts[string].heardNote;
    }
    const Listening again(spectrum, sounding);
    for (int string = 0; string < kStringCount; ++string) {
        StringVerdict& verdict = verdicts[static_cast<std::size_t>(string)];
        const int note = shape.notes[static_cast<std::size_t>(string)];
        if (note != 0 && verdict.state == StringState::Ok)
            verdict = again.besideDoubled(string, note);
    }
    return verdicts;
}

bool SoundsAsShown(const StringVerdict& verdict) {
    return verdict.state == StringState::Ok || verdict.state == StringState::NotPlayed;
}

std::string VerdictText(const StringVerdict& verdict) {
    switch (verdict.state) {
    case StringState::Ok:
        return "ok";
    case StringState::Missing:
        return "missing";
    case StringState::NotPlayed:
        return "not played";
    case StringState::WrongNote:
        return "wrong note (heard " + SharpNoteName(verdict.heardNote) + ")";
    case StringState::OutOfTune:
        return "out of tune (" + centsText(verdict.cents) + " cents)";
    }
    return {};
}

std::string VerdictMark(const StringVerdict& verdict) {
    switch (verdict.state) {
    case StringState::Ok:
    case StringState::NotPlayed:
        return "\u2713";
    case StringState::Missing:
        return "\u2717";
    case StringState::WrongNote:
        return SharpNoteName(verdict.heardNote);
    case StringState::OutOfTune:
        return centsText(verdict.cents);
    }
    return {};
}

std::string StringVerdictLine(const StringVerdicts& verdicts, int column) {
    return "string " + std::to_string(fingerings::StringOfColumn(column)) + ": " +
           VerdictText(verdicts[static_cast<std::size_t>(column)]);
}

std::string SharpNoteName(int note) {
    // Roots count from A, three semitones below C.
    constexpr int kCAboveA = 3;
    constexpr int kSharpName = 1;
    std::string name(NoteNames(WrapPitchClass(note + kCAboveA) + 1, kSharpName));
    name.erase(name.find_last_not_of(' ') + 1);
    return name + std::to_string(note / kPitchClasses - 1);
}

std::string AdviceText(const StringVerdicts& verdicts, const fingerings::Frets& frets) {
    for (int column = 0; column < kStringCount; ++column) {
        const StringVerdict& verdict = verdicts[static_cast<std::size_t>(column)];
        if (SoundsAsShown(verdict))
            continue;
        const std::string string = std::to_string(fingerings::StringOfColumn(column));
        switch (verdict.state) {
        case StringState::Missing: {
            // The finger on the next thicker string is the one that leans over.
            const bool leaning = column > 0 && frets[static_cast<std::size_t>(column - 1)] > 0;
            return "String " + string + " did not ring: " +
                   (leaning ? "arch the finger on string " +
                                  std::to_string(fingerings::StringOfColumn(column - 1)) +
                                  " so it does not touch string " + string
                            : "press it just behind the fret and strum across it");
        }
        case StringState::WrongNote:
            return "String " + string + " sounded " + SharpNoteName(verdict.heardNote) +
                   (frets[static_cast<std::size_t>(column)] == fingerings::kMuted
                        ? ": it should not be played; mute it or strum past it"
                        : ": check which fret it is pressed at");
        case StringState::OutOfTune:
            return "String " + string + " is " + std::to_string(std::abs(verdict.cents)) +
                   " cents " + (verdict.cents > 0 ? "sharp" : "flat") +
                   ": tune it, or press it less hard";
        default:
            break;
        }
    }
    return "All strings sound as the shape says";
}

} // namespace fbs
