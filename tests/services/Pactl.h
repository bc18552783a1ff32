#pragma once

// pactl, run against the private test server, to see from outside what the program's sound
// code did: streams that appear, volumes that change.

#include "tests/services/Services.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace fbs::test {

// A command's standard output alone, for reading values out of.
inline std::string CommandOutput(const std::string& command) {
    return RunCommand("{ " + command + "\n} 2>/dev/null").output;
}

// One line per playback stream, with the name of the client that plays it.
inline std::string SinkInputs() {
    return CommandOutput("pactl list sink-inputs | grep -E 'application.name|media.name'");
}

// Polls until `done` holds or ten seconds pass: servers answer in milliseconds, but a loaded
// machine should not fail the test.
inline bool Eventually(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace fbs::test
