#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace fbs {

struct ProgramContext;

// About the program: its title with a shadow, the version, and a short chord on the jazz
// guitar each time the window comes up.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(ProgramContext& context, QWidget* parent = nullptr);

    QLabel* titleLabel = nullptr;
    QLabel* titleShadowLabel = nullptr;
    QLabel* versionLabel = nullptr;
    QPushButton* okButton = nullptr;
    // Whether the background picture is shown (displays of at least 256 colours).
    bool hasBackgroundPicture() const { return backgroundPicture_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintSky(QPainter& painter) const;

    ProgramContext& context_;
    bool backgroundPicture_ = false;
};

} // namespace fbs
