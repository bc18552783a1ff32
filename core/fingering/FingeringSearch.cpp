#include "core/fingering/FingeringSearch.h"

#include "core/fingering/ChordState.h"
#include "core/fingering/TeachingShapes.h"

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <initializer_list>
#include <set>
#include <tuple>

namespace fbs::fingerings {

namespace {

constexpr int kWidestSpan = 3; // four frets from the lowest fretted to the highest
constexpr int kFewestStrings = 4;
constexpr int kFewestPowerStrings = 3; // root, fifth and octave (E5 022xxx, C5 x355xx)
constexpr int kLeastScore = -8;        // below it a grip is too awkward for the book
constexpr int kLeastOpenScore = 20;    // an open chord is only worth showing when it is easy

// The sounding columns, lowest first. The search asks for them at every voicing it weighs, so
// they are kept without allocating.
class SoundingColumns {
public:
    explicit SoundingColumns(const Frets& frets) {
        for (int column = 0; column < kColumns; ++column) {
            if (frets[column] != kMuted) {
                columns_[count_++] = column;
            }
        }
    }

    std::size_t size() const { return count_; }
    int front() const { return columns_[0]; }
    int back() const { return columns_[count_ - 1]; }
    int operator[](std::size_t i) const { return columns_[i]; }
    const int* begin() const { return columns_.data(); }
    const int* end() const { return columns_.data() + count_; }

private:
    std::array<int, kColumns> columns_{};
    std::size_t count_ = 0;
};

bool HasOpenString(const Frets& frets) {
    return std::find(frets.begin(), frets.end(), kOpen) != frets.end();
}

int CountCode(const Voicing& voicing, int code) {
    return static_cast<int>(std::count(voicing.codes.begin(), voicing.codes.end(), code));
}

int DistinctTones(const ChordSpec& chord, const Voicing& voicing) {
    return static_cast<int>(
        std::count_if(chord.tones.begin(), chord.tones.end(),
                      [&](const ChordTone& tone) { return CountCode(voicing, tone.code) > 0; }));
}

// The jazz grip with the root on string 6 or 5, the string above it muted under the
// fretting finger and seventh, third and fifth on the next three strings (G7 3x343x,
// Cmaj7 x3x453).
bool IsDropThreeGrip(const ChordSpec& chord, const Voicing& voicing) {
    const SoundingColumns sounding(voicing.frets);
    if (chord.tones.size() != 4 || sounding.size() != 4 || HasOpenString(voicing.frets)) {
        return false;
    }
    const int bass = sounding.front();
    const std::array<int, 4> grip = {bass, bass + 2, bass + 3, bass + 4};
    if (bass > 1 || !std::equal(sounding.begin(), sounding.end(), grip.begin(), grip.end())) {
        return false;
    }
    const std::array<int, 4> order = {chord.tones[0].code, chord.tones[3].code, chord.tones[1].code,
                                      chord.tones[2].code};
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (voicing.codes[sounding[i]] != order[i]) {
            return false;
        }
    }
    return true;
}

// Four neighbouring strings sounding four different tones (three for the diminished and
// augmented triads): the close seventh-chord grips on the middle and top strings.
bool IsFourStringGrip(const ChordSpec& chord, const Voicing& voicing) {
    const SoundingColumns sounding(voicing.frets);
    const int tones = std::min(4, static_cast<int>(chord.tones.size()));
    return IsFourStringChord(chord) && sounding.size() == 4 &&
           sounding.back() - sounding.front() == 3 && DistinctTones(chord, voicing) == tones;
}

// Sounding strings lie together from the root in the bass upward, with at most the first
// string damped, and open strings ring only beside a shape in first position; the drop-three
// grip is the one accepted gap. A power chord need not reach the top strings. The looser
// layouts allow a muted string inside the chord, open strings beside any shape and, loosest,
// a chord on the lower strings alone. Nothing when even those do not hold.
std::optional<Layout> StrictestLayout(const ChordSpec& chord, const Voicing& voicing) {
    const SoundingColumns sounding(voicing.frets);
    const bool power = IsPowerChord(chord);
    if (static_cast<int>(sounding.size()) < (power ? kFewestPowerStrings : kFewestStrings) ||
        voicing.codes[sounding.front()] != kRootIntervalCode) {
        return std::nullopt;
    }
    const int gaps = sounding.back() - sounding.front() + 1 - static_cast<int>(sounding.size());
    const bool reachesTop = power || sounding.back() >= kColumns - 2;
    const bool dropThree = IsDropThreeGrip(chord, voicing);
    if (!dropThree && gaps > 1) {
        return std::nullopt;
    }
    Layout layout = !dropThree && gaps == 1 ? Layout::WithOneGap : Layout::Together;
    if (HasOpenString(voicing.frets) && HighestFret(voicing.frets) > kOpenReach) {
        layout = Layout::WithDrones;
    }
    if (!dropThree && !reachesTop) {
        layout = Layout::LowStrings;
    }
    return layout;
}

bool HasEveryTone(const ChordSpec& chord, const Voicing& voicing) {
    return std::all_of(chord.tones.begin(), chord.tones.end(), [&](const ChordTone& tone) {
        return MayLeaveOut(chord, tone.code) || CountCode(voicing, tone.code) > 0;
    });
}

// How far neighbouring fingers open beyond one fret each, summed over the hand; the first
// and second fingers spread two frets without strain (the A-form barre x13331).
int ExtraStretch(const Voicing& voicing) {
    std::array<int, kFingers + 1> fretOfFinger{};
    for (int column = 0; column < kColumns; ++column) {
        fretOfFinger[voicing.fingering.fingers[column]] = voicing.frets[column];
    }
    if (voicing.fingering.barre) {
        fretOfFinger[kBarreFinger] = voicing.fingering.barre->fret;
    }
    int extra = 0;
    int last = 0;
    for (int finger = 1; finger <= kFingers; ++finger) {
        if (fretOfFinger[finger] == 0) {
            continue;
        }
        if (last != 0) {
            const int ease = last == kBarreFinger ? 1 : 0;
            extra +=
                std::max(0, fretOfFinger[finger] - fretOfFinger[last] - (finger - last) - ease);
        }
        last = finger;
    }
    return extra;
}

// A tone sounding twice.
bool HasDoubledTone(const ChordSpec& chord, const Voicing& voicing) {
    return std::any_of(chord.tones.begin(), chord.tones.end(),
                       [&](const ChordTone& tone) { return CountCode(voicing, tone.code) > 1; });
}

// Fingers above the barre on both its lower and its higher side (the movable G form
// 321114) twist the hand round it.
bool WrapsAroundBarre(const Voicing& voicing) {
    const auto& barre = voicing.fingering.barre;
    if (!barre) {
        return false;
    }
    auto above = [&](int from, int to) {
        for (int column = from; column < to; ++column) {
            if (voicing.frets[column] > barre->fret) {
                return true;
            }
        }
        return false;
    };
    return above(0, barre->firstColumn) && above(barre->lastColumn + 1, kColumns);
}

// A close interval right above the bass blurs the chord: a third or closer above a bass
// below C3 (F with the open A string), a fourth above one below C4 (sus4 chords with the
// fourth under the fifth). A fifth above the bass makes the chord ring.
bool IsMuddyBass(const ChordSpec& chord, const Voicing& voicing) {
    constexpr int kThirdsClearFrom = 48;
    constexpr int kFourthsClearFrom = 60;
    constexpr int kFourth = 5;
    std::vector<int> notes;
    for (int column : SoundingColumns(voicing.frets)) {
        notes.push_back(NoteAt(chord, column, voicing.frets[column]));
    }
    std::sort(notes.begin(), notes.end());
    const int gap = notes[1] - notes[0];
    return (gap < kFourth && notes[0] < kThirdsClearFrom) ||
           (gap == kFourth && notes[0] < kFourthsClearFrom);
}

// Sounds chord books leave out of their lists: a minor third or closer right above a bass
// below C3 (Gm 310033, Gm7 310031), a string ringing open a semitone from another note (Bmaj7
// x21302), and a doubled third in a chord of four tones or more (Eb7 xx1023), heard where the
// seventh or the fifth should sound.
bool HasAvoidedSound(const ChordSpec& chord, const Voicing& voicing) {
    constexpr int kLowBassBelow = 48; // C3
    constexpr int kMinorThird = 3;
    std::vector<int> notes;
    std::vector<int> openNotes;
    for (int column : SoundingColumns(voicing.frets)) {
        notes.push_back(NoteAt(chord, column, voicing.frets[column]));
        if (voicing.frets[column] == kOpen) {
            openNotes.push_back(notes.back());
        }
    }
    std::sort(notes.begin(), notes.end());
    const int bassGap = notes[1] - notes[0];
    if (bassGap > 0 && bassGap <= kMinorThird && notes[0] < kLowBassBelow) {
        return true;
    }
    for (int open : openNotes) {
        if (std::any_of(notes.begin(), notes.end(),
                        [&](int note) { return std::abs(note - open) == 1; })) {
            return true;
        }
    }
    return chord.tones.size() >= 4 && chord.thirdCode != 0 &&
           CountCode(voicing, chord.thirdCode) > 1;
}

// Points a teacher would give: full, easy and clear voicings first, the familiar jazz
// grips for seventh chords, open chords above all near the nut.
int ScoreVoicing(const ChordSpec& chord, const Voicing& voicing) {
    const SoundingColumns sounding(voicing.frets);
    const bool dropThree = IsDropThreeGrip(chord, voicing);
    int score = 30 * static_cast<int>(sounding.size());
    score -= 25 * voicing.fingering.FingerCount();
    score -= 20 * ExtraStretch(voicing);
    if (HighestFret(voicing.frets) - LowestFret(voicing.frets) == kWidestSpan) {
        score -= 15;
    }
    if (HasOpenString(voicing.frets)) {
        score += voicing.fingering.FingerCount() < kFingers ? 50 : 20;
    }
    if (voicing.fingering.barre) {
        score -= 10;
    }
    // A triad has no reason to leave the first string out; seventh chords do on the middle
    // strings, and a power chord never reaches it.
    if (sounding.back() != kColumns - 1 && !dropThree && !IsPowerChord(chord)) {
        score -= IsFourStringChord(chord) ? 30 : 60;
    }
    if (dropThree || IsFourStringGrip(chord, voicing)) {
        score += 40;
    }
    for (int code : chord.optionalCodes) {
        if (CountCode(voicing, code) == 0) {
            score -= HasDoubledTone(chord, voicing) ? 40 : 10;
        }
    }
    if (WrapsAroundBarre(voicing)) {
        score -= 60;
    }
    // The seventh and the tones above it colour the chord once; a doubled one sounds heavy.
    for (std::size_t i = 1; i < chord.tones.size(); ++i) {
        const int count = CountCode(voicing, chord.tones[i].code);
        const bool isColour = i >= 3;
        if ((isColour && count > 1) || count > 2) {
            score -= 30;
        }
    }
    if (IsMuddyBass(chord, voicing)) {
        score -= 40;
    }
    score -= LowestFret(voicing.frets);
    return score;
}

struct Choice {
    int fret = kMuted;
    int code = kFirstIntervalCode;
};

using ToneSet = std::bitset<kLastIntervalCode + 1>; // by interval code

struct Enumeration {
    const ChordSpec& chord;
    Layout layout;
    ToneSet needed; // the tones no voicing may leave out
    std::array<std::vector<Choice>, kColumns> choices;
    std::vector<Voicing> found;
};

void Consider(Enumeration& search, Voicing& voicing) {
    if (LowestFret(voicing.frets) > kHighestPosition) {
        return;
    }
    const std::optional<Layout> layout = StrictestLayout(search.chord, voicing);
    if (!layout || *layout > search.layout || !HasEveryTone(search.chord, voicing)) {
        return;
    }
    const std::optional<FingerAssignment> fingering = AssignFingers(voicing.frets);
    if (!fingering) {
        return;
    }
    voicing.layout = *layout;
    voicing.fingering = *fingering;
    voicing.score = ScoreVoicing(search.chord, voicing);
    voicing.avoided = HasAvoidedSound(search.chord, voicing);
    search.found.push_back(voicing);
}

// What the strings chosen so far hold, for the strings still to choose.
struct Progress {
    int lowest = 0;   // lowest fretted fret; 0 while nothing is fretted
    int highest = 0;  // highest fretted fret
    int sounding = 0; // strings that sound
    int gaps = 0;     // muted strings between sounding ones
    int muted = 0;    // muted strings since the last sounding one
    ToneSet heard;    // the tones that sound
};

// The progress with one more string; nothing when no voicing can come of it: its frets span
// too wide, its bass is not the root, it has a second gap inside, or too few strings are left
// for the strings or the tones it still needs.
std::optional<Progress> Advance(const Enumeration& search, Progress progress, int column,
                                const Choice& choice) {
    if (choice.fret == kMuted) {
        progress.muted += progress.sounding > 0 ? 1 : 0;
    } else {
        if (progress.sounding == 0 && choice.code != kRootIntervalCode) {
            return std::nullopt;
        }
        progress.gaps += progress.muted;
        progress.muted = 0;
        ++progress.sounding;
        progress.heard.set(static_cast<std::size_t>(choice.code));
    }
    if (choice.fret > 0) {
        progress.lowest =
            progress.lowest == 0 ? choice.fret : std::min(progress.lowest, choice.fret);
        progress.highest = std::max(progress.highest, choice.fret);
    }
    const int fewest = IsPowerChord(search.chord) ? kFewestPowerStrings : kFewestStrings;
    const int left = kColumns - 1 - column;
    const int missing = static_cast<int>((search.needed & ~progress.heard).count());
    if (progress.highest - progress.lowest > kWidestSpan || progress.gaps > 1 ||
        progress.sounding + left < fewest || missing > left) {
        return std::nullopt;
    }
    return progress;
}

// Strings from the lowest up, leaving out at once what can come to no voicing.
void Enumerate(Enumeration& search, Voicing& voicing, int column, const Progress& progress) {
    if (column == kColumns) {
        Consider(search, voicing);
        return;
    }
    for (const Choice& choice : search.choices[column]) {
        if (const std::optional<Progress> next = Advance(search, progress, column, choice)) {
            voicing.frets[column] = choice.fret;
            voicing.codes[column] = choice.code;
            Enumerate(search, voicing, column + 1, *next);
        }
    }
}

// One grip: the same bass note fretted from the same hand position, in the same manner;
// all open chords are one grip, so that the book shows the one open chord it teaches.
auto GripOf(const ChordSpec& chord, const Voicing& voicing) {
    const int bass = SoundingColumns(voicing.frets).front();
    if (HasOpenString(voicing.frets)) {
        return std::make_tuple(0, 0, 0, true, false);
    }
    return std::make_tuple(bass, voicing.frets[bass], LowestFret(voicing.frets), false,
                           IsDropThreeGrip(chord, voicing));
}

// An open chord with strings left out is the same chord strummed less, not a new shape.
bool IsPartOf(const Voicing& part, const Voicing& whole) {
    if (!HasOpenString(part.frets) || !HasOpenString(whole.frets) || part.frets == whole.frets) {
        return false;
    }
    for (int column = 0; column < kColumns; ++column) {
        if (part.frets[column] != kMuted && part.frets[column] != whole.frets[column]) {
            return false;
        }
    }
    return true;
}

bool Stronger(const Voicing& a, const Voicing& b) {
    return a.score != b.score ? a.score > b.score : ComesBefore(a.frets, b.frets);
}

// Every string sounds a chord tone the chord keeps, and every tone it needs sounds; the
// interval codes are written into the voicing.
bool SoundsTheChord(const ChordSpec& chord, Voicing& voicing) {
    for (int column = 0; column < kColumns; ++column) {
        voicing.codes[column] = kFirstIntervalCode;
        if (voicing.frets[column] == kMuted) {
            continue;
        }
        const std::optional<int> code =
            CodeOfNote(chord, NoteAt(chord, column, voicing.frets[column]));
        if (!code || IsOmitted(chord, *code)) {
            return false;
        }
        voicing.codes[column] = *code;
    }
    return HasEveryTone(chord, voicing);
}

} // namespace

