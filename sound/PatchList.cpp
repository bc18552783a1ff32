/*
 * Lists every patch by program number and selects the current one, clamped into midiProgramRange
 * so a stray value still selects a row.
 */
#include "sound/PatchList.h"

#include "app/Settings.h"
#include "sound/PatchNames.h"

#include <QListWidget>

namespace fbs {

void FillPatchList(QListWidget* list, int current) {
    for (int program = 0; program < kPatchCount; ++program)
        list->addItem(QString::fromStdString(PatchListEntry(program)));
    list->setCurrentRow(midiProgramRange.clamp(current));
}

} // namespace fbs
