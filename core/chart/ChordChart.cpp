/*
 * Holds the open chart's entries sorted by listOrder. Add checks the document limit, then that the
 * entry can be encoded, then that it is not a duplicate, and inserts it at its sorted place. Load
 * sorts a whole document once, and the line numbers Add returns are indexes into this sorted
 * vector.
 */
#include "core/chart/ChordChart.h"

#include "core/chart/ChartFile.h"
#include "core/fingering/ChordState.h"

#include <algorithm>

namespace fbs {

namespace {

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// ASCII letters compare upper-cased; when one text is a prefix of the other, the shorter comes
// first, so "am" sorts before "AM7".
int compareIgnoringCase(const std::string& a, const std::string& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (upper(a[i]) != upper(b[i]))
            return upper(a[i]) < upper(b[i]) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// A sorted list box compares without regard to case; the bytes settle the rest so that the
// order never depends on the order of adding.
bool listOrder(const std::string& a, const std::string& b) {
    const int order = compareIgnoringCase(a, b);
    return order != 0 ? order < 0 : a < b;
}

} // namespace

std::string EntryListName(std::string_view entry) {
    // Only the first kListNameWidth characters are the list name; an all-blank name gives an empty
    // string.
    entry = entry.substr(0, kListNameWidth);
    const auto first = entry.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(entry.substr(first, entry.find_last_not_of(' ') - first + 1));
}

ChordDiagram EntryDiagram(std::string_view entry) {
    // Index 21 is the base fret digit, where the diagram text begins; min keeps a short entry from
    // making substr throw.
    constexpr std::size_t ShapeStart = 21;
    return EntryShapeDiagram(entry.substr(std::min(entry.size(), ShapeStart)));
}

ChordChart::AddResult ChordChart::Add(const std::string& entry) {
    if (Count() >= kMaxDocumentChords)
        return {AddOutcome::Full};
    if (!EncodeChartRecord(entry))
        return {AddOutcome::NotStorable};
    // Duplicates match by trimmed list name and strings text, so the same chord on other strings
    // gets its own line.
    for (int line = 0; line < Count(); ++line) {
        const std::string& listed = entries_[static_cast<std::size_t>(line)];
        if (EntryListName(listed) == EntryListName(entry) &&
            EntryStringsText(listed) == EntryStringsText(entry))
            return {AddOutcome::AlreadyListed, line};
    }
    // upper_bound places the entry after any equal ones and keeps the vector sorted; adding the
    // 1129th chord answers AddedNowFull.
    const auto at = entries_.insert(
        std::upper_bound(entries_.begin(), entries_.end(), entry, listOrder), entry);
    const int line = static_cast<int>(at - entries_.begin());
    return {Count() == kMaxDocumentChords ? AddOutcome::AddedNowFull : AddOutcome::Added, line};
}

void ChordChart::Remove(int line) {
    // A line outside the chart is ignored.
    if (line >= 0 && line < Count())
        entries_.erase(entries_.begin() + line);
}

void ChordChart::Clear() {
    entries_.clear();
}

void ChordChart::Load(std::vector<std::string> entries) {
    // Sorting on load gives a read document the same order Add would have built.
    std::stable_sort(entries.begin(), entries.end(), listOrder);
    entries_ = std::move(entries);
}

std::string ChordChart::Name(int line) const {
    // at throws std::out_of_range for a line outside the chart.
    return EntryListName(entries_.at(static_cast<std::size_t>(line)));
}

std::string ChordChart::Line(int line) const {
    const ChordEntryFields fields = ReadChordEntry(entries_.at(static_cast<std::size_t>(line)));
    const std::string strings = StringsLabel(fields.strings);
    return strings.empty() ? Name(line) : Name(line) + "  " + strings;
}

} // namespace fbs
