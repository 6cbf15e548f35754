// skintool build SKIN -o init.str
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tools/skintool/near_miss.h"
#include "tools/skintool/skin_description.h"
#include "tools/skintool/skin_pictures.h"
#include "tools/skintool/skintool.h"

// Compiles a skin description into a skin file in memory and writes it only when parsing has
// succeeded. ParseSkinDescription calls back into the loader for pictures, which are looked up
// from the description's folder rather than the current one. Faults of the description and other
// errors both end in kExitFailure.
int RunBuildCommand(const TCommandArgs& args, std::ostream& out, std::ostream& err) {
  static const char* const usage =
      "usage: skintool build SKIN -o INIT.STR\n"
      "Compiles the skin description SKIN into the skin file the launcher reads. Pictures are\n"
      "named relative to SKIN's folder; PNG pictures are stored as BMP. Every fault of SKIN is\n"
      "reported, one a line with its line number; nothing is written when there is one.\n";
  // Tested before AnswerUsage so that a missing -o gets its own message; --help is let through to
  // the full usage text.
  if (!args.Help && args.Positional.size() == 1 && args.Option("-o").empty()) {
    err << "skintool build: say where to write the skin file: -o INIT.STR\n";
    return kExitUsage;
  }
  if (const auto done = AnswerUsage(args, usage, args.Positional.size() == 1, out, err)) return *done;
  const std::filesystem::path source = args.Positional[0];
  const std::filesystem::path folder = source.parent_path();
  try {
    const std::vector<uint8_t> text = ReadNativeFile(source.string());
    // A bare file name has an empty parent path, while the near-miss search is given a folder by
    // name.
    const std::string pictureFolder = folder.empty() ? "." : folder.string();
    const TPictureLoader loader = [&](const std::string& path) {
      // For "skins/a.txt", the picture "img/b.png" becomes "skins/img/b.png"; an absolute path
      // replaces the folder.
      const std::filesystem::path file = folder / std::filesystem::path(path);
      std::error_code ec;
      if (!std::filesystem::exists(file, ec))
        throw std::runtime_error("does not exist" + DidYouMean(path, pictureFolder, pictureFolder));
      return LoadSkinPicture(file.string());
    };
    const TSkinFile skin = ParseSkinDescription(std::string(text.begin(), text.end()), source.string(), loader);
    WriteNativeFile(args.Option("-o"), WriteSkinFile(skin));
  } catch (const ESkinDescriptionError& e) {
    // Every fault of the description, one a line.
    std::istringstream lines(e.what());
    for (std::string line; std::getline(lines, line);) err << "skintool build: " << line << "\n";
    return kExitFailure;
  } catch (const std::exception& e) {
    err << "skintool build: " << e.what() << "\n";
    return kExitFailure;
  }
  return 0;
}
