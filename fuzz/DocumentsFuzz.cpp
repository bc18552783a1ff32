// Opening a .gcc file in the program over any bytes: the header validation with its messages,
// then reading it into the chord list.

#include "fuzz/FuzzFile.h"
#include "fuzz/OpenProgram.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

fbs::fuzz::OpenProgram* program = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    program = &fbs::fuzz::StartOpenProgram(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fbs::fuzz::WriteInput(
        "chart.gcc", std::string_view(reinterpret_cast<const char*>(data), size));
    const QString path = QString::fromStdString(file.string());
    program->responder.shown.clear();
    if (program->documents.ValidateChartFile(path)) {
        program->context.document.fileName = path;
        program->documents.ReadDocument();
    }
    return 0;
}
