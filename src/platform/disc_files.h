#pragma once
// Files a page names stay inside the disc. A disc's pages are input from outside: a style
// sheet, picture, frame or include named with ".." or through a symbolic link must not reach a
// file elsewhere on the machine. Every reader of a file a page names asks here first; a file
// outside the disc's root folder is treated as missing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The largest page file read (HTML, text, frame set); a larger one is refused unread.
inline constexpr size_t kMaxPageFileBytes = size_t{64} << 20;

// The path with every symbolic link and "." or ".." resolved when nativePath names an existing
// file or folder inside root (itself resolved the same way; root itself counts as inside);
// empty otherwise, and when either cannot be resolved. An empty root means no file is inside.
std::string InsideDisc(const std::string& nativePath, const std::string& root);

// Reads a file a page names, once: only a regular file inside root, at most maxSize bytes
// (checked before reading). Raises EFOpenError ("Cannot open file " + shownName) when it is
// outside, missing or not a regular file, EExcessiveSizeError when it is larger.
std::vector<uint8_t> ReadDiscFile(const std::string& nativePath, const std::string& root,
                                  const std::string& shownName, size_t maxSize);
