#pragma once
// Copies a disc folder's own files into a layout folder: contents, run bits and dates unchanged.
// A link is copied as the file it names when that file lies inside the disc folder; a link that
// leads out of it, a link to a folder, or anything that is neither file nor folder stops the copy
// (EPackError): the disc would otherwise carry the author's machine, or nothing, in its place.
#include <filesystem>

// Whether `path` is `folder` or lies under it (both absolute and normal, links resolved).
bool IsInsideFolder(const std::filesystem::path& folder, const std::filesystem::path& path);

void CopyDiscFiles(const std::filesystem::path& disc, const std::filesystem::path& into);

// The newest modification time among the disc folder's files (seconds since 1970, UTC): the date
// the image gives every file, so that the same disc always packs into the same bytes.
long long NewestFileTime(const std::filesystem::path& disc);
