/*
 * Fills a folder with what the disc will carry: the author's files, the program bundle and the
 * start files. Names that pack writes itself are checked first, so a clash throws before `into` is
 * touched. Modes are evened out last, so that the bundle and start files are covered too.
 */
#include "tools/skintool/disc_layout.h"

#include <fstream>

#include "tools/skintool/disc_copy.h"
#include "tools/skintool/pack_error.h"
#include "tools/skintool/program_bundle.h"
#include "tools/skintool/start_script.h"

namespace fs = std::filesystem;

namespace {

constexpr fs::perms kRunnable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec;
constexpr fs::perms kReadable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read;

// Everyone may read the disc; run bits stay where the author set any.
void NormaliseModes(const fs::path& root) {
  // The walk below does not visit the root itself.
  fs::permissions(root, kRunnable);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const fs::perms now = entry.symlink_status().permissions();
    // One run bit of any class is enough: 0700 becomes 0755, while 0600 becomes 0644.
    const bool runnable = entry.is_directory() ||
                          (now & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) != fs::perms::none;
    fs::permissions(entry.path(), runnable ? kRunnable : kReadable);
  }
}

}  // namespace

void LayOutDisc(const fs::path& disc, const fs::path& discmenu, const fs::path& into) {
  for (const char* name : kStartFiles)
    if (fs::exists(fs::symlink_status(disc / name)))
      throw EPackError(std::string(name) + ": the disc has its own file of this name, which pack writes itself");
  if (fs::exists(fs::symlink_status(disc / kProgramFolder)))
    throw EPackError(std::string(kProgramFolder) + ": the disc has its own file of this name, which pack writes itself");
  CopyDiscFiles(disc, into);
  // The script is made from what BundleProgram returns, so the bundle comes before the start
  // files, which share the one text.
  const std::string script = StartScript(BundleProgram(discmenu, into / kProgramFolder));
  for (const char* name : kStartFiles) {
    std::ofstream(into / name, std::ios::binary) << script;
    fs::permissions(into / name, kRunnable);
  }
  NormaliseModes(into);
}
