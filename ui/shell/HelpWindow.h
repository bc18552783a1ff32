#pragma once

#include "ui/shell/HelpSearch.h"

#include <QWidget>

class QAction;
class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace fbs {

// The help window: one topic at a time with back and forward, the contents and the index a
// click away, and a search over the words of every topic. Escape and the close box only hide
// it, so that it comes back with the size and place the user gave it.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QString helpFolder);

    // Shows `file` of the help folder, even when it is the topic already shown.
    void showTopic(const QString& file);
    // The file name of the topic shown.
    QString shownTopic() const;

    QAction* back = nullptr;
    QAction* forward = nullptr;
    QAction* contents = nullptr;
    QAction* index = nullptr;
    QLineEdit* searchField = nullptr;
    QListWidget* found = nullptr;
    QTextBrowser* browser = nullptr;

signals:
    // The window was closed or minimised, standing at `placement`.
    void hidden(const QRect& placement);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* createSearch();
    void addNavigation(QWidget* toolbar);
    void search(const QString& words);

    QString helpFolder_;
    // Read when the first search asks for them.
    QList<HelpTopic> topics_;
};

} // namespace fbs
