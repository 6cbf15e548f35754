#pragma once
// How a launch is addressed: the file handed to the shell and the folder it runs in, built from
// the current directory (Windows form) and an action path or a link URL.
#include <string>

struct TLaunchTarget {
  std::string File;
  std::string WorkingFolder;
  bool operator==(const TLaunchTarget&) const = default;
};

// An action path: the leading "!" of a default item dropped, the path joined to the working
// directory with one "\" (a drive root's own "\" is not doubled), run in the folder holding it.
TLaunchTarget ActionTarget(const std::string& workingDirectory, const std::string& path);

// A link URL from a pane: a URL containing "http" anywhere goes unchanged with the folder part
// "."; otherwise the text after its last "\" is opened in the folder named before it.
TLaunchTarget LinkTarget(const std::string& workingDirectory, const std::string& url);
