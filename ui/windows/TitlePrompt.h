#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace fbs {

// Asks for the heading of a manuscript or tablature page. OK stores the text, blanks removed
// at both ends, in `title`; an empty title means a rule instead of a heading.
class TitlePrompt : public QDialog {
    Q_OBJECT
public:
    explicit TitlePrompt(QString& title, QWidget* parent = nullptr);

    QLabel* promptLabel = nullptr;
    QLineEdit* titleEdit = nullptr;
    QPushButton* okButton = nullptr;

private:
    void confirm();

    QString& title_;
};

} // namespace fbs