bool ComesBefore(const Frets& a, const Frets& b) {
    auto key = [](const Frets& frets) {
        return std::make_tuple(PositionOf(frets), LowestFret(frets), HighestFret(frets));
    };
    return key(a) != key(b) ? key(a) < key(b) : a > b;
}

std::vector<Voicing> TaughtVoicings(const ChordSpec& chord) {
    const std::vector<TaughtGrip> grips = TaughtGrips(chord);
    const std::optional<std::size_t> leading = LeadingGrip(grips);
    std::vector<Voicing> taught;
    for (std::size_t i = 0; i < grips.size(); ++i) {
        Voicing voicing;
        voicing.frets = grips[i].frets;
        const std::optional<FingerAssignment> fingering =
            grips[i].fingers ? WrittenFingers(voicing.frets, *grips[i].fingers)
                             : AssignFingers(voicing.frets);
        if (!fingering || !SoundsTheChord(chord, voicing)) {
            continue;
        }
        voicing.fingering = *fingering;
        voicing.leads = leading == i;
        voicing.score = ScoreVoicing(chord, voicing);
        taught.push_back(voicing);
    }
    return taught;
}

std::vector<Voicing> FindVoicings(const ChordSpec& chord, Layout layout) {
    Enumeration search{chord, layout, {}, {}, {}};
    for (const ChordTone& tone : chord.tones) {
        search.needed.set(static_cast<std::size_t>(tone.code), !MayLeaveOut(chord, tone.code));
    }
    const int highest = HighestFretOnTheNeck(chord);
    for (int column = 0; column < kColumns; ++column) {
        search.choices[column].push_back({});
        for (int fret = kOpen; fret <= highest; ++fret) {
            const std::optional<int> code = CodeOfNote(chord, NoteAt(chord, column, fret));
            if (code && !IsOmitted(chord, *code)) {
                search.choices[column].push_back({fret, *code});
            }
        }
    }
    Voicing voicing;
    Enumerate(search, voicing, 0, {});
    return search.found;
}

