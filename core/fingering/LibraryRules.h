#pragma once

// The rules every fingering in the library keeps, checked on the stored ChordShape texts so
// that the generator can refuse a bad library and the tests can check the decoded files and
// the fingerings computed for other tunings and a capo. Each function returns one readable
// sentence per broken rule; none means the rule holds.

#include "core/music/Tuning.h"

#include <string>
#include <string_view>
#include <vector>

namespace fbs::fingerings {

// One fingering of a root and formula on these strings: the text format, sounding chord tones
// with their interval codes, the fretting hand and the base fret.
std::vector<std::string> ShapeRuleBreaks(std::string_view shape, int root, int formula,
                                         const TuningAndCapo& strings = {});

// All fingerings of one root and formula: every shape's rules, at least one and at most 15,
// no two alike, and after the first (the main grip) ordered up the neck.
std::vector<std::string> ChordRuleBreaks(const std::vector<std::string>& shapes, int root,
                                         int formula, const TuningAndCapo& strings = {});

} // namespace fbs::fingerings
