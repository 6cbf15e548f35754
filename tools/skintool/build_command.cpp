// skintool build SKIN -o init.str
#include <filesystem>

#include "tools/skintool/skin_description.h"
#include "tools/skintool/skin_pictures.h"
#include "tools/skintool/skintool.h"

int RunBuildCommand(const TCommandArgs& args, std::ostream& out, std::ostream& err) {
  static const char* const usage =
      "usage: skintool build SKIN -o INIT.STR\n"
      "Compiles the skin description SKIN into the skin file the launcher reads. Pictures are\n"
      "named relative to SKIN's folder; PNG pictures are stored as BMP.\n";
  if (const auto done = AnswerUsage(args, usage, args.Positional.size() == 1 && !args.Option("-o").empty(), out, err)) return *done;
  const std::filesystem::path source = args.Positional[0];
  const std::filesystem::path folder = source.parent_path();
  try {
    const std::vector<uint8_t> text = ReadNativeFile(source.string());
    const TPictureLoader loader = [&](const std::string& path) {
      return LoadSkinPicture((folder / std::filesystem::path(path)).string());
    };
    const TSkinFile skin = ParseSkinDescription(std::string(text.begin(), text.end()), source.string(), loader);
    WriteNativeFile(args.Option("-o"), WriteSkinFile(skin));
  } catch (const std::exception& e) {
    err << "skintool build: " << e.what() << "\n";
    return kExitFailure;
  }
  return 0;
}
