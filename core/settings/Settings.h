#pragma once

#include "core/music/Tuning.h"
#include "core/settings/RuntimeError.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fbs {

// The span of values a setting's users are built for.
struct SettingRange {
    int low;
    int high;
    constexpr int clamp(int value) const { return std::clamp(value, low, high); }
};

inline constexpr SettingRange paletteIndexRange{0, 45};
inline constexpr SettingRange midiProgramRange{0, 127};
inline constexpr SettingRange publicDelayRange{0, 10};
inline constexpr SettingRange chordCascadeRange{0, 100};
inline constexpr SettingRange printIntensityRange{1, 5};
inline constexpr SettingRange flagRange{0, 1};
inline constexpr SettingRange capoRange{0, kHighestCapo};
// The sizes the chord windows can be shown at, in percent of their designed size.
inline constexpr std::array<int, 4> kSizeChoices{100, 125, 150, 200};

// The user's preferences, kept between runs in the settings file. Windows read and assign the
// members directly. The file is hand-editable and its values are loaded as they stand, so code
// that indexes a table or drives a device with a value takes the clamped form instead.
// The defaults are those of a first run.
struct Settings {
    int BackgroundColor = 31;
    int ChordCascade = 0;
    int ChordPrintIntensity = 1;
    int Fingering = 0;
    int ManuscriptPrintIntensity = 1;
    std::string MostRecentPath;
    int Strings = 0;
    int PublicDelay = 0;
    int PublicPatch = 0;
    int SkipOpeningHelpReminder = 0;
    int ShowToolbar = 0;
    int ShowToolTips = 0;
    int TextColor = 34;
    int TunerPatch = 0;
    int Wood = 0;
    // Beyond the fifteen: each is kept in the file only while it differs from its default, so a
    // file that never changed them stays exactly as a first run writes it.
    int MoreChordTypes = 0; // 1: the chord menu offers the formulas after the seven
    std::string Tuning;     // a named tuning's key or six note names; empty for standard
    int Capo = 0;           // the fret the capo clamps, 0-12
    int GuitaristNames = 0; // 1: a root from the chord menu is first written as songs write it
    int Size = 100;         // the chord windows' size in percent, one of kSizeChoices

    int clampedBackgroundColor() const { return paletteIndexRange.clamp(BackgroundColor); }
    int clampedChordCascade() const { return chordCascadeRange.clamp(ChordCascade); }
    int clampedChordPrintIntensity() const {
        return printIntensityRange.clamp(ChordPrintIntensity);
    }
    int clampedFingering() const { return flagRange.clamp(Fingering); }
    int clampedManuscriptPrintIntensity() const {
        return printIntensityRange.clamp(ManuscriptPrintIntensity);
    }
    int clampedStrings() const { return flagRange.clamp(Strings); }
    int clampedPublicDelay() const { return publicDelayRange.clamp(PublicDelay); }
    int clampedPublicPatch() const { return midiProgramRange.clamp(PublicPatch); }
    int clampedSkipOpeningHelpReminder() const { return flagRange.clamp(SkipOpeningHelpReminder); }
    int clampedShowToolbar() const { return flagRange.clamp(ShowToolbar); }
    int clampedShowToolTips() const { return flagRange.clamp(ShowToolTips); }
    int clampedTextColor() const { return paletteIndexRange.clamp(TextColor); }
    int clampedTunerPatch() const { return midiProgramRange.clamp(TunerPatch); }
    int clampedWood() const { return flagRange.clamp(Wood); }
    int clampedCapo() const { return capoRange.clamp(Capo); }
    // A size between the choices (from a hand edit) is taken down to the choice below it, and
    // anything outside them to the nearer end.
    int clampedSize() const {
        int chosen = kSizeChoices.front();
        for (int choice : kSizeChoices) {
            if (choice <= Size)
                chosen = choice;
        }
        return chosen;
    }

    bool operator==(const Settings&) const = default;
};

// Fills every member of `settings` from `section` of the file and corrects what a first run or
// an old file leaves unusable: print intensities of 0 become 1, an empty "Most Recent Path"
// becomes `programPath`, and equal background and text colours (unreadable captions) become 31
// and 34. A missing or unreadable file gives the first-run settings; nothing is reported.
void LoadSettings(Settings& settings, const std::filesystem::path& iniFile,
                  std::string_view section, std::string_view programPath);

// Writes all fifteen settings into `section`, every time, and the others while they differ from
// their defaults (taking out their keys when they do not), leaving the rest of the file as it
// is. A file that cannot be written keeps its old content; the failure is returned.
std::optional<RuntimeError> SaveSettings(const Settings& settings,
                                         const std::filesystem::path& iniFile,
                                         std::string_view section);

// The strings chords are chosen for: the stored tuning (standard when the text names none, as
// after a hand edit) with the capo brought into 0-12.
TuningAndCapo ChosenStrings(const Settings& settings);
// How the settings keep a tuning: empty for standard, the key of another named tuning ("drop-d"),
// or six note names separated by blanks.
std::string TuningSettingText(const Tuning& tuning);

} // namespace fbs
