// skintool pack DIR [-o DISC.iso] [--folder OUT] [--label NAME] [--discmenu PROGRAM]
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "platform/ascii.h"
#include "tools/skintool/disc_layout.h"
#include "tools/skintool/disc_copy.h"
#include "tools/skintool/findings_report.h"
#include "tools/skintool/iso_image.h"
#include "tools/skintool/pack_error.h"
#include "tools/skintool/program_bundle.h"
#include "tools/skintool/skin_check.h"
#include "tools/skintool/skintool.h"

namespace fs = std::filesystem;

namespace {

// A file or folder written under a temporary name next to its final place, removed unless it is
// moved there: a failed pack leaves nothing behind.
class TPendingOutput {
 public:
  // A new empty folder or file next to `final`.
  enum class TKind { Folder, File };
  TPendingOutput(const fs::path& final, TKind kind) {
    std::string name = ".";
    name += final.filename().string();
    name += ".partial-XXXXXX";
    std::string pattern = (final.parent_path() / name).string();
    const int file = kind == TKind::File ? mkstemp(pattern.data()) : 0;
    if (file < 0 || (kind == TKind::Folder && !mkdtemp(pattern.data())))
      throw EPackError(final.parent_path().string() + ": cannot write there");
    if (kind == TKind::File) {
      fchmod(file, 0644);  // an image anyone may read, as a new file would be
      close(file);
    }
    FPath = pattern;
  }
  ~TPendingOutput() {
    std::error_code ignored;
    if (!FPath.empty()) fs::remove_all(FPath, ignored);
  }
  TPendingOutput(const TPendingOutput&) = delete;
  TPendingOutput& operator=(const TPendingOutput&) = delete;

  const fs::path& Path() const { return FPath; }
  void MoveTo(const fs::path& final) {
    fs::rename(FPath, final);
    FPath.clear();
  }
  // As MoveTo, for a folder where an earlier one may stand: that one is set aside first and
  // removed once the new one is in place.
  void ReplaceFolder(const fs::path& final) {
    if (!fs::exists(fs::symlink_status(final))) return MoveTo(final);
    TPendingOutput old(final, TKind::Folder);
    fs::remove(old.FPath);
    fs::rename(final, old.FPath);
    MoveTo(final);
  }

 private:
  fs::path FPath;
};

// The launcher to carry: the one given, else the one installed next to skintool, else the one
// of the build tree skintool was built in (<build>/tools/skintool/skintool beside
// <build>/src/launcher/discmenu).
fs::path FindLauncher(const TCommandArgs& args) {
  if (args.Has("--discmenu")) return args.Option("--discmenu");
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path beside = self.parent_path() / "discmenu";
    if (fs::is_regular_file(beside)) return beside;
    const fs::path build = self.parent_path().parent_path().parent_path();
    const fs::path built = build / "src" / "launcher" / "discmenu";
    if (fs::is_regular_file(build / "CMakeCache.txt") && fs::is_regular_file(built)) return built;
  }
  throw EPackError("discmenu is neither next to skintool nor in its build folder; name it with --discmenu PROGRAM");
}

// What pack may write over: its own earlier output (an ISO 9660 image, or a folder laid out with
// the start files and the carried program), or an empty file or folder. Anything else at that
// place is the author's and is kept, whether an image or a folder was asked for.
bool IsEarlierImage(const fs::path& image) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(image, ec))) return false;
  if (fs::file_size(image, ec) == 0) return true;
  std::ifstream in(image, std::ios::binary);
  char magic[5] = {};
  in.seekg(16 * 2048 + 1);  // the primary volume descriptor's "CD001"
  return in.read(magic, sizeof magic) && std::string(magic, sizeof magic) == "CD001";
}

bool IsEarlierFolder(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(folder, ec))) return false;
  if (fs::is_empty(folder, ec)) return true;
  return fs::is_regular_file(fs::symlink_status(folder / kStartFiles[0], ec)) &&
         fs::is_directory(fs::symlink_status(folder / kProgramFolder, ec));
}

void RefuseOthersFiles(const fs::path& output, bool (*isEarlier)(const fs::path&)) {
  if (output.empty() || !fs::exists(fs::symlink_status(output)) || isEarlier(output)) return;
  throw EPackError(output.string() +
                   ": already exists and is not an earlier output of pack; pack replaces only its own images "
                   "and folders");
}

// Bytes and files under a folder, for what pack tells the author.
struct TTally {
  uintmax_t Bytes = 0;
  size_t Files = 0;
};
TTally Tally(const fs::path& folder) {
  TTally tally;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) {
      tally.Bytes += entry.file_size();
      ++tally.Files;
    }
  return tally;
}

std::string MiB(uintmax_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}

size_t Count(const fs::path& folder) {
  std::error_code ec;
  size_t n = 0;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator(); ++it)
    n += it->is_regular_file();
  return n;
}

