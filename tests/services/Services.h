#pragma once

// The private PulseAudio and CUPS servers that tools/test-services.sh starts for the test run.
// A test that needs one starts with FBS_REQUIRE_PULSE() or FBS_REQUIRE_CUPS(): without the
// server it fails, saying so, unless the developer has opted out of the servers with
// FBS_ALLOW_MISSING_SERVICES=1; then it is reported as skipped, with the reason.
//
// With the servers running, the test's environment (from the script's env.sh) points libpulse
// and libcups at their private sockets only: the PulseAudio server has one sink, "nullsink"
// (the default), and CUPS has one queue, "PDF" (the default).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace fbs::test {

struct CommandResult {
    int status = -1;
    std::string output;
};

// Runs a shell command, pipes and all, as the clients a person would use, in the C locale so
// that their messages stay matchable. Standard error is kept with the output, for failure
// reports; a command that wants only its output sends its errors elsewhere itself.
inline CommandResult RunCommand(const std::string& command) {
    std::FILE* pipe = ::popen(("export LC_ALL=C; { " + command + "\n} 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return {-1, "cannot run: " + command};
    }
    CommandResult result;
    char buffer[512];
    while (std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe)) {
        result.output.append(buffer, count);
    }
    result.status = ::pclose(pipe);
    return result;
}

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The script exports FBS_TEST_PULSE=1 / FBS_TEST_CUPS=1 only for servers that answered.
inline bool ServiceRunning(const char* flag) {
    const char* value = std::getenv(flag);
    return value != nullptr && std::string_view(value) == "1";
}

inline bool MissingServicesAllowed() {
    return ServiceRunning("FBS_ALLOW_MISSING_SERVICES");
}

// Where a job printed on the "PDF" queue arrives, as a file whose name starts with the job's
// title (characters other than letters, digits, '.', '_' and '-' may be replaced); empty
// without the CUPS server.
inline std::filesystem::path PdfOutputFolder() {
    const char* folder = std::getenv("FBS_TEST_PDF_DIR");
    return ServiceRunning("FBS_TEST_CUPS") && folder != nullptr ? folder : "";
}

} // namespace fbs::test

// Macros, not functions: GTEST_SKIP() and FAIL() have to return from the test body itself.
#define FBS_REQUIRE_SERVICE(flag, server)                                                          \
    do {                                                                                           \
        if (!fbs::test::ServiceRunning(flag)) {                                                    \
            if (fbs::test::MissingServicesAllowed())                                               \
                GTEST_SKIP() << server " test server not running (FBS_ALLOW_MISSING_SERVICES=1)";  \
            FAIL() << server " test server not running: " flag " is not set (run the tests "       \
                             "through ./test or tools/test-services.sh, or set "                   \
                             "FBS_ALLOW_MISSING_SERVICES=1 to skip what needs it)";                \
        }                                                                                          \
    } while (false)

#define FBS_REQUIRE_PULSE() FBS_REQUIRE_SERVICE("FBS_TEST_PULSE", "PulseAudio")
#define FBS_REQUIRE_CUPS() FBS_REQUIRE_SERVICE("FBS_TEST_CUPS", "CUPS")
