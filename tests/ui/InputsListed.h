#pragma once

// The Listen window opens at once and starts listening once the sound server has named its
// inputs, which it asks on a thread of its own.

#include "ui/windows/ListenWindow.h"

#include <QComboBox>
#include <QTest>

namespace fbs::test {

// Whether the window showed its inputs (and so started listening) within a few seconds.
inline bool InputsListed(const ListenWindow& window) {
    return QTest::qWaitFor([&] { return window.sourceBox->count() > 0; }, 5000);
}

} // namespace fbs::test
