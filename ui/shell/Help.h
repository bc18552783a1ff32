#pragma once

#include <QPointer>
#include <QString>

class QTextBrowser;

namespace fbs {

// The program's help: HTML topics in a help folder, opened by context number in a help
// window of our own.
class Help {
public:
    static constexpr int OverviewContext = 100;

    explicit Help(QString helpFolder = {});
    ~Help();
    void setHelpFolder(const QString& helpFolder) { helpFolder_ = helpFolder; }

    // Both report "Could not run Help!" when the help cannot be shown.
    bool ShowHelpTopics();
    bool ShowHelpContext(int context);
    // Closes whatever help window this program opened; silent.
    void CloseHelp();

    // The file a context number opens (0: the contents).
    QString topicFile(int context) const;
    bool isShown() const;

private:
    bool open(int context);

    QString helpFolder_;
    QPointer<QTextBrowser> window_;
};

} // namespace fbs
