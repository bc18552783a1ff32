#include "tests/services/Services.h"

#include "tests/support/TemporaryFolder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

// The private servers, checked through the same client commands a person would use: if these
// pass, a test that skips nothing really talks to the private servers.

namespace fbs::test {
namespace {

std::optional<std::filesystem::path> FindPrintedFile(const std::string& title) {
    // cups-pdf creates the folder with its first job.
    std::error_code missingFolder;
    for (const auto& entry :
         std::filesystem::directory_iterator(PdfOutputFolder(), missingFolder)) {
        if (entry.path().filename().string().starts_with(title)) {
            return entry.path();
        }
    }
    return std::nullopt;
}

// The file appears while the backend is still writing it; it is complete once the queue is
// empty.
std::optional<std::filesystem::path> WaitForPrintedFile(const std::string& title) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        const CommandResult queue = RunCommand("lpstat -o");
        if (queue.status != 0) {
            return std::nullopt;
        }
        if (queue.output.empty()) {
            return FindPrintedFile(title);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

TEST(TestServers, PulseAudioAnswersOnItsPrivateSocketWithTheNullSink) {
    FBS_REQUIRE_PULSE();
    const char* server = std::getenv("PULSE_SERVER");
    ASSERT_NE(server, nullptr) << "FBS_TEST_PULSE is set but PULSE_SERVER is not";

    const CommandResult info = RunCommand("pactl info");
    ASSERT_EQ(info.status, 0) << info.output;
    EXPECT_TRUE(Contains(info.output, "Server String: " + std::string(server) + "\n"))
        << info.output;
    EXPECT_TRUE(Contains(info.output, "Default Sink: nullsink\n")) << info.output;
}

// A personal default printer in ~/.cups/lpoptions would win over the server's default, so the
// queries run with a HOME that has none.
TEST(TestServers, CupsHasOnlyThePdfQueueAndItIsTheDefault) {
    FBS_REQUIRE_CUPS();
    const CommandResult queues = RunCommand("HOME=/nonexistent lpstat -e");
    ASSERT_EQ(queues.status, 0) << queues.output;
    EXPECT_EQ(queues.output, "PDF\n");

    const CommandResult fallback = RunCommand("HOME=/nonexistent lpstat -d");
    EXPECT_EQ(fallback.output, "system default destination: PDF\n");

    const CommandResult accepting = RunCommand("lpstat -a PDF");
    EXPECT_TRUE(accepting.output.starts_with("PDF accepting requests")) << accepting.output;
}

TEST(TestServers, CupsPrintsAJobAsPdfIntoTheAnnouncedFolder) {
    FBS_REQUIRE_CUPS();
    ASSERT_FALSE(PdfOutputFolder().empty()) << "FBS_TEST_CUPS is set but FBS_TEST_PDF_DIR is not";
    TemporaryFolder folder;
    WriteWholeFile(folder / "page.txt", "Fretboardsmith test page\n");
    const std::string title = "fbs-services-check-" + std::to_string(::getpid());

    const CommandResult job =
        RunCommand("lp -d PDF -t " + title + " " + (folder / "page.txt").string());
    ASSERT_EQ(job.status, 0) << job.output;

    const std::optional<std::filesystem::path> printed = WaitForPrintedFile(title);
    ASSERT_TRUE(printed) << "no " << title << "*.pdf in " << PdfOutputFolder();
    EXPECT_TRUE(ReadWholeFile(*printed).starts_with("%PDF-"));
    std::filesystem::remove(*printed);
}

} // namespace
} // namespace fbs::test
