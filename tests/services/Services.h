#pragma once

// The private PulseAudio and CUPS servers that tools/test-services.sh starts for the test run.
// A test that needs one starts with FBS_REQUIRE_PULSE() or FBS_REQUIRE_CUPS(): without the
// server it is reported as skipped, with the reason, instead of failing or passing unchecked.
//
// With the servers running, the test's environment (from the script's env.sh) points libpulse
// and libcups at their private sockets only: the PulseAudio server has one sink, "nullsink"
// (the default), and CUPS has one queue, "PDF" (the default).

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string_view>

namespace fbs::test {

// The script exports FBS_TEST_PULSE=1 / FBS_TEST_CUPS=1 only for servers that answered.
inline bool ServiceRunning(const char* flag) {
    const char* value = std::getenv(flag);
    return value != nullptr && std::string_view(value) == "1";
}

// Where a job printed on the "PDF" queue arrives, as a file whose name starts with the job's
// title (characters other than letters, digits, '.', '_' and '-' may be replaced); empty
// without the CUPS server.
inline std::filesystem::path PdfOutputFolder() {
    const char* folder = std::getenv("FBS_TEST_PDF_DIR");
    return ServiceRunning("FBS_TEST_CUPS") && folder != nullptr ? folder : "";
}

} // namespace fbs::test

// Macros, not functions: GTEST_SKIP() has to return from the test body itself.
#define FBS_REQUIRE_SERVICE(flag, server)                                                          \
    do {                                                                                           \
        if (!fbs::test::ServiceRunning(flag))                                                      \
            GTEST_SKIP() << server " test server not running: " flag " is not set (run the "       \
                                   "tests through tools/test-services.sh, or source the env.sh "   \
                                   "its start command writes)";                                    \
    } while (false)

#define FBS_REQUIRE_PULSE() FBS_REQUIRE_SERVICE("FBS_TEST_PULSE", "PulseAudio")
#define FBS_REQUIRE_CUPS() FBS_REQUIRE_SERVICE("FBS_TEST_CUPS", "CUPS")
