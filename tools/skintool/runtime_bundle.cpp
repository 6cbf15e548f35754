#include "tools/skintool/runtime_bundle.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/ascii.h"
#include "platform/run_program.h"
#include "tools/skintool/pack_error.h"

namespace fs = std::filesystem;

namespace {

// glibc's loader and the libraries of its release that a program or the system's libraries link
// (one release must serve them all: a system copy of one beside a carried libc would break).
constexpr const char* kGlibcLibraries[] = {kLoaderName,      "libc.so.6",   "libm.so.6",      "libmvec.so.1",
                                           "libpthread.so.0", "libdl.so.2", "librt.so.1",     "libresolv.so.2",
                                           "libutil.so.1",   "libanl.so.1"};
constexpr const char* kRequiredGlibc[] = {kLoaderName, "libc.so.6"};
// The C++ runtime and the version families each defines.
struct TCxxLibrary {
  const char* Name;
  std::vector<std::string> Families;
};
const TCxxLibrary kCxxLibraries[] = {{"libstdc++.so.6", {"GLIBCXX_", "CXXABI_"}}, {"libgcc_s.so.1", {"GCC_"}}};

constexpr const char* kFreeType = "libfreetype.so.6";

bool IsGlibcLibrary(const std::string& soname) {
  for (const char* name : kGlibcLibraries)
    if (soname == name) return true;
  return false;
}

// "2.35" as {2, 35}; empty when anything but digits and dots.
std::vector<int> VersionNumbers(const std::string& text) {
  std::vector<int> numbers;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, '.');) {
    if (part.empty() || part.size() > 6) return {};
    for (char c : part)
      if (!ascii::IsDigit(c)) return {};
    numbers.push_back(std::stoi(part));
  }
  return numbers;
}

// Keeps the higher of `have` and `candidate` (both "<family><numbers>").
void KeepHigher(std::string& have, const std::string& candidate, size_t familyLength) {
  const std::vector<int> next = VersionNumbers(candidate.substr(familyLength));
  if (next.empty()) return;  // GLIBC_PRIVATE and such name no release
  if (have.empty() || VersionNumbers(have.substr(familyLength)) < next) have = candidate;
}

void CopyUnchanged(const fs::path& from, const fs::path& to) {
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  fs::permissions(to, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec);
}

}  // namespace

bool IsRuntimeLibrary(const std::string& soname) {
  if (IsGlibcLibrary(soname)) return true;
  for (const TCxxLibrary& library : kCxxLibraries)
    if (soname == library.Name) return true;
  return false;
}

void CarryRuntime(const fs::path& libc, const std::map<std::string, fs::path>& found, const fs::path& folder) {
  const fs::path runtime = folder / kRuntimeFolder;
  fs::create_directories(runtime);
  for (const char* name : kGlibcLibraries) {
    const fs::path from = libc.parent_path() / name;
    if (fs::is_regular_file(from)) CopyUnchanged(from, runtime / name);
  }
  for (const char* name : kRequiredGlibc)
    if (!fs::is_regular_file(runtime / name))
      throw EPackError(std::string(name) + " is not beside " + libc.string() + ": the runtime cannot be carried");
  for (const TCxxLibrary& library : kCxxLibraries) {
    const auto at = found.find(library.Name);
    if (at == found.end()) throw EPackError(std::string("the launcher does not link ") + library.Name);
    CopyUnchanged(at->second, runtime / library.Name);
  }
  // The carried text shaper needs a FreeType as new as the one it was built with; with the carried
  // runtime (an older system) that one is loaded too, for the system's fontconfig as well.
  const auto freetype = found.find(kFreeType);
  if (freetype != found.end()) CopyUnchanged(freetype->second, runtime / kFreeType);
  // Started through the loader, Qt looks for qt.conf beside the loader.
  std::ofstream(runtime / "qt.conf") << "[Paths]\nPrefix = ..\nLibraries = lib\nPlugins = plugins\n";
}

void AddRuntimeNeeds(const std::string& objdumpText, TRuntimeNeeds& needs) {
  std::istringstream in(objdumpText);
  std::string from;
  const std::string glibc = "GLIBC_";
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::vector<std::string> word;
    for (std::string w; words >> w;) word.push_back(w);
    if (word.size() == 3 && word[0] == "required" && word[1] == "from") {
      from = word[2].substr(0, word[2].size() - 1);  // "libc.so.6:"
      continue;
    }
    if (word.size() != 4 || word[0].rfind("0x", 0) != 0) continue;
    const std::string& version = word[3];
    if (IsGlibcLibrary(from) && version.rfind(glibc, 0) == 0) {
      std::string highest = needs.Glibc.empty() ? "" : glibc + needs.Glibc;
      KeepHigher(highest, version, glibc.size());
      if (!highest.empty()) needs.Glibc = highest.substr(glibc.size());
    }
    for (const TCxxLibrary& library : kCxxLibraries) {
      if (from != library.Name) continue;
      for (const std::string& family : library.Families) {
        if (version.rfind(family, 0) != 0 || VersionNumbers(version.substr(family.size())).empty()) continue;
        auto known = std::find_if(needs.Cxx.begin(), needs.Cxx.end(), [&](const TRuntimeVersion& v) {
          return v.Library == from && v.Version.rfind(family, 0) == 0;
        });
        if (known == needs.Cxx.end()) known = needs.Cxx.insert(needs.Cxx.end(), {from, ""});
        KeepHigher(known->Version, version, family.size());
      }
    }
  }
}

TRuntimeNeeds MeasureRuntimeNeeds(const std::vector<fs::path>& files) {
  TRuntimeNeeds needs;
  for (const fs::path& file : files) {
    const TProgramRun run = RunProgram({"objdump", "-p", file.string()});
    if (!run.Started) throw EPackError("objdump cannot be started: is binutils installed?");
    if (run.ExitCode != 0) throw EPackError("objdump failed on " + file.string() + ": " + run.Errors);
    AddRuntimeNeeds(run.Output, needs);
  }
  std::sort(needs.Cxx.begin(), needs.Cxx.end(), [](const TRuntimeVersion& a, const TRuntimeVersion& b) {
    return a.Library + " " + a.Version < b.Library + " " + b.Version;
  });
  if (needs.Glibc.empty()) throw EPackError("the launcher names no glibc version it needs");
  return needs;
}
