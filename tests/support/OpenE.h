#pragma once

#include "tests/support/ShapeFixtures.h"

namespace fbs::test {

// E major, 022100: the chord the chord properties window's Test button plays.
inline const std::string kOpenE =
    Shape('1', "723177", {"555155", "523555", "555555", "555555", "555555"}, "111811151811");
inline constexpr std::array<int, 6> kOpenENotes{40, 47, 52, 56, 59, 64};

} // namespace fbs::test
