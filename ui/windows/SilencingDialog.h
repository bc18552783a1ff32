#pragma once

#include <QDialog>

namespace fbs {

struct Playback;

// A sound window whose notes ring only while it is in use: whatever still sounds is silenced
// when the window becomes active and when it closes.
class SilencingDialog : public QDialog {
    Q_OBJECT
public:
    void done(int result) override;

protected:
    SilencingDialog(const Playback& playback, QWidget* parent);

    bool event(QEvent* event) override;

private:
    const Playback& playback_;
};

} // namespace fbs
