#pragma once
// The C and C++ runtime the launcher was built with, carried beside it for desktops whose own is
// older: <folder>/runtime/ holds glibc's dynamic loader and libraries, libstdc++ and libgcc_s,
// unchanged, FreeType (the carried HarfBuzz needs one as new as its own; an older system's lacks
// functions it calls), and a qt.conf (a program started through the loader is, to Qt, the loader). What the
// carried program needs of the runtime is measured from the symbol versions its files require.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The folder's name inside the carried program's folder.
inline constexpr const char* kRuntimeFolder = "runtime";
// The dynamic loader's name on x86-64, at /lib64 on every such system and in the runtime folder.
inline constexpr const char* kLoaderName = "ld-linux-x86-64.so.2";

// A symbol version a runtime library must define, say {"libstdc++.so.6", "GLIBCXX_3.4.30"}.
struct TRuntimeVersion {
  std::string Library;
  std::string Version;
  bool operator==(const TRuntimeVersion&) const = default;
};

// What the carried files need of the runtime: the glibc release ("2.35") and the highest version
// of each family the C++ runtime libraries define (GLIBCXX_, CXXABI_, GCC_).
struct TRuntimeNeeds {
  std::string Glibc;
  std::vector<TRuntimeVersion> Cxx;
};

// Whether a library belongs to the runtime that is carried (and may come from the system).
bool IsRuntimeLibrary(const std::string& soname);

// Copies the runtime into `folder`/runtime: glibc from the folder `libc` (the libc.so.6 the
// launcher resolves to) lies in, libstdc++ and libgcc_s from where `found` says.
void CarryRuntime(const std::filesystem::path& libc, const std::map<std::string, std::filesystem::path>& found,
                  const std::filesystem::path& folder);

// The needs, read from `objdump -p` of each file (its "required from" version references).
TRuntimeNeeds MeasureRuntimeNeeds(const std::vector<std::filesystem::path>& files);

// The same from one file's `objdump -p` text, merged into `needs`.
void AddRuntimeNeeds(const std::string& objdumpText, TRuntimeNeeds& needs);
