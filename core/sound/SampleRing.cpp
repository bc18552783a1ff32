/*
 * Keeps the newest samples in a ring laid over one vector of `capacity_` floats: `oldest_` is
 * where the oldest kept sample sits and `size_` how many follow it. `append` writes at the slot
 * just past the newest, and `takeAll` unrolls the ring, oldest first, and empties it.
 */
#include "core/sound/SampleRing.h"

#include <algorithm>

namespace fbs {

SampleRing::SampleRing(std::size_t capacity)
    : capacity_(capacity) {}

void SampleRing::append(const float* samples, std::size_t count) {
    if (capacity_ == 0)
        return;
    // Has no effect after the first append, since the vector already holds `capacity_` floats.
    ring_.resize(capacity_);
    // Of more than fit, only the newest are kept.
    const std::size_t skipped = count > capacity_ ? count - capacity_ : 0;
    for (std::size_t k = skipped; k < count; ++k) {
        ring_[(oldest_ + size_) % capacity_] = samples != nullptr ? samples[k] : 0.0F;
        if (size_ < capacity_)
            ++size_;
        else
            oldest_ = (oldest_ + 1) % capacity_;
    }
}

std::vector<float> SampleRing::takeAll() {
    std::vector<float> taken(size_);
    // With capacity 4, `oldest_` 3 and `size_` 3, `first` is 1: slot 3 is copied, then slots 0 and
    // 1.
    const std::size_t first = std::min(size_, capacity_ - oldest_);
    std::copy_n(ring_.begin() + static_cast<std::ptrdiff_t>(oldest_), first, taken.begin());
    std::copy_n(ring_.begin(), size_ - first, taken.begin() + static_cast<std::ptrdiff_t>(first));
    clear();
    return taken;
}

void SampleRing::clear() {
    oldest_ = 0;
    size_ = 0;
}

} // namespace fbs
