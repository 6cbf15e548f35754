// skintool dump INIT.STR [--extract DIR] [-o FILE]
#include <filesystem>
#include <fstream>

#include "tools/skintool/skin_description.h"
#include "tools/skintool/skin_pictures.h"
#include "tools/skintool/skintool.h"

namespace fs = std::filesystem;

// The description is formatted last, from the picture names that extraction may have rewritten, so
// both steps share `names`. AnswerUsage can end the command before anything is read. An exception
// from reading, extracting or writing ends in one line on err that names the input, and in
// kExitFailure.
int RunDumpCommand(const TCommandArgs& args, std::ostream& out, std::ostream& err) {
  static const char* const usage =
      "usage: skintool dump INIT.STR [--extract DIR] [-o FILE]\n"
      "Prints the description of a skin file (to FILE with -o). With --extract the pictures are\n"
      "written into DIR, and the description names them relative to FILE's folder (or to DIR when\n"
      "the description goes to standard output: save it in DIR). Building the description again\n"
      "gives back the same file byte for byte.\n";
  if (const auto done = AnswerUsage(args, usage, args.Positional.size() == 1, out, err)) return *done;
  try {
    const TSkinFile skin = ReadSkinFile(ReadNativeFile(args.Positional[0]));
    TPictureNames names = DefaultPictureNames(skin);
    const std::string output = args.Option("-o");
    if (args.Has("--extract")) {
      const fs::path dir = args.Option("--extract");
      fs::create_directories(dir);
      // Picture names become relative to the folder the description will stand in. With --extract
      // art -o out/skin.txt, a picture w.bmp is written to art/w.bmp and described as
      // ../art/w.bmp; without -o the base is art itself and the name stays w.bmp.
      const fs::path base = output.empty() ? dir : fs::absolute(output).parent_path();
      auto extract = [&](std::string& name, const std::vector<uint8_t>& bytes) {
        // A picture without a name is skipped: its bytes are not written and its name stays empty.
        if (name.empty()) return;
        const fs::path file = dir / name;
        WriteNativeFile(file.string(), bytes);
        name = fs::relative(fs::absolute(file), fs::absolute(base)).generic_string();
      };
      extract(names.Window, skin.Picture);
      // names.Glyphs runs parallel to skin.Controls, with a control's name at the same index.
      for (size_t i = 0; i < skin.Controls.size(); ++i) extract(names.Glyphs[i], skin.Controls[i].Glyph);
    }
    // What the description needs before it builds: its pictures, written only by --extract.
    const std::string head = args.Has("--extract")
                                 ? "# Skin description (skintool). Build it with: skintool build THIS-FILE -o init.str\n"
                                 : "# Skin description (skintool). Its pictures were not written: dump again with\n"
                                   "# --extract DIR to have them, then build it with: skintool build THIS-FILE -o init.str\n";
    const std::string text = head + FormatSkinDescription(skin, names);
    if (output.empty()) {
      out << text;
    } else {
      WriteNativeFile(output, std::vector<uint8_t>(text.begin(), text.end()));
    }
  } catch (const std::exception& e) {
    err << "skintool dump: " << args.Positional[0] << ": " << e.what() << "\n";
    return kExitFailure;
  }
  return 0;
}