std::vector<Voicing> ChooseAlternatives(const ChordSpec& chord, std::vector<Voicing> taught,
                                        std::vector<Voicing> voicings) {
    std::sort(voicings.begin(), voicings.end(), Stronger);
    std::vector<Voicing> chosen;
    std::set<decltype(GripOf(chord, Voicing{}))> grips;
    for (const Voicing& voicing : taught) {
        if (static_cast<int>(chosen.size()) < kMaxAlternatives) {
            chosen.push_back(voicing);
            grips.insert(GripOf(chord, voicing));
        }
    }
    for (const Voicing& voicing : voicings) {
        const bool repeats = std::any_of(chosen.begin(), chosen.end(), [&](const Voicing& other) {
            return IsPartOf(voicing, other);
        });
        const int least = HasOpenString(voicing.frets) ? kLeastOpenScore : kLeastScore;
        if (voicing.score >= least && !repeats &&
            static_cast<int>(chosen.size()) < kMaxAlternatives &&
            grips.insert(GripOf(chord, voicing)).second) {
            chosen.push_back(voicing);
        }
    }
    std::sort(chosen.begin(), chosen.end(), [](const Voicing& a, const Voicing& b) {
        return a.leads != b.leads ? a.leads : ComesBefore(a.frets, b.frets);
    });
    return chosen;
}

