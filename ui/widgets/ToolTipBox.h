#pragma once

#include <QFrame>

class QLabel;
class QTimer;

namespace fbs {

// A tool tip a window draws itself: a pale box with one line of text that appears 400 ms
// after it is offered and goes away 4 s after the offer. The window places it; the box only
// sizes itself to the text.
class ToolTipBox : public QFrame {
    Q_OBJECT
public:
    explicit ToolTipBox(QWidget* parent);

    // Hides the box and takes the text, sizing the box to it (one line, 255 twips high).
    void setText(const QString& text);
    // Shows the box once showTimer fires, and restarts hideTimer's count.
    void offer();
    // Hides the box and stops both timers.
    void erase();

    QLabel* textLabel = nullptr;
    QTimer* showTimer = nullptr;
    QTimer* hideTimer = nullptr;
};

} // namespace fbs
