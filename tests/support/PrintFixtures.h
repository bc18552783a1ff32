#pragma once

// Printers that record what the pages draw, chord entries to print, and the words poppler finds on
// a real PDF page.

#include "core/fingering/ChordState.h"
#include "render/PrintOutput.h"
#include "tests/support/RecordingSurface.h"
#include "tests/support/ShapeFixtures.h"

#include <QProcess>
#include <QRegularExpression>
#include <deque>
#include <string>
#include <vector>

namespace fbs::test {

// Everything one output received; it outlives the output itself.
struct PrintRecord {
    std::deque<RecordingSurface> pages; // a deque keeps the surfaces handed out in place
    QString pdfPath;                    // the PDF file it was to write, when there was no printer
    int endDocs = 0;
    int finishes = 0;
};

class RecordingPrinter final : public PrintOutput {
public:
    explicit RecordingPrinter(PrintRecord& record)
        : record_(record) {}

    // Set before printing: the output stops at its page with this index (0-based).
    int refuseFromPage = -1;
    // Set before printing: asked for a PDF path when the first page starts, as a PDF file
    // output does when the system has no printer.
    PdfFileOutput::PathChooser choosePath;
    std::optional<RuntimeError> failure;

    Surface* StartPage() override {
        if (pages_ == 0 && choosePath) {
            const std::optional<QString> path = choosePath();
            if (!path) {
                cancelled_ = true;
                return nullptr;
            }
            record_.pdfPath = *path;
        }
        if (pages_ == refuseFromPage) {
            failure = printerError();
            return nullptr;
        }
        ++pages_;
        return &record_.pages.emplace_back();
    }
    void EndDoc() override { ++record_.endDocs; }
    std::optional<RuntimeError> Finish() override {
        ++record_.finishes;
        return failure;
    }
    bool cancelled() const override { return cancelled_; }
    QString destination() const override { return QStringLiteral("Recorder"); }

private:
    PrintRecord& record_;
    int pages_ = 0;
    bool cancelled_ = false;
};

// A ChordEntry for root, formula and alternative, fingered as `shape`.
inline std::string EntryFor(int root, int formula, int alternative, const std::string& shape) {
    ChordState chord;
    chord.CurrentRoot = root;
    chord.CurrentFormula = formula;
    chord.Alternatives.assign(static_cast<std::size_t>(alternative), Typed(shape));
    chord.CurrentAlternative = alternative;
    return BuildChordEntry(chord);
}

// `count` different chords (at most 1260), all fingered as a C major.
inline std::vector<std::string> ChartEntries(int count) {
    std::vector<std::string> entries;
    for (int alternative = 1; alternative <= kMaxAlternatives; ++alternative) {
        for (int formula = 1; formula <= kFormulaCount; ++formula) {
            for (int root = 1; root <= kRootCount; ++root) {
                if (static_cast<int>(entries.size()) == count)
                    return entries;
                entries.push_back(EntryFor(root, formula, alternative, kOpenC));
            }
        }
    }
    return entries;
}

// A word on a PDF page, in points from the page's top-left corner.
struct PdfWord {
    QString text;
    double xMin = 0;
    double yMin = 0;
};
using PdfPage = std::vector<PdfWord>;

// The words of every page as pdftotext -bbox reports them.
inline std::vector<PdfPage> PdfWords(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    pdftotext.waitForFinished(60000);
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression tag(QString::fromLatin1(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re"));
    std::vector<PdfPage> pages;
    for (auto match = tag.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        if (found.captured(0).startsWith(QStringLiteral("<page"))) {
            pages.emplace_back();
        } else if (!pages.empty()) {
            pages.back().push_back(
                {found.captured(3), found.captured(1).toDouble(), found.captured(2).toDouble()});
        }
    }
    return pages;
}

} // namespace fbs::test
