#pragma once

#include "core/fingering/Fretboard.h"

#include <sstream>
#include <string>
#include <vector>

namespace fbs::fingerings {

// Frets as chord books write them, string 6 first: "x32010", or with blanks between the
// strings when a fret has two digits: "8 10 10 9 8 8".
inline Frets ParseFrets(const std::string& text) {
    std::vector<std::string> items;
    if (text.find(' ') == std::string::npos) {
        for (char c : text) {
            items.emplace_back(1, c);
        }
    } else {
        std::istringstream in(text);
        for (std::string item; in >> item;) {
            items.push_back(item);
        }
    }
    Frets frets{};
    for (std::size_t column = 0; column < frets.size() && column < items.size(); ++column) {
        frets[column] = items[column] == "x" ? kMuted : std::stoi(items[column]);
    }
    return frets;
}

} // namespace fbs::fingerings
