/*
 * Silences the playback's notes whenever the dialog becomes active and again as it finishes,
 * before QDialog handles the event or result.
 */
#include "ui/windows/SilencingDialog.h"

#include "core/sound/Playback.h"

#include <QEvent>

namespace fbs {

SilencingDialog::SilencingDialog(const Playback& playback, QWidget* parent)
    : QDialog(parent)
    , playback_(playback) {}

bool SilencingDialog::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        SilenceNotes(playback_);
    return QDialog::event(event);
}

void SilencingDialog::done(int result) {
    SilenceNotes(playback_);
    QDialog::done(result);
}

} // namespace fbs
