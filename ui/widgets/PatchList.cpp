#include "ui/widgets/PatchList.h"

#include "core/settings/Settings.h"
#include "core/sound/PatchNames.h"

#include <QListWidget>

namespace fbs {

// Adds one line for each program from 0 to kPatchCount - 1 without clearing the list first, then
// selects the clamped row.
void FillPatchList(QListWidget* list, int current) {
    for (int program = 0; program < kPatchCount; ++program)
        list->addItem(QString::fromStdString(PatchListEntry(program)));
    list->setCurrentRow(midiProgramRange.clamp(current));
}

} // namespace fbs