// The folder's name as a volume label: letters, digits and "_", upper case, at most 32.
std::string DefaultLabel(const fs::path& disc) {
  std::string label;
  for (char c : fs::weakly_canonical(disc).filename().string())
    if (label.size() < 32 && (ascii::IsLetterOrDigit(c) || c == '_')) label += ascii::ToUpper(c);
  return label.empty() ? "DISC" : label;
}

void Pack(const TCommandArgs& args, const std::string& dir, std::ostream& out) {
  const fs::path disc = fs::canonical(dir);
  const fs::path discmenu = FindLauncher(args);
  if (!fs::is_regular_file(discmenu)) throw EPackError(discmenu.string() + ": no such program");
  const std::string label = args.Has("--label") ? args.Option("--label") : DefaultLabel(disc);
  if (!IsVolumeLabel(label)) throw EPackError("--label: 1 to 32 printable ASCII characters");
  const fs::path folder = args.Has("--folder") ? fs::absolute(args.Option("--folder")).lexically_normal() : fs::path();
  const fs::path image = args.Has("-o") ? fs::absolute(args.Option("-o")).lexically_normal() : fs::path();
  for (const fs::path& output : {folder, image}) {
    if (output.empty()) continue;
    if (IsInsideFolder(disc, fs::weakly_canonical(output)))
      throw EPackError(output.string() + ": lies inside the disc folder it would copy");
  }
  RefuseOthersFiles(folder, IsEarlierFolder);
  RefuseOthersFiles(image, IsEarlierImage);

  TPendingOutput layout(folder.empty() ? image : folder, TPendingOutput::TKind::Folder);
  LayOutDisc(disc, discmenu, layout.Path());
  const TTally all = Tally(layout.Path());
  const fs::path program = layout.Path() / kProgramFolder;
  const size_t libraries = Count(program / "lib"), plugins = Count(program / "plugins");
  if (!image.empty()) {
    TPendingOutput partial(image, TPendingOutput::TKind::File);
    WriteIsoImage(layout.Path(), partial.Path(), label, NewestFileTime(disc));
    partial.MoveTo(image);
    out << "wrote the image " << image.string() << ": " << MiB(fs::file_size(image)) << ", volume label " << label
        << "\n";
  }
  if (!folder.empty()) {
    layout.ReplaceFolder(folder);
    out << "wrote the folder " << folder.string() << ": " << all.Files << " files, " << MiB(all.Bytes) << "\n";
  }
  out << "carried " << discmenu.string() << " as " << kProgramFolder << "/discmenu, with " << libraries
      << " libraries and " << plugins << " Qt plugins; start files: autorun.sh, autorun, .autorun\n";
}

}  // namespace

int RunPackCommand(const TCommandArgs& args, std::ostream& out, std::ostream& err) {
  static const char* const usage =
      "usage: skintool pack DIR [-o DISC.iso] [--folder OUT] [--label NAME] [--discmenu PROGRAM]\n"
      "Checks DIR as `check` does and, when it has no errors, lays out the disc: DIR's own files\n"
      "unchanged, discmenu with the libraries a basic Linux desktop may lack in discmenu-linux/,\n"
      "and the autostart files autorun.sh, autorun and .autorun that start the menu in the disc's\n"
      "folder. -o writes the layout as an ISO 9660 image with Rock Ridge and Joliet names (volume\n"
      "label NAME, by default DIR's name); --folder writes it to the folder OUT (one or both).\n"
      "Packing the same disc again gives the same image, byte for byte. The program carried is\n"
      "PROGRAM, by default the discmenu next to skintool (or in skintool's build folder). An\n"
      "existing OUT or DISC.iso is replaced only when an earlier pack wrote it; anything else\n"
      "there is kept and nothing is packed. The C and C++ runtime discmenu was built with is\n"
      "carried in discmenu-linux/runtime/, for systems whose own is older. Needs patchelf,\n"
      "objdump and xorriso.\n"
      "Exit code: 0 packed, 1 failure, 2 errors found by the check (nothing written).\n";
  if (!args.Help && args.Positional.size() == 1 && !args.Has("-o") && !args.Has("--folder")) {
    err << "skintool pack: say what to write: -o DISC.iso, --folder OUT, or both\n";
    return kExitUsage;
  }
  if (const auto done = AnswerUsage(args, usage, args.Positional.size() == 1, out, err)) return *done;
  const std::string dir = args.Positional[0];
  const TFindingCount count = WriteFindings(dir, CheckSkinFolder(dir), out);
  if (count.Errors) {
    err << "skintool pack: " << dir << " has errors: nothing packed\n";
    return kExitErrorsFound;
  }
  try {
    Pack(args, dir, out);
  } catch (const std::exception& e) {  // EPackError and the file system's own errors
    err << "skintool pack: " << e.what() << "\n";
    return kExitFailure;
  }
  return 0;
}
