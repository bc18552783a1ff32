#pragma once

// The newest samples of a recording, up to a fixed count, for a listener that takes them all
// at once now and then. Adding never moves what is kept: once full, each new sample takes the
// place of the oldest, so the capture's thread does the same small work however long the
// listener leaves the samples waiting.

#include <cstddef>
#include <vector>

namespace fbs {

class SampleRing {
public:
    explicit SampleRing(std::size_t capacity);

    // Adds `count` samples; a null `samples` adds as many of silence.
    void append(const float* samples, std::size_t count);
    // Everything kept, the oldest first; nothing is kept afterwards.
    std::vector<float> takeAll();
    void clear();
    std::size_t size() const { return size_; }

private:
    std::size_t capacity_;
    std::vector<float> ring_; // made at its full size when the first samples come
    std::size_t oldest_ = 0;
    std::size_t size_ = 0;
};

} // namespace fbs
