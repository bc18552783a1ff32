/*
 * Backs SteadyClock() with std::chrono::steady_clock, counting seconds from the moment the single
 * shared instance is built.
 */
#include "core/sound/MonotonicClock.h"

#include <chrono>
#include <thread>

namespace fbs {
namespace {

class SystemSteadyClock final : public MonotonicClock {
public:
    double seconds() const override {
        const auto sinceStart = std::chrono::steady_clock::now() - start_;
        return std::chrono::duration<double>(sinceStart).count();
    }
    void sleep(double seconds) override {
        // Zero, negative or NaN waits return at once without sleeping.
        if (seconds > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        }
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace

MonotonicClock& SteadyClock() {
    // Built on the first call, and its start_ then becomes the zero of seconds().
    static SystemSteadyClock clock;
    return clock;
}

} // namespace fbs
