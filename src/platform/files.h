#pragma once
// The file system as the behaviour sees it. Text and paths here are UTF-8; strings read from a
// skin or a page are converted from their code page where they are read, never here.
// A Windows-form path (from a skin or a page) is mapped to a native path by NativePath:
// - both slashes separate components;
// - a relative path starts at the given folder, a root-relative one ("\x", "/x") at the disc's
//   root folder, never at the file system's "/";
// - a component missing under its exact name falls back to a case-insensitive match.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

// The entries of folders, each folder read once and then matched ignoring case from memory: a
// page naming thousands of missing or miscased files reads its folders once, not once a name.
// The owner keeps it for as long as the folders may be taken as unchanged (one page load).
class TFolderListings {
 public:
  // The entry of folder whose name equals name ignoring case, or name itself when there is none.
  std::string MatchIgnoringCase(const std::string& folder, const std::string& name);
  void Clear() { FFolders.clear(); }

  // Bounds: folders held at once (then all are forgotten), and entries read of one folder (a
  // larger folder is searched on disk for each name instead).
  static constexpr size_t MaxFolders = 64;
  static constexpr size_t MaxEntries = 65536;

 private:
  using TListing = std::unordered_map<std::string, std::string>;  // case-folded name -> entry
  std::unordered_map<std::string, std::optional<TListing>> FFolders;  // none: too large to hold
};

// folder and root are native absolute folders. With listings, folders are read through it.
std::string NativePath(const std::string& windowsPath, const std::string& folder, const std::string& root,
                       TFolderListings* listings = nullptr);

// The current directory as a native absolute path; empty when it cannot be had (it is gone).
std::string CurrentDirectory();

// The folder part of a native path ("/a/b" for "/a/b/c"; "/" for "/c").
std::string NativeFolderOf(const std::string& nativePath);

// Tests on native paths.
bool FileExists(const std::string& nativePath);  // anything but a folder
bool IsDirectory(const std::string& nativePath);
// A file that can be read to its end: not a folder, FIFO, socket or device.
bool IsRegularFile(const std::string& nativePath);

// Which file a path names now: a folder whose disc was taken out and replaced, or whose mount
// point stays behind empty, is another file under the same name.
struct TFileIdentity {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  bool operator==(const TFileIdentity&) const = default;
};
std::optional<TFileIdentity> IdentityOf(const std::string& nativePath);
