#pragma once

#include <QProgressBar>

namespace fbs {

// A tuning meter: how many cents a string is from its note, as a bar that grows from a centre
// mark, to the left when flat and to the right when sharp, green while the string is in tune.
// It keeps a progress bar's value, range and accessible reading; only its face differs, since a
// bar filled from the left end would show an in-tune string half full.
class CentsMeter : public QProgressBar {
    Q_OBJECT
public:
    // `inTuneCents`: within this many cents either side the bar shows in tune.
    CentsMeter(int mostCents, int inTuneCents, QWidget* parent = nullptr);

    // Where the bar reaches, in pixels across the meter's face, for a reading of `cents`.
    int positionOf(int cents) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int inTuneCents_;
};

} // namespace fbs
