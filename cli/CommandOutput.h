#pragma once

// What the headless commands print: whole lines on standard output or standard error, in the
// user's locale.

#include <QString>
#include <cstdio>

namespace fbs {

inline void writeLine(std::FILE* stream, const QString& text) {
    std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stream);
}

} // namespace fbs
