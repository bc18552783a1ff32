/*
 * Renders a chord-book diagram as an SVG document or a PNG image of a chosen pixel height, and
 * writes either one to a file. Both go through drawPicture, which scales the twips layout so the
 * diagram's height in twips fills the picture's height. The width comes from the same scale, so
 * the diagram keeps its proportions.
 */
#include "render/DiagramPicture.h"

#include "core/settings/FileIo.h"
#include "platform/PathNames.h"
#include "render/PrintOutput.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QSvgGenerator>
#include <cmath>

namespace fbs {

namespace {

// Lines as wide as one screen pixel is at 100 %: three dots of the paper's 300 dpi.
constexpr int PictureLineDots = 3;

// Pixels a twip of the diagram takes in a picture `height` pixels high.
double pixelsPerTwip(const ChordBookChord& chord, int height) {
    // For a 300-pixel picture of a diagram 3000 twips high, each twip takes 0.1 pixel.
    return static_cast<double>(height) / ChordBookDiagramSize(chord).height();
}

void drawPicture(QPaintDevice& device, const ChordBookChord& chord, bool leftHanded, int height) {
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    // Multiplying by 1440 gives pixels per inch, since 1440 twips make an inch.
    PrepareTwipsPainter(painter, pixelsPerTwip(chord, height) * 1440);
    PainterSurface surface = PaperSurface(painter);
    // The surface is cleared before drawing because a QImage's pixels start uninitialised.
    surface.clear();
    surface.setPenWidth(PictureLineDots);
    DrawChordBookDiagram(surface, QPoint(0, 0), chord, leftHanded);
}

} // namespace

std::optional<PictureFormat> PictureFormatOf(const QString& path) {
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("svg"))
        return PictureFormat::Svg;
    if (extension == QLatin1String("png"))
        return PictureFormat::Png;
    return std::nullopt;
}

int DiagramPictureWidth(const ChordBookChord& chord, int height) {
    // The width is rounded to the nearest pixel: 3000 twips wide at 0.1 pixel per twip gives 300.
    return static_cast<int>(
        std::lround(ChordBookDiagramSize(chord).width() * pixelsPerTwip(chord, height)));
}

QByteArray DiagramSvg(const ChordBookChord& chord, bool leftHanded, int height) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    const QSize size(DiagramPictureWidth(chord, height), height);
    svg.setSize(size);
    // The view box equals the size, so one SVG unit is one picture pixel.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(chord.name);
    svg.setDescription(QStringLiteral("Chord diagram of ") + chord.name);
    drawPicture(svg, chord, leftHanded, height);
    return buffer.data();
}

QImage DiagramImage(const ChordBookChord& chord, bool leftHanded, int height) {
    QImage image(DiagramPictureWidth(chord, height), height, QImage::Format_RGB32);
    drawPicture(image, chord, leftHanded, height);
    return image;
}

std::optional<RuntimeError> WriteDiagramPicture(const QString& path, PictureFormat format,
                                                const ChordBookChord& chord, bool leftHanded,
                                                int height) {
    QByteArray bytes;
    if (format == PictureFormat::Svg) {
        bytes = DiagramSvg(chord, leftHanded, height);
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The PNG is encoded into memory first, so an encoding failure returns before the file is
        // touched.
        if (!DiagramImage(chord, leftHanded, height).save(&buffer, "PNG"))
            return errors::deviceIo();
    }
    return ReplaceFile(nativePath(path), std::string_view(bytes.constData(), bytes.size()));
}

} // namespace fbs
