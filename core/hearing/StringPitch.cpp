/*
 * Measures a heard frequency against a reference MIDI note and turns the result into advice.
 * ReadStringPitch finds the cents from the reference and, from them, the nearest note.
 * StringPitchText then reports whole semitones when that note differs from the reference, and
 * otherwise cents, judged against kInTuneCents.
 */
#include "core/hearing/StringPitch.h"

#include "core/hearing/FrequencyPeaks.h"
#include "core/hearing/StringCheck.h"

#include <cmath>

namespace fbs {

namespace {

constexpr double kCentsPerSemitone = 100;
constexpr int kHighestNote = 127;

std::string counted(int count, const char* unit) {
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

// A negative count is flat, so the string must be raised. For semitones and cents alike, zero
// reads as sharp.
const char* whatToDo(int cents) {
    return cents < 0 ? "tune up" : "tune down";
}

const char* direction(int cents) {
    return cents < 0 ? "flat" : "sharp";
}

} // namespace

std::optional<StringPitchReading> ReadStringPitch(double heardHz, int referenceNote) {
    if (!std::isfinite(heardHz) || heardHz <= 0 || referenceNote < 0 ||
        referenceNote > kHighestNote)
        return std::nullopt;
    const double cents = CentsBetween(heardHz, NoteHz(referenceNote));
    // Rounding the cents to semitones gives the nearest note. For example, 130 cents sharp of E2
    // (40) gives lround(1.3) = 1, so the heard note is 41. Anything past 50 cents lands on the
    // next note.
    const long heardNote = referenceNote + std::lround(cents / kCentsPerSemitone);
    if (heardNote < 0 || heardNote > kHighestNote)
        return std::nullopt;
    // The cents stay measured from the reference, not from the heard note, so that example reads
    // 130 cents with heardNote 41.
    return StringPitchReading{static_cast<int>(std::lround(cents)), static_cast<int>(heardNote)};
}

std::string StringPitchText(const StringPitchReading& reading, int referenceNote) {
    // Once another note is nearer, only whole semitones are told, and the cents are left unsaid.
    if (reading.heardNote != referenceNote) {
        const int semitones = reading.heardNote - referenceNote;
        return "heard " + SharpNoteName(reading.heardNote) + ", " +
               counted(std::abs(semitones), "semitone") + " " + direction(semitones) + " of " +
               SharpNoteName(referenceNote) + ": " + whatToDo(semitones);
    }
    if (std::abs(reading.cents) <= kInTuneCents)
        return "in tune";
    return counted(std::abs(reading.cents), "cent") + " " + direction(reading.cents) + ": " +
           whatToDo(reading.cents);
}

} // namespace fbs
