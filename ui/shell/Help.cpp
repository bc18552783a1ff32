#include "ui/shell/Help.h"

#include "core/settings/IniFile.h"
#include "platform/Program.h"
#include "ui/shell/HelpWindow.h"
#include "ui/widgets/HelpContext.h"
#include "ui/widgets/MessageBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWindow>

namespace fbs {

namespace {

// Brings the help window before the user whatever became of it since it was last opened.
// show() and raise() alone leave a minimised window minimised and, under window managers that
// refuse a raise from a window that is not active, one behind the maximised main window: Help
// Topics would then do nothing visible for the rest of the run.
void bringForward(QWidget& window) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    // While a modal window runs every other window is blocked: help asked for from it would
    // stand there unreadable, unscrollable and unclosable. Help belongs to that window then.
    QWidget* modal = QApplication::activeModalWidget();
    window.windowHandle()->setTransientParent(modal && modal != &window ? modal->windowHandle()
                                                                        : nullptr);
    window.raise();
    window.activateWindow();
}

constexpr char PlacementKey[] = "Help Window";

QRect ReadPlacement(const QString& settingsFile) {
    const IniFile ini = IniFile::load(settingsFile.toStdString());
    const QStringList numbers =
        QString::fromStdString(ini.readText(TitleAndVersion().toStdString(), PlacementKey, ""))
            .split(QLatin1Char(','));
    if (numbers.size() != 4)
        return {};
    return {numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt()};
}

// Silent, as closing help is: a file that cannot be written keeps the old place.
void WritePlacement(const QString& settingsFile, const QRect& placement) {
    IniFile ini = IniFile::load(settingsFile.toStdString());
    const QString numbers = QStringLiteral("%1,%2,%3,%4")
                                .arg(placement.x())
                                .arg(placement.y())
                                .arg(placement.width())
                                .arg(placement.height());
    ini.writeText(TitleAndVersion().toStdString(), PlacementKey, numbers.toStdString());
    (void)ini.save();
}

class HelpKey final : public QObject {
public:
    HelpKey(Help& help, QObject& owner)
        : QObject(&owner)
        , help_(help) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !widget)
            return false;
        const int context = HelpContextAt(widget);
        if (context == 0)
            help_.ShowHelpTopics();
        else
            help_.ShowHelpContext(context);
        return true;
    }

private:
    Help& help_;
};

} // namespace

Help::Help(QString helpFolder)
    : helpFolder_(std::move(helpFolder)) {}

Help::~Help() {
    delete window_;
}

void Help::setHelpFolder(const QString& helpFolder) {
    // A window opened on another folder would lead its buttons and searches there.
    if (helpFolder != helpFolder_)
        delete window_;
    helpFolder_ = helpFolder;
}

QString Help::topicFile(int context) const {
    return helpFolder_ + (context == 0 ? QStringLiteral("index.html")
                                       : QStringLiteral("topic%1.html").arg(context));
}

bool Help::open(int context) {
    const QString file = topicFile(context);
    if (!QFileInfo::exists(file)) {
        showMessage(QStringLiteral("Could not run Help!"), MessageIcon::Warning, ProgramTitle);
        return false;
    }
    const bool first = !window_;
    if (first)
        createWindow();
    window_->showTopic(QFileInfo(file).fileName());
    bringForward(*window_);
    if (first)
        openedAt_ = window_->geometry();
    return true;
}

void Help::createWindow() {
    window_ = new HelpWindow(helpFolder_);
    if (!placementFile_.isEmpty()) {
        const QRect placed = ReadPlacement(placementFile_);
        if (placed.isValid())
            window_->setGeometry(placed);
    }
    QObject::connect(window_, &HelpWindow::hidden,
                     [this](const QRect& placement) { keepPlacement(placement); });
}

void Help::keepPlacement(const QRect& placement) {
    if (!placementFile_.isEmpty() && placement != openedAt_)
        WritePlacement(placementFile_, placement);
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

HelpWindow* Help::window() const {
    return window_;
}

void AnswerHelpKey(Help& help, QObject& owner) {
    new HelpKey(help, owner);
}

} // namespace fbs
