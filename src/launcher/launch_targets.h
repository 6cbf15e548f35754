#pragma once
// How a launch is addressed: the file handed to the shell and the folder it runs in, built from
// the disc folder (native, absolute) and an action path or a link URL (Windows form, UTF-8).
// Relative and root-relative paths ("\x", "/x") both start at the disc folder, the disc's root.
#include <optional>
#include <string>

struct TLaunchTarget {
  std::string File;           // a native path, or an address handed on unchanged
  std::string WorkingFolder;  // a native folder
  bool operator==(const TLaunchTarget&) const = default;
};

// The web or mail address a skin path stands for, if it is one: a path with a scheme
// ("https://...", "ftp://...", "mailto:...") as written; a path starting "www." that names no
// file or folder of the disc as "http://" + path, since the desktop opener needs the scheme.
// Nothing for the disc's own files (and for "C:\..." paths: a scheme has two letters or more).
std::optional<std::string> SkinPathAddress(const std::string& discFolder, const std::string& path);

// An action path: the leading "!" of a default item dropped; an address (SkinPathAddress) is
// opened as it stands in the disc folder; a file is taken in the disc folder and run in the
// folder holding it.
TLaunchTarget ActionTarget(const std::string& discFolder, const std::string& path);

// A link URL from a pane; pageFolder is the native folder of the page holding the link ("" when
// unknown). A URL with a scheme, or containing "http" anywhere, is opened as it stands in the disc
// folder. Otherwise the link names a file of the disc, by the disc's own rule (the text after the
// last "\" opened in the folder named before it) taken first from the page's folder, as browsers
// and htmlshot read the page, and when nothing is there from the disc's root. A
// "#name" or "?query" part, and percent escapes, are dropped when only that finds the file. A
// "www." URL that names no file there is opened as "http://" + URL, as on a button.
// Nothing when the file lies outside the disc folder ("..", or a link leading out of it): such a
// link is never opened.
std::optional<TLaunchTarget> LinkTarget(const std::string& discFolder, const std::string& url,
                                        const std::string& pageFolder = "");

// Whether a native path lies inside the disc folder once "..", "." and symbolic links are
// resolved: the platform's InsideDisc for a path that exists, and for one that does not (a link
// to a missing file) the same for the nearest folder above it.
bool LiesInsideDisc(const std::string& nativePath, const std::string& discFolder);
