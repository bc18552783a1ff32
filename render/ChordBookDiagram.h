#pragma once

// A chord drawn as chord books draw it: six strings and five frets, the nut as a heavy bar (or,
// for a chord higher up the neck, its base fret's number beside the first row), a dot on each
// fretted string carrying its finger number, a barre as one bar across the strings it holds,
// x and o above the muted and open strings, the chord's name above, and under the grid the
// tuning and the capo when the strings are not standard. Left-handed, the strings are
// mirrored and the number stands on the other side. The chord-book chart pages, the viewer's
// diagram pictures and the command line's all draw this one layout, in twips.

#include "core/fingering/ChordDiagram.h"
#include "core/music/Tuning.h"
#include "render/Surface.h"

#include <QPoint>
#include <QSize>
#include <QString>

namespace fbs {

struct ChordBookChord {
    QString name; // "C", "F#m7": above the grid
    ChordDiagram diagram;
    TuningAndCapo strings; // under the grid when not standard
};

// The tuning and capo as a diagram names them under its grid, within `characters` characters
// where it can be: the strings' caption ("DADGAD", "Capo 3", "Drop D, capo 2"), or the tuning's
// notes run together when its name leaves no room for the capo ("DGCFAD capo 3"); empty for
// standard tuning without a capo.
QString StringsUnderDiagram(const TuningAndCapo& strings, std::size_t characters);

// The room the diagram takes, in twips: the grid with room for the base fret's number on
// both sides, or the widest text, whichever is wider; a line higher when it names its strings.
QSize ChordBookDiagramSize(const ChordBookChord& chord);

// Draws the diagram with its top-left corner at `topLeft`, in the surface's drawing width,
// which the caller sets.
void DrawChordBookDiagram(Surface& surface, QPoint topLeft, const ChordBookChord& chord,
                          bool leftHanded);

} // namespace fbs
