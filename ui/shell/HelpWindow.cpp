/*
 * Builds the help window: a search pane and a topic browser side by side in a splitter, under a
 * toolbar with back, forward, contents and index actions. Each change to the search text reruns
 * FindHelpTopics over topics read from the help folder on the first search. Each match is listed
 * by its title, with its file name kept under FileRole. Clicking or activating a match, and the
 * contents and index actions, all go through showTopic. TopicBrowser recolours each HTML page it
 * loads while the palette is dark, and hiding the window reports its geometry through the hidden
 * signal.
 */
#include "ui/shell/HelpWindow.h"

#include "platform/Program.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace fbs {

namespace {
constexpr char IndexTopic[] = "topic900.html";
constexpr char ContentsTopic[] = "index.html";
// These starting pane widths, in pixels, also size the window: 200 + 560 = 760 wide and 560 high.
constexpr int SearchPaneWidth = 200;
constexpr int TopicPaneWidth = 560;
// List items show the topic title and keep the file name under this role, so showTopic gets the
// file and not the text shown.
constexpr int FileRole = Qt::UserRole;

// The topics are written in the colours of a light desktop: dark blue headings, a grey line of
// links, pale boxes behind table heads, examples, tips and notes. On a dark desktop each stands
// for the running palette's colour of the same purpose, so that no text is dark on dark or
// light on light; on a light desktop the topics keep the colours they are written in.
struct TopicColor {
    QLatin1String written;
    QPalette::ColorRole role;
};
const TopicColor TopicColors[] = {
    {QLatin1String("#1f3f6f"), QPalette::Link},
    {QLatin1String("#555555"), QPalette::PlaceholderText},
    {QLatin1String("#e4e9f2"), QPalette::AlternateBase},
    {QLatin1String("#f6f3ea"), QPalette::AlternateBase},
    {QLatin1String("#eaf4e4"), QPalette::AlternateBase},
    {QLatin1String("#fdf3dc"), QPalette::AlternateBase},
};

// The palette counts as dark when its Base colour (the background of text areas) is less light
// than its Text colour, as with white text on a near-black background.
bool isDark(const QPalette& palette) {
    return palette.color(QPalette::Base).lightness() < palette.color(QPalette::Text).lightness();
}

class TopicBrowser final : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    // Only HTML pages under a dark palette are changed; images and other resources pass through as
    // loaded. The base class may hand back bytes or a string, so both become a QString first. Each
    // written colour is replaced by the palette colour's #rrggbb name, ignoring case, so
    // upper-case hex in a topic matches too. The palette is read at each load, so a page keeps the
    // colours of the palette it was loaded under.
    QVariant loadResource(int type, const QUrl& name) override {
        const QVariant resource = QTextBrowser::loadResource(type, name);
        if (type != QTextDocument::HtmlResource || !isDark(palette()))
            return resource;
        QString html = resource.userType() == QMetaType::QByteArray
                           ? QString::fromUtf8(resource.toByteArray())
                           : resource.toString();
        for (const TopicColor& color : TopicColors)
            html.replace(color.written, palette().color(color.role).name(), Qt::CaseInsensitive);
        return html;
    }
};

} // namespace

