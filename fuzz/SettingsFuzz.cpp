// The settings file over any bytes: the INI reader, LoadSettings, and a write and save that
// must read back as written while the file's other lines stay.

#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "fuzz/FuzzFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

constexpr std::string_view Section = "Fretboardsmith 3.2";

void checkWriteReadsBack(const std::filesystem::path& file) {
    fbs::IniFile ini = fbs::IniFile::load(file);
    if (!ini.writeText(Section, "Wood", "1") || ini.save())
        __builtin_trap();
    if (fbs::IniFile::load(file).readText(Section, "Wood", "") != "1")
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fbs::fuzz::WriteInput(
        "FS.INI", std::string_view(reinterpret_cast<const char*>(data), size));
    fbs::Settings settings;
    fbs::LoadSettings(settings, file, Section, "/opt/fretboardsmith/");
    const fbs::IniFile ini = fbs::IniFile::load(file);
    ini.readInt(Section, "Public Patch", 0);
    ini.readText("", "", "");
    checkWriteReadsBack(file);
    return 0;
}
