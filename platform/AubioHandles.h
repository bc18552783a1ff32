#pragma once

// aubio's objects, owned: each is freed with its own type's function, and a null one (aubio
// refuses a method or size it does not know) with none.

#include <aubio/aubio.h>
#include <memory>

namespace fbs {

template <auto Free> struct AubioFree {
    template <typename Object> void operator()(Object* object) const { Free(object); }
};

using AubioVector = std::unique_ptr<fvec_t, AubioFree<del_fvec>>;
using AubioOnset = std::unique_ptr<aubio_onset_t, AubioFree<del_aubio_onset>>;
using AubioPitch = std::unique_ptr<aubio_pitch_t, AubioFree<del_aubio_pitch>>;

} // namespace fbs
