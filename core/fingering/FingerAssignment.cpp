#include "core/fingering/FingerAssignment.h"

#include <algorithm>
#include <bitset>
#include <set>
#include <vector>

namespace fbs::fingerings {

namespace {

struct Note {
    int column = 0;
    int fret = 0;
};

// Lowest fret first; on one fret the lower string takes the lower finger, as the hand lies.
std::vector<Note> FrettedNotes(const Frets& frets) {
    std::vector<Note> notes;
    for (int column = 0; column < kColumns; ++column) {
        if (frets[column] > 0) {
            notes.push_back({column, frets[column]});
        }
    }
    std::stable_sort(notes.begin(), notes.end(),
                     [](const Note& a, const Note& b) { return a.fret < b.fret; });
    return notes;
}

// The first finger across every string from the lowest to the highest one fretted at the
// lowest fret; nothing when a string under it must stay open or muted.
std::optional<Barre> PossibleBarre(const Frets& frets) {
    const int lowest = LowestFret(frets);
    std::vector<int> columns;
    for (int column = 0; column < kColumns; ++column) {
        if (frets[column] == lowest && lowest > 0) {
            columns.push_back(column);
        }
    }
    if (columns.size() < 2) {
        return std::nullopt;
    }
    const Barre barre{lowest, columns.front(), columns.back()};
    for (int column = barre.firstColumn; column <= barre.lastColumn; ++column) {
        if (frets[column] <= 0) {
            return std::nullopt;
        }
    }
    return barre;
}

// Two or more strings at the lowest fret that run flat to the first string (Dm7 xx0211,
// F xx3211) are held by one finger in every chord book, even when fingers are to spare.
bool IsFlatTopBarre(const Frets& frets, const Barre& barre) {
    if (barre.lastColumn != kColumns - 1) {
        return false;
    }
    for (int column = barre.firstColumn; column <= barre.lastColumn; ++column) {
        if (frets[column] != barre.fret) {
            return false;
        }
    }
    return true;
}

bool IsOpenPosition(const Frets& frets) {
    return std::find(frets.begin(), frets.end(), kOpen) != frets.end();
}

// Near the nut, notes on different frets take the finger of their fret (Cmaj7 x32000 keeps
// the fingers of C), the hand resting in first position.
bool FitsOneFingerPerFret(const std::vector<Note>& notes) {
    std::set<int> frets;
    for (const Note& note : notes) {
        if (note.fret > kFingers || !frets.insert(note.fret).second) {
            return false;
        }
    }
    return true;
}

// Fingers in fret order; a gap of two or more frets skips a finger when enough remain, so
// that the hand keeps one finger per fret.
void PlaceFingers(const std::vector<Note>& notes, int previousFinger, int previousFret,
                  FingerAssignment& fingering) {
    int remaining = static_cast<int>(notes.size());
    for (const Note& note : notes) {
        int finger = previousFinger + 1;
        const int gap = note.fret - previousFret;
        if (previousFinger > 0 && gap > 1) {
            const int spare = kFingers - previousFinger - remaining;
            finger += std::clamp(gap - 1, 0, std::max(spare, 0));
        }
        fingering.fingers[note.column] = finger;
        previousFinger = finger;
        previousFret = note.fret;
        --remaining;
    }
}

// Neighbouring fingers may open one fret wider than the fingers between them, and no more
// than three separate fingers crowd onto one fret.
bool WithinReach(const Frets& frets, const FingerAssignment& fingering) {
    constexpr int kMostOnOneFret = 3;
    std::array<int, kFingers + 1> fretOfFinger{};
    for (int column = 0; column < kColumns; ++column) {
        const int finger = fingering.fingers[column];
        if (finger < 1 || finger > kFingers) {
            continue;
        }
        if (fretOfFinger[finger] != 0 && fretOfFinger[finger] != frets[column]) {
            return false;
        }
        fretOfFinger[finger] = frets[column];
    }
    if (fingering.barre) {
        fretOfFinger[kBarreFinger] = fingering.barre->fret;
    }
    for (int finger = 1; finger <= kFingers; ++finger) {
        if (fretOfFinger[finger] != 0 && std::count(fretOfFinger.begin(), fretOfFinger.end(),
                                                    fretOfFinger[finger]) > kMostOnOneFret) {
            return false;
        }
    }
    int lastFinger = 0;
    for (int finger = 1; finger <= kFingers; ++finger) {
        if (fretOfFinger[finger] == 0) {
            continue;
        }
        if (lastFinger != 0) {
            const int stretch = fretOfFinger[finger] - fretOfFinger[lastFinger];
            if (stretch < 0 || stretch > finger - lastFinger + 1) {
                return false;
            }
        }
        lastFinger = finger;
    }
    return true;
}

std::optional<FingerAssignment> WithoutBarre(const Frets& frets, const std::vector<Note>& notes) {
    if (notes.size() > kFingers) {
        return std::nullopt;
    }
    FingerAssignment fingering;
    if (IsOpenPosition(frets) && FitsOneFingerPerFret(notes)) {
        for (const Note& note : notes) {
            fingering.fingers[note.column] = note.fret;
        }
    } else {
        PlaceFingers(notes, 0, 0, fingering);
    }
    return fingering;
}

std::optional<FingerAssignment> WithBarre(const std::vector<Note>& notes, const Barre& barre) {
    std::vector<Note> others;
    FingerAssignment fingering;
    fingering.barre = barre;
    for (const Note& note : notes) {
        if (note.fret == barre.fret) {
            fingering.fingers[note.column] = kBarreFinger;
        } else {
            others.push_back(note);
        }
    }
    if (others.size() > kFingers - 1) {
        return std::nullopt;
    }
    PlaceFingers(others, kBarreFinger, barre.fret, fingering);
    return fingering;
}

} // namespace

int FingerAssignment::FingerCount() const {
    std::bitset<kFingers + 1> used;
    for (int finger : fingers) {
        used.set(static_cast<std::size_t>(finger));
    }
    used.reset(0);
    return static_cast<int>(used.count());
}

std::optional<FingerAssignment> AssignFingers(const Frets& frets) {
    const std::vector<Note> notes = FrettedNotes(frets);
    const std::optional<Barre> barre = PossibleBarre(frets);
    std::optional<FingerAssignment> plain = WithoutBarre(frets, notes);
    std::optional<FingerAssignment> barred = barre ? WithBarre(notes, *barre) : std::nullopt;
    // Separate fingers unless a barre is needed or is the book's way for a flat top.
    const bool barreFirst = barred && (!plain || IsFlatTopBarre(frets, *barre));
    for (const auto* option :
         barreFirst ? std::array{&barred, &plain} : std::array{&plain, &barred}) {
        if (*option && WithinReach(frets, **option)) {
            return *option;
        }
    }
    return std::nullopt;
}

FingerAssignment WrittenFingers(const Frets& frets, const std::array<int, kColumns>& fingers) {
    FingerAssignment fingering;
    fingering.fingers = fingers;
    std::vector<int> index;
    for (int column = 0; column < kColumns; ++column) {
        if (fingers[column] == kBarreFinger) {
            index.push_back(column);
        }
    }
    if (index.size() > 1) {
        fingering.barre = Barre{frets[index.front()], index.front(), index.back()};
    }
    return fingering;
}

} // namespace fbs::fingerings
