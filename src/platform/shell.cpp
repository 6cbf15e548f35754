#include "platform/shell.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/codepages.h"
#include "platform/files.h"

namespace {

// "http://...", "mailto:..." and the like: a scheme of two or more letters before ":".
bool IsAddress(const std::string& target) {
  size_t i = 0;
  while (i < target.size() && (std::isalnum(static_cast<unsigned char>(target[i])) || target[i] == '+' ||
                               target[i] == '-' || target[i] == '.'))
    ++i;
  return i >= 2 && i < target.size() && target[i] == ':' && std::isalpha(static_cast<unsigned char>(target[0]));
}

// Discs and sticks often mark every file executable: only a program this system can run (an ELF
// file, or a script naming its interpreter with "#!") is started directly.
bool IsNativeProgram(const std::string& native) {
  struct stat st;
  if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(native.c_str(), X_OK) != 0) return false;
  const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  char magic[4] = {};
  const ssize_t got = ::read(fd, magic, sizeof magic);
  ::close(fd);
  return (got >= 4 && magic[0] == '\x7f' && magic[1] == 'E' && magic[2] == 'L' && magic[3] == 'F') ||
         (got >= 2 && magic[0] == '#' && magic[1] == '!');
}

std::string Absolute(const std::string& native) {
  if (!native.empty() && native[0] == '/') return native;
  std::vector<char> buffer(4096);
  const std::string cwd = ::getcwd(buffer.data(), buffer.size()) ? buffer.data() : "/";
  return cwd + (cwd.back() == '/' ? "" : "/") + native;
}

}  // namespace

ShellCommand PlanShellOpen(const std::string& target, const std::string& workingDir, int codePage) {
  ShellCommand command;
  command.workingDir = Absolute(NativePath(workingDir.empty() ? "." : workingDir, codePage));
  struct stat st;
  if (::stat(command.workingDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) command.workingDir = Absolute(".");
  if (IsAddress(target)) {
    command.program = "xdg-open";
    command.argument = CodePageToUtf8(codePage, target);
    return command;
  }
  // A file: always handed on as an absolute path, so that no name can pass for an option.
  const std::string utf8 = CodePageToUtf8(codePage, target);
  const bool absolute = !utf8.empty() && (utf8[0] == '/' || utf8[0] == '\\');
  const std::string native = absolute ? NativePath(target, codePage)
                                      : NativePath(workingDir + "\\" + target, codePage);
  command.argument = Absolute(native);
  command.program = IsNativeProgram(command.argument) ? command.argument : "xdg-open";
  return command;
}

void ShellOpen(const std::string& target, const std::string& workingDir, int codePage) {
  const ShellCommand command = PlanShellOpen(target, workingDir, codePage);
  const bool direct = command.program != "xdg-open";
  // Detached: the child forks the real process and ends at once, so nothing is left to reap.
  const pid_t child = ::fork();
  if (child < 0) return;
  if (child == 0) {
    ::setsid();
    if (::fork() != 0) ::_exit(0);
    if (::chdir(command.workingDir.c_str()) != 0) ::_exit(127);
    const int devnull = ::open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      ::dup2(devnull, STDIN_FILENO);
      ::close(devnull);
    }
    // A program that fails to start is handed to the opener like any other file.
    if (direct) ::execl(command.program.c_str(), command.program.c_str(), nullptr);
    ::execlp("xdg-open", "xdg-open", command.argument.c_str(), nullptr);
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
}
