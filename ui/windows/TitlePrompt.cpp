/*
 * A fixed-size dialog that edits a title string owned by the caller. The constructor copies the
 * current title into the line edit and selects it. Only the OK handler writes back, so closing the
 * dialog any other way leaves the caller's string as it was.
 */
#include "ui/windows/TitlePrompt.h"

#include "platform/Program.h"
#include "render/Pages.h"
#include "render/Twips.h"
#include "ui/widgets/AccessKey.h"
#include "ui/widgets/HelpContext.h"
#include "ui/widgets/TwipsRect.h"
#include "ui/widgets/WindowPlacement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace fbs {

// `title` is held by reference, so the caller's string must outlive the dialog.
TitlePrompt::TitlePrompt(QString& title, QWidget* parent)
    : QDialog(parent)
    , title_(title) {
    setWindowTitle(ProgramTitle);
    SetHelpContext(*this, 200);
    setFixedSize(pixels(6240), pixels(1590));
    promptLabel = new QLabel(QStringLiteral("Enter a title or leave blank for no title..."), this);
    promptLabel->setGeometry(twipsRect(120, 120, 6000, 285));
    titleEdit = new QLineEdit(this);
    // The limit is set before setText, so a stored title longer than kLongestPrintTitle is cut to
    // the limit when it is shown.
    titleEdit->setMaxLength(kLongestPrintTitle);
    titleEdit->setGeometry(twipsRect(120, 450, 6000, 345));
    titleEdit->setText(title_);
    // With the whole text selected, typing replaces the old title rather than adding to it.
    titleEdit->selectAll();
    okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setGeometry(twipsRect(4560, 960, 1560, 435));
    okButton->setDefault(true);
    EnableAccessKeyClick(okButton);
    connect(okButton, &QPushButton::clicked, this, &TitlePrompt::confirm);
    CenterWindow(nullptr, this);
}

void TitlePrompt::confirm() {
    // Leading and trailing blanks are stripped, so a title of only spaces is stored as an empty
    // string.
    title_ = titleEdit->text().trimmed();
    accept();
}

} // namespace fbs
