#pragma once

// The chords of the open chart document as the chord list holds them: one ChordEntry per
// chord, kept in the order a sorted list box keeps its lines. Because every entry starts with
// the chord's list name padded to 15 characters, that is also the order of the list names the
// chord list shows. Saving writes the entries in this order; printing prints them so.

#include "core/chart/ChartPaging.h"
#include "core/fingering/ChordDiagram.h"

#include <string>
#include <string_view>
#include <vector>

namespace fbs {

class ChordChart {
public:
    enum class AddOutcome {
        Added,
        AddedNowFull,  // added as the last chord the document takes
        AlreadyListed, // a line with the same list name on the same strings is there already
        Full,          // nothing added: the document holds the most chords it takes
        NotStorable,   // nothing added: the entry is no chord the file format can store
    };
    struct AddResult {
        AddOutcome outcome;
        int line = -1; // the new line, or the line already listing the chord
    };

    AddResult Add(const std::string& entry);
    void Remove(int line);
    void Clear();
    // Replaces the chords by those of a document read from disk, in list order.
    void Load(std::vector<std::string> entries);

    int Count() const { return static_cast<int>(entries_.size()); }
    // Pages of the printed chart, 25 chords to a page.
    int Pages() const { return ChartPageCount(Count()); }
    const std::vector<std::string>& Entries() const { return entries_; }
    // The list name of a line: the entry's first 15 characters, trimmed.
    std::string Name(int line) const;
    // What the chord list shows for a line: the list name, then the tuning and capo of a chord
    // on other strings ("G (1)  DADGAD, capo 3").
    std::string Line(int line) const;

private:
    std::vector<std::string> entries_;
};

// The list name an entry starts with, trimmed.
std::string EntryListName(std::string_view entry);
// The diagram an entry keeps from character 22 on: base fret, marks and finger grid.
ChordDiagram EntryDiagram(std::string_view entry);

} // namespace fbs
