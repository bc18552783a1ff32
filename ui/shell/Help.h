#pragma once

#include <QPointer>
#include <QRect>
#include <QString>

class QObject;

namespace fbs {

class HelpWindow;

// The program's help: HTML topics in a help folder, opened by context number in a help
// window of our own.
class Help {
public:
    static constexpr int OverviewContext = 100;

    explicit Help(QString helpFolder = {});
    ~Help();
    // One help window per program: a copy would close the window its original still shows.
    Help(const Help&) = delete;
    Help& operator=(const Help&) = delete;
    void setHelpFolder(const QString& helpFolder);
    // The settings file that keeps the help window's size and place between runs ("Help
    // Window=left,top,width,height", written only once the user has moved or resized it).
    void setPlacementFile(const QString& settingsFile) { placementFile_ = settingsFile; }

    // Both report "Could not run Help!" when the help cannot be shown.
    bool ShowHelpTopics();
    bool ShowHelpContext(int context);
    // Closes whatever help window this program opened; silent.
    void CloseHelp();

    // The file a context number opens (0: the contents).
    QString topicFile(int context) const;
    bool isShown() const;
    // The help window once opened (hidden while closed), or null.
    HelpWindow* window() const;

private:
    bool open(int context);
    void createWindow();
    void keepPlacement(const QRect& placement);

    QString helpFolder_;
    QString placementFile_;
    // Where the window stood when it was first shown in this run.
    QRect openedAt_;
    QPointer<HelpWindow> window_;
};

// F1 anywhere in the program opens `help` at the topic of the window it was pressed in (the
// contents in a window without a topic of its own), for as long as `owner` lives.
void AnswerHelpKey(Help& help, QObject& owner);

} // namespace fbs
