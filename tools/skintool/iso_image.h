#pragma once
// Writes a laid-out disc folder as an ISO 9660 image with Rock Ridge (names, modes, run bits for
// Linux) and Joliet (names for Windows), through xorriso. Every file and the volume carry the
// date `fileTime` and owner root, so the same folder always gives the same bytes.
#include <filesystem>
#include <string>

// A volume label xorriso and the readers accept: 1 to 32 printable ASCII characters.
bool IsVolumeLabel(const std::string& label);

// Throws EPackError with xorriso's own report when the image cannot be written.
void WriteIsoImage(const std::filesystem::path& layout, const std::filesystem::path& image, const std::string& label,
                   long long fileTime);
