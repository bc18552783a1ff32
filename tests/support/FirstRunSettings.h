#pragma once

// The settings file a first run leaves behind, as the settings and start-up tests expect it.

#include <string>
#include <string_view>

namespace fbs::test {

// Every key at its default, in the order the file keeps them; "Most Recent Path" is the
// program folder the run started in.
inline std::string FirstRunSettingsFile(std::string_view programPath) {
    return "[Fretboardsmith 3.2]\n"
           "Background Color=31\n"
           "Chord Cascade=0\n"
           "Chord Print Intensity=1\n"
           "Fingering=0\n"
           "Manuscript Print Intensity=1\n"
           "Most Recent Path=" +
           std::string(programPath) +
           "\n"
           "Public Delay=0\n"
           "Public Patch=0\n"
           "Show Toolbar=0\n"
           "Show Tool Tips=0\n"
           "Skip Opening Help Reminder=0\n"
           "Strings=0\n"
           "Text Color=34\n"
           "Tuner Patch=0\n"
           "Wood=0\n";
}

} // namespace fbs::test
