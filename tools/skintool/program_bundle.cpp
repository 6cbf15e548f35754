#include "tools/skintool/program_bundle.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/run_program.h"
#include "platform/toolkit_files.h"
#include "tools/skintool/pack_error.h"
#include "tools/skintool/runtime_bundle.h"

namespace fs = std::filesystem;

namespace {

// Libraries every Linux desktop has and that must come from the system: zlib; the X11 client core;
// fontconfig and FreeType (they read the system's font configuration, which belongs to their own
// version); and the GL/Vulkan dispatch and drivers. The C and C++ runtime is carried apart
// (runtime_bundle.h) and used only where the system's is older than the launcher needs.
constexpr const char* kBasicLibraries[] = {
    "libz.so.1",
    "libX11.so.6", "libX11-xcb.so.1", "libXext.so.6", "libXau.so.6", "libXdmcp.so.6", "libxcb.so.1",
    "libfontconfig.so.1", "libfreetype.so.6", "libexpat.so.1",
    "libGL.so.1", "libGLX.so.0", "libEGL.so.1", "libOpenGL.so.0", "libGLdispatch.so.0", "libgbm.so.1",
    "libdrm.so.2", "libvulkan.so.1",
};

// The Qt plugins the launcher uses on an X11 desktop, relative to Qt's plugin folder: the platform
// plugin (needed) and its GL integrations (used when present; Qt warns without them).
constexpr const char* kPlatformPlugin = "platforms/libqxcb.so";
constexpr const char* kPlugins[] = {kPlatformPlugin, "xcbglintegrations/libqxcb-glx-integration.so",
                                    "xcbglintegrations/libqxcb-egl-integration.so"};

bool IsBasic(const std::string& soname) {
  for (const char* name : kBasicLibraries)
    if (soname == name) return true;
  return false;
}

std::string Run(const std::vector<std::string>& argv) {
  const TProgramRun run = RunProgram(argv);
  if (!run.Started) throw EPackError(argv[0] + " cannot be started: is it installed?");
  if (run.ExitCode != 0) throw EPackError(argv[0] + " failed on " + argv.back() + ": " + run.Errors);
  return run.Output;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// Where the dynamic linker finds each library an ELF file needs, directly or not: "name => path".
void AddResolutions(const fs::path& file, std::map<std::string, fs::path>& found) {
  for (const std::string& line : Lines(Run({"ldd", file.string()}))) {
    const size_t arrow = line.find(" => ");
    if (arrow == std::string::npos) continue;  // the vDSO and the dynamic linker itself
    const size_t nameStart = line.find_first_not_of(" \t");
    const std::string name = line.substr(nameStart, arrow - nameStart);
    std::string path = line.substr(arrow + 4);
    path = path.substr(0, path.rfind(" ("));
    if (path == "not found") throw EPackError(file.string() + " needs " + name + ", which this system cannot find");
    found.emplace(name, path);
  }
}

std::vector<std::string> Needed(const fs::path& file) { return Lines(Run({"patchelf", "--print-needed", file.string()})); }

void CopyExecutable(const fs::path& from, const fs::path& to) {
  fs::create_directories(to.parent_path());
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  fs::permissions(to, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec);
}

void SetRunPath(const fs::path& file, const std::string& runPath) {
  Run({"patchelf", "--set-rpath", runPath, file.string()});
}

}  // namespace

TRuntimeNeeds BundleProgram(const fs::path& discmenu, const fs::path& folder) {
  const fs::path plugins = ToolkitPluginFolder();
  if (!fs::is_regular_file(plugins / kPlatformPlugin))
    throw EPackError("Qt's X11 platform plugin is not at " + (plugins / kPlatformPlugin).string());

  // The program and the plugins, each with the run path that leads to lib/.
  std::vector<fs::path> roots = {folder / "discmenu"};
  CopyExecutable(discmenu, roots[0]);
  SetRunPath(roots[0], "$ORIGIN/lib");
  std::map<std::string, fs::path> found;
  AddResolutions(discmenu, found);
  for (const char* plugin : kPlugins) {
    if (!fs::is_regular_file(plugins / plugin)) continue;
    const fs::path copy = folder / "plugins" / plugin;
    AddResolutions(plugins / plugin, found);
    CopyExecutable(plugins / plugin, copy);
    SetRunPath(copy, "$ORIGIN/../../lib");
    roots.push_back(copy);
  }

  // Every library reached through a non-basic one; a basic library brings its own from the system.
  std::vector<fs::path> pending = roots, all = roots;
  std::set<std::string> carried;
  while (!pending.empty()) {
    const fs::path file = pending.back();
    pending.pop_back();
    for (const std::string& name : Needed(file)) {
      if (IsBasic(name) || IsRuntimeLibrary(name) || carried.count(name)) continue;
      const auto at = found.find(name);
      if (at == found.end()) throw EPackError(file.filename().string() + " needs " + name + ", which ldd did not find");
      const fs::path copy = folder / "lib" / name;
      CopyExecutable(at->second, copy);
      SetRunPath(copy, "$ORIGIN");
      carried.insert(name);
      pending.push_back(copy);
      all.push_back(copy);
    }
  }
  const auto libc = found.find("libc.so.6");
  if (libc == found.end()) throw EPackError(discmenu.string() + " does not link glibc");
  CarryRuntime(libc->second, found, folder);

  std::ofstream(folder / "qt.conf") << "[Paths]\nPrefix = .\nLibraries = lib\nPlugins = plugins\n";
  return MeasureRuntimeNeeds(all);
}
