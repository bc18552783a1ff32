#pragma once

namespace fbs {

// Time that only moves forward, in seconds from an arbitrary start, with a way to sleep on
// it. Waits measured on it never stretch when the time of day jumps or wraps at midnight.
class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    virtual double seconds() const = 0;
    virtual void sleep(double seconds) = 0;
};

// The system's steady clock; one for the whole process.
MonotonicClock& SteadyClock();

} // namespace fbs