namespace {

// The alternatives of the strictest of `layouts` that gives some, without the sounds books
// avoid where it can; nothing when none does.
std::vector<Voicing> ChooseInStrictestLayout(const ChordSpec& chord,
                                             const std::vector<Voicing>& taught,
                                             const std::vector<Voicing>& voicings,
                                             std::initializer_list<Layout> layouts) {
    for (Layout layout : layouts) {
        for (bool withAvoided : {false, true}) {
            std::vector<Voicing> fitting;
            std::copy_if(voicings.begin(), voicings.end(), std::back_inserter(fitting),
                         [&](const Voicing& voicing) {
                             return voicing.layout <= layout && (withAvoided || !voicing.avoided);
                         });
            std::vector<Voicing> chosen = ChooseAlternatives(chord, taught, std::move(fitting));
            if (!chosen.empty()) {
                return chosen;
            }
        }
    }
    return {};
}

} // namespace

// Open tunings stack their strings so that some chords of five tones find no grip with the
// strings together; books for those tunings then mute a string inside the chord, let open
// strings drone beside a shape up the neck or, when nothing else holds (a minor ninth in open
// G), play the chord on the lower four strings. The looser layouts are for those chords only,
// as are the sounds books avoid for a chord that has no other voicing in a layout.
std::vector<Voicing> SearchAlternatives(const ChordSpec& chord) {
    const std::vector<Voicing> taught = TaughtVoicings(chord);
    std::vector<Voicing> chosen =
        ChooseInStrictestLayout(chord, taught, FindVoicings(chord, Layout::WithDrones),
                                {Layout::Together, Layout::WithOneGap, Layout::WithDrones});
    if (!chosen.empty()) {
        return chosen;
    }
    // Only a chord that reaches the top strings in no way at all is searched again on the
    // lower strings alone; every other chord is spared that search.
    const std::vector<Voicing> lower = FindVoicings(chord, Layout::LowStrings);
    chosen = ChooseInStrictestLayout(chord, taught, lower, {Layout::LowStrings});
    if (!chosen.empty()) {
        return chosen;
    }
    // A chord with no grip a book would print still gets its least awkward one rather than
    // none: a minor ninth in open G, held on the lower four strings.
    if (!lower.empty()) {
        return {*std::min_element(lower.begin(), lower.end(), Stronger)};
    }
    return {};
}

std::vector<Voicing> StrongestFirst(std::vector<Voicing> voicings) {
    std::stable_sort(voicings.begin(), voicings.end(), [](const Voicing& a, const Voicing& b) {
        return a.leads != b.leads ? a.leads : Stronger(a, b);
    });
    return voicings;
}

} // namespace fbs::fingerings
