#pragma once

// What the headless commands print: whole lines on standard output or standard error, in the
// user's locale; and the status every one of them exits with when its command line cannot be
// used.

#include <QString>
#include <cstdio>

namespace fbs {

inline constexpr int kBadCommandLine = 2;

inline void writeLine(std::FILE* stream, const QString& text) {
    std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stream);
}

} // namespace fbs
