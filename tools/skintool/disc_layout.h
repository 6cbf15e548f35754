#pragma once
// What `pack` puts on a disc, laid out in a folder: the disc's own files unchanged, the launcher
// with what it needs (program_bundle.h), and the start files of the freedesktop
// autostart-after-mount convention at the root ("autorun.sh", "autorun", ".autorun"), each an
// executable script (start_script.h) that starts the menu with the disc's folder as working
// folder, from wherever it is started. Folders get mode 755, files 644, or 755 when any run bit was set.
#include <filesystem>

// Names the layout writes at the disc's root; a disc folder with one of them cannot be packed.
inline constexpr const char* kStartFiles[] = {"autorun.sh", "autorun", ".autorun"};

// Throws EPackError with the reason when something cannot be laid out; `into` exists and is empty.
void LayOutDisc(const std::filesystem::path& disc, const std::filesystem::path& discmenu,
                const std::filesystem::path& into);
