#include "launcher/launch_targets.h"

#include "platform/files.h"
#include "platform/shell.h"

namespace {

// A file named in the disc, or an address ("mailto:...") that stays as it is.
std::string FileOrAddress(const std::string& text, const std::string& folder, const std::string& discFolder) {
  return IsAddress(text) ? text : NativePath(text, folder, discFolder);
}

}  // namespace

TLaunchTarget ActionTarget(const std::string& discFolder, const std::string& path) {
  const std::string file = !path.empty() && path[0] == '!' ? path.substr(1) : path;
  TLaunchTarget target;
  target.File = NativePath(file, discFolder, discFolder);
  target.WorkingFolder = NativeFolderOf(target.File);
  return target;
}

TLaunchTarget LinkTarget(const std::string& discFolder, const std::string& url) {
  TLaunchTarget target;
  if (url.find("http") != std::string::npos) {
    target.WorkingFolder = discFolder;
    target.File = FileOrAddress(url, discFolder, discFolder);
    return target;
  }
  const size_t lastSlash = url.rfind('\\');
  const std::string folderPart = lastSlash == std::string::npos ? std::string() : url.substr(0, lastSlash);
  target.WorkingFolder = NativePath(folderPart, discFolder, discFolder);
  target.File = FileOrAddress(lastSlash == std::string::npos ? url : url.substr(lastSlash + 1), target.WorkingFolder,
                              discFolder);
  return target;
}
