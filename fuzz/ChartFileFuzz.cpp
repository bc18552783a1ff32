// The .gcc readers over any bytes: the header check, the whole-document reader and the record
// decoder. Whatever they accept must survive being written and read back unchanged.

#include "core/chart/ChartFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using fbs::kChartRecordSize;

void checkRecordRoundTrip(std::span<const std::uint8_t, kChartRecordSize> record) {
    const auto entry = fbs::DecodeChartRecord(record);
    if (!entry)
        return;
    const auto encoded = fbs::EncodeChartRecord(*entry);
    if (!encoded || fbs::DecodeChartRecord(*encoded) != entry)
        __builtin_trap();
}

void checkDocumentRoundTrip(const fbs::ChartRead& read) {
    if (!read.ok)
        return;
    const auto written = fbs::WriteChartDocument(read.entries);
    if (!written || fbs::ReadChartDocument(*written).entries != read.entries)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fbs::CheckChartHeader(fbs::FirstLine(bytes));
    checkDocumentRoundTrip(fbs::ReadChartDocument(bytes));
    for (std::size_t offset = 0; offset + kChartRecordSize <= size; offset += kChartRecordSize)
        checkRecordRoundTrip(
            std::span<const std::uint8_t, kChartRecordSize>(data + offset, kChartRecordSize));
    return 0;
}
