#pragma once
// How a launch is addressed: the file handed to the shell and the folder it runs in, built from
// the disc folder (native, absolute) and an action path or a link URL (Windows form, UTF-8).
// Relative and root-relative paths ("\x", "/x") both start at the disc folder, the disc's root.
#include <string>

struct TLaunchTarget {
  std::string File;           // a native path, or an address handed on unchanged
  std::string WorkingFolder;  // a native folder
  bool operator==(const TLaunchTarget&) const = default;
};

// An action path: the leading "!" of a default item dropped, the path taken in the disc folder,
// run in the folder holding it.
TLaunchTarget ActionTarget(const std::string& discFolder, const std::string& path);

// A link URL from a pane: a URL containing "http" anywhere is opened as it stands in the disc
// folder; otherwise the text after its last "\" is opened in the folder named before it.
TLaunchTarget LinkTarget(const std::string& discFolder, const std::string& url);
