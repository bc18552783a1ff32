#pragma once

#include <QList>
#include <QString>

namespace fbs {

// One help topic as the search sees it: its file name, its title and its words.
struct HelpTopic {
    QString file;
    QString title;
    QString text;
};

// Every topic of the help folder (index.html and the topicNNN.html files), in file order.
QList<HelpTopic> ReadHelpTopics(const QString& helpFolder);

// The topics that hold every word of `words` (any case; a word may be part of a longer one):
// those with a word in their title first, then the rest, each group in file order. No words,
// no topics.
QList<HelpTopic> FindHelpTopics(const QList<HelpTopic>& topics, const QString& words);

} // namespace fbs
