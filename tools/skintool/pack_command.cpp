// skintool pack DIR [-o DISC.iso] [--folder OUT] [--label NAME] [--discmenu PROGRAM]
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/ascii.h"
#include "tools/skintool/disc_layout.h"
#include "tools/skintool/disc_copy.h"
#include "tools/skintool/findings_report.h"
#include "tools/skintool/iso_image.h"
#include "tools/skintool/pack_error.h"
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

 private:
  fs::path FPath;
};

// The launcher to carry: the one given, else the one installed next to skintool.
fs::path FindLauncher(const TCommandArgs& args) {
  if (args.Has("--discmenu")) return args.Option("--discmenu");
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  const fs::path beside = self.parent_path() / "discmenu";
  if (ec || !fs::is_regular_file(beside))
    throw EPackError("discmenu is not next to skintool; name it with --discmenu PROGRAM");
  return beside;
}

// The folder's name as a volume label: letters, digits and "_", upper case, at most 32.
std::string DefaultLabel(const fs::path& disc) {
  std::string label;
  for (char c : fs::weakly_canonical(disc).filename().string())
    if (label.size() < 32 && (ascii::IsLetterOrDigit(c) || c == '_')) label += ascii::ToUpper(c);
  return label.empty() ? "DISC" : label;
}

void Pack(const TCommandArgs& args, const std::string& dir) {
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
  if (!folder.empty() && fs::exists(fs::symlink_status(folder)))
    throw EPackError(folder.string() + ": already exists; pack writes a new folder");

  TPendingOutput layout(folder.empty() ? image : folder, TPendingOutput::TKind::Folder);
  LayOutDisc(disc, discmenu, layout.Path());
  if (!image.empty()) {
    TPendingOutput partial(image, TPendingOutput::TKind::File);
    WriteIsoImage(layout.Path(), partial.Path(), label, NewestFileTime(disc));
    partial.MoveTo(image);
  }
  if (!folder.empty()) layout.MoveTo(folder);
}

}  // namespace

int RunPackCommand(const TCommandArgs& args, std::ostream& out, std::ostream& err) {
  static const char* const usage =
      "usage: skintool pack DIR [-o DISC.iso] [--folder OUT] [--label NAME] [--discmenu PROGRAM]\n"
      "Checks DIR as `check` does and, when it has no errors, lays out the disc: DIR's own files\n"
      "unchanged, discmenu with the libraries a basic Linux desktop may lack in discmenu-linux/,\n"
      "and the autostart files autorun.sh, autorun and .autorun that start the menu in the disc's\n"
      "folder. -o writes the layout as an ISO 9660 image with Rock Ridge and Joliet names (volume\n"
      "label NAME, by default DIR's name); --folder writes it to the new folder OUT (one or both).\n"
      "Packing the same disc again gives the same image, byte for byte. The program carried is\n"
      "PROGRAM, by default the discmenu next to skintool. Needs patchelf and xorriso.\n"
      "Exit code: 0 packed, 1 failure, 2 errors found by the check (nothing written).\n";
  const bool wellFormed = args.Positional.size() == 1 && (args.Has("-o") || args.Has("--folder"));
  if (const auto done = AnswerUsage(args, usage, wellFormed, out, err)) return *done;
  const std::string dir = args.Positional[0];
  const TFindingCount count = WriteFindings(dir, CheckSkinFolder(dir), out);
  if (count.Errors) {
    err << "skintool pack: " << dir << " has errors: nothing packed\n";
    return kExitErrorsFound;
  }
  try {
    Pack(args, dir);
  } catch (const std::exception& e) {  // EPackError and the file system's own errors
    err << "skintool pack: " << e.what() << "\n";
    return kExitFailure;
  }
  return 0;
}
