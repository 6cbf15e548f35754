#pragma once
// The file system as the behaviour sees it. Paths arrive in Windows form: "\" or "/" separate,
// any letter case, bytes in the code page they were read in (Windows-1251 unless told otherwise).
// They are mapped to native paths only here, at the boundary:
// - both slashes separate components; a path that starts with a separator is absolute;
// - a component missing under its exact name falls back to a case-insensitive match;
// - bytes are converted from their code page to the file system's UTF-8.
#include <string>

constexpr int SkinCodePage = 1251;

// The native (UTF-8, "/"-separated) path for a Windows-form path.
std::string NativePath(const std::string& path, int codePage = SkinCodePage);

// The current directory in Windows form: "\" separators, bytes in codePage,
// "\" alone for the file-system root (so that it ends with "\" as a drive root does).
std::string GetCurrentDir(int codePage = SkinCodePage);

// Existence tests after the mapping above (relative paths against the current directory).
bool FileExists(const std::string& path, int codePage = SkinCodePage);
bool IsDirectory(const std::string& path, int codePage = SkinCodePage);
