/*
 * Sets up painters that draw in twips and collects one Print command's pages into a PDF held in
 * memory. StartPage asks for the path only when the first page starts and then begins the painter
 * on the writer. Each later page calls newPage, and every page gets a freshly scaled painter and a
 * new paper surface. Finish ends the painter, reports a printer error if any step failed, and
 * writes the buffered bytes to the chosen path only when at least one page was drawn.
 */
#include "render/PrintOutput.h"

#include "core/settings/FileIo.h"
#include "platform/PathNames.h"

#include <QFontDatabase>
#include <QLocale>

namespace fbs {

namespace {

// 1440 twips to the inch, so a device's dots per inch divided by this gives its dots per twip.
constexpr double TwipsPerInch = 1440;
// What a typical printer cannot reach at the paper's edges; PDF files keep the same border.
constexpr double PdfBorderPoints = 18;

} // namespace

void PrepareTwipsPainter(QPainter& painter, double resolution) {
    painter.resetTransform();
    // Example: a 1200-dpi writer gives 1200 / 1440 ≈ 0.833 dots per twip, so a 144-twip character
    // cell spans 120 dots.
    const double scale = resolution / TwipsPerInch;
    painter.scale(scale, scale);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The pixel size is in painter units, which are now twips, so the font is one TextLine high.
    font.setPixelSize(TextLine);
    painter.setFont(font);
}

PainterSurface PaperSurface(QPainter& painter) {
    return PainterSurface(painter, Qt::white, kTwipsPerPrinterDot, CharWidth);
}

QString PrintFailureMessage(const PrintOutput& output) {
    QString message = QStringLiteral("Error printing to:\n\n") + output.destination();
    const QString reason = output.failureReason();
    // The reason line is added only when the output supplies one; otherwise the message is just
    // the destination.
    if (!reason.isEmpty())
        message += QLatin1Char('\n') + reason;
    return message;
}

PdfFileOutput::PdfFileOutput(const QString& title, const QPageSize& pageSize,
                             PathChooser choosePath)
    : choosePath_(std::move(choosePath))
    , writer_(&buffer_) {
    buffer_.open(QIODevice::WriteOnly);
    writer_.setTitle(title);
    writer_.setCreator(QStringLiteral("Fretboardsmith"));
    writer_.setPageSize(pageSize);
    writer_.setPageOrientation(QPageLayout::Portrait);
    // 18-point margins on all four sides; the painter's origin is the top-left of the area inside
    // them.
    writer_.setPageMargins(
        QMarginsF(PdfBorderPoints, PdfBorderPoints, PdfBorderPoints, PdfBorderPoints),
        QPageLayout::Point);
}

PdfFileOutput::~PdfFileOutput() {
    // The surface is dropped before the painter ends, and the painter is ended only if a page was
    // begun, so an output destroyed without Finish still closes it.
    surface_.reset();
    if (painter_.isActive())
        painter_.end();
}

// A declined path marks the output cancelled and a painter that will not begin marks it failed;
// either way StartPage returns null now and on every later call.
bool PdfFileOutput::begin() {
    const std::optional<QString> path = choosePath_();
    if (!path) {
        cancelled_ = true;
        return false;
    }
    path_ = *path;
    if (!painter_.begin(&writer_)) {
        failed_ = true;
        return false;
    }
    return true;
}

Surface* PdfFileOutput::StartPage() {
    if (cancelled_ || failed_)
        return nullptr;
    surface_.reset();
    // The first page goes through begin; each later page asks the writer for a new one. Example:
    // the third call finds pages_ at 2 and calls newPage.
    if (pages_ == 0 ? !begin() : !writer_.newPage())
        return nullptr;
    ++pages_;
    PrepareTwipsPainter(painter_, writer_.resolution());
    surface_.emplace(PaperSurface(painter_));
    return &*surface_;
}

std::optional<RuntimeError> PdfFileOutput::Finish() {
    surface_.reset();
    // A painter that fails to end counts as a printer failure, like one that failed to begin.
    if (painter_.isActive() && !painter_.end())
        failed_ = true;
    if (failed_)
        return printerError();
    // A cancelled output and one that drew no page both end here with no file and no error.
    if (pages_ == 0)
        return std::nullopt;
    return ReplaceFile(nativePath(path_), buffer_.data().toStdString());
}

QPageSize DefaultPdfPageSize() {
    // Only the US imperial system gets Letter; every other locale, UK imperial included, gets A4.
    return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                         ? QPageSize::Letter
                         : QPageSize::A4);
}

} // namespace fbs
