#pragma once

// One chord-book diagram as a picture: an SVG drawing or a PNG image, for worksheets, for the
// clipboard and for files. Both are drawn by the chord-book layout on white, lines and text
// scaled to the picture's height.

#include "core/settings/RuntimeError.h"
#include "render/ChordBookDiagram.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace fbs {

enum class PictureFormat { Svg, Png };

inline constexpr int kDefaultDiagramHeight = 300; // pixels
inline constexpr int kSmallestDiagramHeight = 32;
inline constexpr int kLargestDiagramHeight = 4000;

// The format a file name asks for by its extension (.svg or .png, in any case).
std::optional<PictureFormat> PictureFormatOf(const QString& path);

// The width in pixels of a diagram `height` pixels high.
int DiagramPictureWidth(const ChordBookChord& chord, int height);

// The diagram as an SVG document `height` pixels high (its nominal size; it scales freely).
QByteArray DiagramSvg(const ChordBookChord& chord, bool leftHanded, int height);
// The diagram as an image `height` pixels high.
QImage DiagramImage(const ChordBookChord& chord, bool leftHanded, int height);

// Writes the diagram to `path` in `format`. The picture goes to a temporary file first, so a
// failure leaves whatever was at `path` as it was.
std::optional<RuntimeError> WriteDiagramPicture(const QString& path, PictureFormat format,
                                                const ChordBookChord& chord, bool leftHanded,
                                                int height);

} // namespace fbs