// Zero margins and spacing let the toolbar and splitter reach the window's edges. The browser must
// exist before addNavigation, which connects the toolbar actions to its slots.
HelpWindow::HelpWindow(QString helpFolder)
    : helpFolder_(std::move(helpFolder)) {
    setWindowTitle(ProgramTitle + QStringLiteral(" Help"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(toolbar);

    auto* panes = new QSplitter(this);
    panes->addWidget(createSearch());
    browser = new TopicBrowser(panes);
    browser->setOpenExternalLinks(false);
    panes->addWidget(browser);
    panes->setSizes({SearchPaneWidth, TopicPaneWidth});
    // Extra width from resizing goes to the topic pane; the search pane keeps its width.
    panes->setStretchFactor(1, 1);
    layout->addWidget(panes);
    addNavigation(toolbar);

    auto* close = new QAction(this);
    close->setShortcut(Qt::Key_Escape);
    connect(close, &QAction::triggered, this, &QWidget::close);
    // The action is added to the window itself, so Escape closes it wherever the focus lies inside
    // it.
    addAction(close);
    resize(SearchPaneWidth + TopicPaneWidth, TopicPaneWidth);
}

QWidget* HelpWindow::createSearch() {
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(4, 4, 0, 4);
    searchField = new QLineEdit(pane);
    searchField->setPlaceholderText(QStringLiteral("Search"));
    searchField->setClearButtonEnabled(true);
    searchField->setAccessibleName(QStringLiteral("Search the help topics"));
    found = new QListWidget(pane);
    found->setAccessibleName(QStringLiteral("Topics found"));
    layout->addWidget(searchField);
    layout->addWidget(found);
    // The search reruns on every keystroke, including when the clear button empties the field. No
    // words give no topics, so the list empties too.
    connect(searchField, &QLineEdit::textChanged, this, &HelpWindow::search);
    // Activation covers the keyboard and double clicks, and a single click opens a topic too.
    // Where one gesture fires both signals, the second showTopic only scrolls the same page back
    // to its top.
    connect(found, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showTopic(item->data(FileRole).toString()); });
    connect(found, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showTopic(item->data(FileRole).toString()); });
    return pane;
}

// The lambda holds the toolbar by reference, which is valid only while addNavigation runs, and
// every call is made inside it.
void HelpWindow::addNavigation(QWidget* toolbar) {
    const auto add = [&](QStyle::StandardPixmap icon, const QString& text,
                         const QKeySequence& shortcut) {
        auto* action = new QAction(style()->standardIcon(icon), text, this);
        action->setShortcut(shortcut);
        toolbar->addAction(action);
        return action;
    };
    back = add(QStyle::SP_ArrowBack, QStringLiteral("Back"), QKeySequence(Qt::ALT | Qt::Key_Left));
    forward = add(QStyle::SP_ArrowForward, QStringLiteral("Forward"),
                  QKeySequence(Qt::ALT | Qt::Key_Right));
    contents = add(QStyle::SP_DirHomeIcon, QStringLiteral("Contents"),
                   QKeySequence(Qt::ALT | Qt::Key_Home));
    index = add(QStyle::SP_FileDialogDetailedView, QStringLiteral("Index"), {});
    // Back and forward start disabled because the browser has no history yet. From then on,
    // backwardAvailable and forwardAvailable keep them in step.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QAction::triggered, browser, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, browser, &QTextBrowser::forward);
    connect(browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(contents, &QAction::triggered, this,
            [this] { showTopic(QString::fromLatin1(ContentsTopic)); });
    connect(index, &QAction::triggered, this,
            [this] { showTopic(QString::fromLatin1(IndexTopic)); });
}

void HelpWindow::showTopic(const QString& file) {
    // helpFolder_ is joined to the file name with no separator, so it must end with one, as the
    // "help/" folder set by the main window does.
    const QUrl topic = QUrl::fromLocalFile(helpFolder_ + file);
    // The topic already shown is still an answer: back at its top, as if opened anew.
    if (browser->source() != topic)
        browser->setSource(topic);
    browser->verticalScrollBar()->setValue(0);
}

void HelpWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // The base handling runs first, then geometry() gives the placement the window had as it hid.
    emit hidden(geometry());
}

QString HelpWindow::shownTopic() const {
    // Gives only the file name, without the folder. Before any topic is shown the source is an
    // empty URL, so the result is empty.
    return browser->source().fileName();
}

void HelpWindow::search(const QString& words) {
    // Topics are read lazily here. A folder that yields no topics leaves the list empty, so it is
    // read again on the next search.
    if (topics_.isEmpty())
        topics_ = ReadHelpTopics(helpFolder_);
    // clear() deletes the old items; each new item is owned by the list it is created in.
    found->clear();
    for (const HelpTopic& topic : FindHelpTopics(topics_, words)) {
        auto* item = new QListWidgetItem(topic.title, found);
        item->setData(FileRole, topic.file);
    }
}

} // namespace fbs
