/*
 * Starts a program with its output and error streams on pipes, drains both, then reaps it. A third
 * close-on-exec pipe tells a failed exec from a program that ran and returned an error. If a pipe
 * or the fork fails, the result keeps its defaults: not started, exit code -1.
 */
#include "platform/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Reads both pipes until both are closed, so that neither can fill up and stall the program.
void Collect(int outFd, int errFd, std::string& output, std::string& errors) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* sinks[2] = {&output, &errors};
  int open = 2;
  char buffer[65536];
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // A pipe whose writers are gone reports POLLHUP in revents, so read is still called and
      // returns 0.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        // poll ignores negative descriptors, so the finished pipe can stay in the array without
        // waking the loop.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (const pollfd& p : fds)
    if (p.fd >= 0) ::close(p.fd);
}

}  // namespace

TProgramRun RunProgram(const std::vector<std::string>& argv) {
  TProgramRun run;
  if (argv.empty()) return run;
  int out[2], err[2], report[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return run;
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]), ::close(out[1]);
    return run;
  }
  if (::pipe2(report, O_CLOEXEC) != 0) {
    ::close(out[0]), ::close(out[1]), ::close(err[0]), ::close(err[1]);
    return run;
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const int devnull = ::open("/dev/null", O_RDONLY);
    if (devnull >= 0) ::dup2(devnull, STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    ::execvp(args[0], args.data());
    // Only a failed start writes here; a successful exec closes the pipe.
    const char failed = 1;
    (void)!::write(report[1], &failed, 1);
    ::_exit(127);
  }
  ::close(out[1]), ::close(err[1]), ::close(report[1]);
  if (child < 0) {
    ::close(out[0]), ::close(err[0]), ::close(report[0]);
    return run;
  }
  // Draining comes before waitpid: a child blocked on a full pipe would never exit.
  Collect(out[0], err[0], run.Output, run.Errors);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  char failed = 0;
  ssize_t got;
  do got = ::read(report[0], &failed, 1);
  while (got < 0 && errno == EINTR);
  ::close(report[0]);
  run.Started = got != 1;
  // An exit with 3 gives 3 and an end by signal 9 gives 137; a failed exec gives 127 with Started
  // false.
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
  return run;
}
