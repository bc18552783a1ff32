#pragma once

// What the readers of typed text (chord symbols, tunings, frets) hand back when they refuse
// a text: the reason, for the caller that asked for it.

#include <string>
#include <string_view>

namespace fbs {

// Keeps why a text was refused where the caller wants it (nowhere when `problem` is null);
// always false, so a reader can return it.
inline bool Refuse(std::string* problem, std::string why) {
    if (problem != nullptr) {
        *problem = std::move(why);
    }
    return false;
}

// The text as a message quotes it: "Xyz".
inline std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

} // namespace fbs
