#include "platform/shell.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/ascii.h"
#include "platform/files.h"

// GCC 12 reports overlapping copies inside std::string assignment and concatenation here that
// cannot happen (-Wrestrict false positives); other compilers and files keep the warning.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace {

constexpr const char* kOpener = "xdg-open";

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

std::string Absolute(const std::string& native, const std::string& folder) {
  if (!native.empty() && native[0] == '/') return native;
  return folder + (!folder.empty() && folder.back() == '/' ? "" : "/") + native;
}

}  // namespace

bool IsAddress(const std::string& target) {
  size_t i = 0;
  while (i < target.size() && (ascii::IsLetterOrDigit(target[i]) || target[i] == '+' || target[i] == '-' ||
                               target[i] == '.'))
    ++i;
  return i >= 2 && i < target.size() && target[i] == ':' && ascii::IsLetter(target[0]);
}

ShellCommand PlanShellOpen(const std::string& target, const std::string& workingFolder) {
  ShellCommand command;
  command.workingDir = IsDirectory(workingFolder) ? workingFolder : CurrentDirectory();
  if (command.workingDir.empty()) command.workingDir = "/";
  if (IsAddress(target)) {
    command.program = kOpener;
    command.argument = target;
    return command;
  }
  // A file: always handed on as an absolute path, so that no name can pass for an option.
  command.argument = Absolute(target, command.workingDir);
  command.program = IsNativeProgram(command.argument) ? command.argument : kOpener;
  return command;
}

TShellOutcome ShellOpen(const std::string& target, const std::string& workingFolder) {
  const ShellCommand command = PlanShellOpen(target, workingFolder);
  const bool direct = command.program != kOpener;
  // The grandchild writes one byte here when not even the opener starts; a successful exec closes
  // the pipe. Only the start is awaited, never the program.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return TShellOutcome::Requested;
  // Detached: the child forks the real process and ends at once, so nothing is left to reap.
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return TShellOutcome::Requested;
  }
  if (child == 0) {
    ::close(report[0]);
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
    ::execlp(kOpener, kOpener, command.argument.c_str(), nullptr);
    const char failed = 1;
    (void)!::write(report[1], &failed, 1);
    ::_exit(127);
  }
  ::close(report[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  char failed = 0;
  ssize_t got;
  do got = ::read(report[0], &failed, 1);
  while (got < 0 && errno == EINTR);
  ::close(report[0]);
  return got == 1 ? TShellOutcome::NoOpener : TShellOutcome::Requested;
}
