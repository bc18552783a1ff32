/*
 * Reads the help folder's HTML topics into file, title and plain-text triples, and filters them
 * for a typed search. ReadHelpTopics builds the list; FindHelpTopics splits the query into words,
 * keeps the topics that contain all of them in the title or text, and then moves title matches to
 * the front. Within each group the topics keep their file order.
 */
#include "ui/shell/HelpSearch.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>

namespace fbs {

namespace {

// A file that cannot be opened still yields a topic, with an empty title and text, which no search
// word can match. QTextDocument parses the HTML, so tags and attributes never match a search word.
HelpTopic readTopic(const QString& folder, const QString& file) {
    QFile html(folder + file);
    if (!html.open(QIODevice::ReadOnly))
        return {file, {}, {}};
    QTextDocument document;
    document.setHtml(QString::fromUtf8(html.readAll()));
    return {file, document.metaInformation(QTextDocument::DocumentTitle), document.toPlainText()};
}

bool holdsEvery(const QString& text, const QStringList& words) {
    return std::all_of(words.begin(), words.end(), [&](const QString& word) {
        return text.contains(word, Qt::CaseInsensitive);
    });
}

bool holdsAny(const QString& text, const QStringList& words) {
    return std::any_of(words.begin(), words.end(), [&](const QString& word) {
        return text.contains(word, Qt::CaseInsensitive);
    });
}

} // namespace

// The filter only picks up topic*.html, so index.html is put first by hand. The existence check
// then drops it, or any listed file that has gone, instead of adding an empty topic.
QList<HelpTopic> ReadHelpTopics(const QString& helpFolder) {
    QStringList files =
        QDir(helpFolder).entryList({QStringLiteral("topic*.html")}, QDir::Files, QDir::Name);
    files.prepend(QStringLiteral("index.html"));
    QList<HelpTopic> topics;
    for (const QString& file : files) {
        if (QFile::exists(helpFolder + file))
            topics.append(readTopic(helpFolder, file));
    }
    return topics;
}

QList<HelpTopic> FindHelpTopics(const QList<HelpTopic>& topics, const QString& words) {
    // Static, so the pattern is built once. Any run of non-word characters separates words:
    // "chord, names" gives "chord" and "names", and SkipEmptyParts drops the empty piece that a
    // leading space would give.
    static const QRegularExpression notPartOfAWord(QStringLiteral("[^\\w]+"));
    const QStringList wanted = words.split(notPartOfAWord, Qt::SkipEmptyParts);
    QList<HelpTopic> found;
    if (wanted.isEmpty())
        return found;
    for (const HelpTopic& topic : topics) {
        // The space between title and text stops a word from matching across their seam, because
        // no word holds a space.
        if (holdsEvery(topic.title + QLatin1Char(' ') + topic.text, wanted))
            found.append(topic);
    }
    // stable_partition keeps the file order inside both the title group and the rest.
    std::stable_partition(found.begin(), found.end(),
                          [&](const HelpTopic& topic) { return holdsAny(topic.title, wanted); });
    return found;
}

} // namespace fbs
