/*
 * Walks a disc folder to copy it or to find its newest file date. The copy judges each entry by
 * its own type before following a link, and takes a link's file only when IsInsideFolder places it
 * under the resolved root. The first entry it refuses throws and leaves the files copied so far in
 * place.
 */
#include "tools/skintool/disc_copy.h"

#include <sys/stat.h>

#include <algorithm>

#include "tools/skintool/pack_error.h"

namespace fs = std::filesystem;

namespace {

void CopyFile(const fs::path& from, const fs::path& to) {
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);  // follows a link; keeps the mode
  fs::last_write_time(to, fs::last_write_time(from));
}

}  // namespace

bool IsInsideFolder(const fs::path& folder, const fs::path& path) {
  // Whole path components are compared, not characters: "/a/disc2/x" is not inside "/a/disc",
  // since "disc2" differs from "disc".
  const auto [folderEnd, pathAt] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return folderEnd == folder.end();
}

void CopyDiscFiles(const fs::path& disc, const fs::path& into) {
  // Link targets are resolved by canonical below, so the root must be too, or the two could not be
  // compared.
  const fs::path root = fs::canonical(disc);
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path relative = it->path().lexically_relative(root);
    const fs::path target = into / relative;
    const fs::file_status status = it->symlink_status();
    if (fs::is_directory(status)) {
      // A folder is visited before its contents, so one level is enough; the root is not visited,
      // so `into` must already exist.
      fs::create_directory(target);
      fs::permissions(target, status.permissions());
    } else if (fs::is_regular_file(status)) {
      CopyFile(it->path(), target);
    } else if (fs::is_symlink(status)) {
      std::error_code ec;
      const fs::path named = fs::canonical(it->path(), ec);
      if (ec) throw EPackError(relative.string() + ": the link names no file");
      if (!IsInsideFolder(root, named))
        throw EPackError(relative.string() + ": the link leads out of the disc folder (to " + named.string() + ")");
      if (!fs::is_regular_file(named))
        throw EPackError(relative.string() + ": the link names a folder; put the folder itself there");
      CopyFile(named, target);
    } else {
      throw EPackError(relative.string() + ": neither a file nor a folder");
    }
  }
}

long long NewestFileTime(const fs::path& disc) {
  long long newest = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(disc)) {
    struct stat st;
    if (entry.is_regular_file() && ::stat(entry.path().c_str(), &st) == 0)
      newest = std::max<long long>(newest, st.st_mtim.tv_sec);
  }
  return newest;
}
