#include "tools/skintool/disc_layout.h"

#include <fstream>

#include "tools/skintool/disc_copy.h"
#include "tools/skintool/pack_error.h"
#include "tools/skintool/program_bundle.h"

namespace fs = std::filesystem;

namespace {

// Started by the desktop with any working folder, by a path or through a link: it finds its own
// folder first.
constexpr const char* kStartScript =
    "#!/bin/sh\n"
    "# Starts this disc's menu, with the disc's folder as working folder.\n"
    "disc=$(CDPATH= cd -- \"$(dirname -- \"$0\")\" && pwd -P) || exit 1\n"
    "cd -- \"$disc\" || exit 1\n"
    "exec \"$disc/discmenu-linux/discmenu\" \"$@\"\n";

constexpr fs::perms kRunnable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec;
constexpr fs::perms kReadable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read;

// Everyone may read the disc; run bits stay where the author set any.
void NormaliseModes(const fs::path& root) {
  fs::permissions(root, kRunnable);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const fs::perms now = entry.symlink_status().permissions();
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
  BundleProgram(discmenu, into / kProgramFolder);
  for (const char* name : kStartFiles) {
    std::ofstream(into / name, std::ios::binary) << kStartScript;
    fs::permissions(into / name, kRunnable);
  }
  NormaliseModes(into);
}
