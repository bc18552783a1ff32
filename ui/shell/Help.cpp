#include "ui/shell/Help.h"

#include "platform/Program.h"
#include "ui/widgets/MessageBox.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

namespace fbs {

Help::Help(QString helpFolder)
    : helpFolder_(std::move(helpFolder)) {}

Help::~Help() {
    CloseHelp();
}

QString Help::topicFile(int context) const {
    return helpFolder_ + (context == 0 ? QStringLiteral("index.html")
                                       : QStringLiteral("topic%1.html").arg(context));
}

bool Help::open(int context) {
    const QString file = topicFile(context);
    if (!QFileInfo::exists(file)) {
        ShowMessage(QStringLiteral("Could not run Help!"), msg::Exclamation, ProgramTitle);
        return false;
    }
    if (!window_) {
        window_ = new QTextBrowser;
        window_->setAttribute(Qt::WA_DeleteOnClose);
        window_->setWindowTitle(ProgramTitle + QStringLiteral(" Help"));
        window_->setOpenExternalLinks(false);
        window_->resize(640, 560);
    }
    window_->setSource(QUrl::fromLocalFile(file));
    window_->show();
    window_->raise();
    return true;
}

bool Help::ShowHelpTopics() {
    return open(0);
}

bool Help::ShowHelpContext(int context) {
    return open(context);
}

void Help::CloseHelp() {
    if (window_)
        window_->close();
}

bool Help::isShown() const {
    return window_ && window_->isVisible();
}

} // namespace fbs
