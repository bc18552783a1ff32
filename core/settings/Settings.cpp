#include "core/settings/Settings.h"

#include "core/settings/IniFile.h"

#include <variant>

namespace fbs {

namespace {

struct SettingKey {
    std::string_view name;
    std::variant<int Settings::*, std::string Settings::*> member;
};

// In the order they are written, which is also the order they appear in a new file.
constexpr SettingKey settingKeys[] = {
    {"Background Color", &Settings::BackgroundColor},
    {"Chord Cascade", &Settings::ChordCascade},
    {"Chord Print Intensity", &Settings::ChordPrintIntensity},
    {"Fingering", &Settings::Fingering},
    {"Manuscript Print Intensity", &Settings::ManuscriptPrintIntensity},
    {"Most Recent Path", &Settings::MostRecentPath},
    {"Public Delay", &Settings::PublicDelay},
    {"Public Patch", &Settings::PublicPatch},
    {"Show Toolbar", &Settings::ShowToolbar},
    {"Show Tool Tips", &Settings::ShowToolTips},
    {"Skip Opening Help Reminder", &Settings::SkipOpeningHelpReminder},
    {"Strings", &Settings::Strings},
    {"Text Color", &Settings::TextColor},
    {"Tuner Patch", &Settings::TunerPatch},
    {"Wood", &Settings::Wood},
};

// Written only while they differ from a first run's values.
constexpr SettingKey optionalKeys[] = {
    {"More Chord Types", &Settings::MoreChordTypes},
    {"Tuning", &Settings::Tuning},
    {"Capo", &Settings::Capo},
    {"Guitarist Chord Names", &Settings::GuitaristNames},
    {"Size", &Settings::Size},
};

template <class... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
// Clang before 17 deduces no aggregate's template arguments by itself; the fuzzers build with it.
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

void correctLoadedSettings(Settings& settings, std::string_view programPath) {
    if (settings.ChordPrintIntensity == 0) {
        settings.ChordPrintIntensity = 1;
    }
    if (settings.ManuscriptPrintIntensity == 0) {
        settings.ManuscriptPrintIntensity = 1;
    }
    settings.MostRecentPath = std::string(TrimBlanks(settings.MostRecentPath));
    if (settings.MostRecentPath.empty()) {
        settings.MostRecentPath = std::string(programPath);
    }
    if (settings.TextColor == settings.BackgroundColor) {
        settings.BackgroundColor = 31;
        settings.TextColor = 34;
    }
}

std::string valueText(const Settings& settings, const SettingKey& key) {
    return std::visit(Overloaded{
                          [&](int Settings::*member) { return std::to_string(settings.*member); },
                          [&](std::string Settings::*member) { return settings.*member; },
                      },
                      key.member);
}

// Reads a key into its member; a missing number reads as `missingNumber`, a missing text as
// `missingText`.
void readKey(const IniFile& ini, std::string_view section, const SettingKey& key,
             Settings& settings, int missingNumber, std::string_view missingText) {
    std::visit(Overloaded{
                   [&](int Settings::*member) {
                       settings.*member = ini.readInt(section, key.name, missingNumber);
                   },
                   [&](std::string Settings::*member) {
                       settings.*member = ini.readText(section, key.name, missingText);
                   },
               },
               key.member);
}

} // namespace

void LoadSettings(Settings& settings, const std::filesystem::path& iniFile,
                  std::string_view section, std::string_view programPath) {
    const IniFile ini = IniFile::load(iniFile);
    for (const SettingKey& key : settingKeys)
        readKey(ini, section, key, settings, 0, programPath);
    // Their defaults are what a missing key reads as.
    const Settings defaults;
    for (const SettingKey& key : optionalKeys) {
        const auto* number = std::get_if<int Settings::*>(&key.member);
        readKey(ini, section, key, settings, number ? defaults.**number : 0, "");
    }
    correctLoadedSettings(settings, programPath);
}

std::optional<RuntimeError> SaveSettings(const Settings& settings,
                                         const std::filesystem::path& iniFile,
                                         std::string_view section) {
    IniFile ini = IniFile::load(iniFile);
    // Only a path holding a line break cannot be stored; the file then keeps the previous
    // path, which serves as well as any for the next file dialog.
    for (const SettingKey& key : settingKeys)
        ini.writeText(section, key.name, valueText(settings, key));
    const Settings defaults;
    for (const SettingKey& key : optionalKeys) {
        const std::string value = valueText(settings, key);
        if (value == valueText(defaults, key))
            ini.removeKey(section, key.name);
        else
            ini.writeText(section, key.name, value);
    }
    return ini.save();
}

TuningAndCapo ChosenStrings(const Settings& settings) {
    const std::optional<Tuning> tuning = ReadTuning(settings.Tuning);
    return {settings.Tuning.empty() || !tuning ? Tuning::Standard() : *tuning,
            settings.clampedCapo()};
}

std::string TuningSettingText(const Tuning& tuning) {
    if (tuning.isStandard())
        return {};
    if (!tuning.key().empty())
        return tuning.key();
    std::string text;
    for (const std::string& name : tuning.noteNames())
        text += (text.empty() ? "" : " ") + name;
    return text;
}

} // namespace fbs
