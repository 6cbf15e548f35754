#include "launcher/launch_targets.h"

TLaunchTarget ActionTarget(const std::string& workingDirectory, const std::string& path) {
  const std::string file = !path.empty() && path[0] == '!' ? path.substr(1) : path;
  std::string directory = workingDirectory;
  if (!directory.empty() && directory.back() == '\\') directory.pop_back();
  TLaunchTarget target;
  target.File = directory + "\\" + file;
  const size_t lastSlash = target.File.rfind('\\');
  target.WorkingFolder = lastSlash == std::string::npos ? workingDirectory : target.File.substr(0, lastSlash);
  return target;
}

TLaunchTarget LinkTarget(const std::string& workingDirectory, const std::string& url) {
  std::string folderPart = ".";
  TLaunchTarget target;
  if (url.find("http") != std::string::npos) {
    target.File = url;
  } else {
    const size_t lastSlash = url.rfind('\\');
    if (lastSlash == std::string::npos) {
      folderPart.clear();
      target.File = url;
    } else {
      folderPart = url.substr(0, lastSlash);
      target.File = url.substr(lastSlash + 1);
    }
  }
  target.WorkingFolder = workingDirectory;
  if (target.WorkingFolder.empty() || target.WorkingFolder.back() != '\\') target.WorkingFolder += '\\';
  target.WorkingFolder += folderPart;
  return target;
}
