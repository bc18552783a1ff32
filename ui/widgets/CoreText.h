#pragma once

// The texts the layers below hand the windows (names, degrees, reasons) are UTF-8.

#include <QString>
#include <string_view>

namespace fbs {

inline QString fromStd(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace fbs
