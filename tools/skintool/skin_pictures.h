#pragma once
// Picture files for a skin: BMP files go into the skin as they are (after a check that the
// launcher's reader takes them); PNG files are decoded and stored as 24-bit BMP files.
#include <cstdint>
#include <string>
#include <vector>

// Raises EDiscmenuError with the reason when the file is missing or not a picture the skin can hold.
std::vector<uint8_t> LoadSkinPicture(const std::string& nativePath);

// Reads and writes whole files by native path; errors name the file.
std::vector<uint8_t> ReadNativeFile(const std::string& nativePath);
void WriteNativeFile(const std::string& nativePath, const std::vector<uint8_t>& bytes);
