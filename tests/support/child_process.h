// Programs that the tests and the benchmarks start: run to their end with what they printed, or
// kept running beside the caller, who writes to them, reads their lines and signals them.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace yaro::testing {

using Clock = std::chrono::steady_clock;

// Where one of the child's standard streams goes.
struct Stream {
  enum class Kind { Pipe, File, Descriptor };
  Kind kind = Kind::Pipe;
  std::string path;
  int descriptor = -1;

  // Read by the caller, or written for the standard input.
  static Stream Pipe() { return {}; }
  // Read for the standard input, created if need be and written for the others.
  static Stream File(std::string path) { return {Kind::File, std::move(path), -1}; }
  static Stream DevNull() { return File("/dev/null"); }
  // One of the caller's own, such as a pipe whose reader has gone.
  static Stream Descriptor(int descriptor) { return {Kind::Descriptor, {}, descriptor}; }
};

struct ChildOptions {
  Stream in = Stream::DevNull();
  Stream out = Stream::Pipe();
  Stream err = Stream::Pipe();
  std::vector<std::string> environment;  // NAME=value, ahead of the caller's own
  // Runs in the child between fork and exec, so only async-signal-safe calls; it may _exit.
  std::function<void()> beforeExec;
};

inline ChildOptions WithStreams(Stream in, Stream out, Stream err,
                                std::vector<std::string> environment = {}) {
  ChildOptions options;
  options.in = std::move(in);
  options.out = std::move(out);
  options.err = std::move(err);
  options.environment = std::move(environment);
  return options;
}

struct ProcessResult {
  int exitCode = -1;  // -1 when ended by a signal
  std::string out;    // what came through the pipes, all of it
  std::string err;
  Clock::time_point at;  // taken as soon as the kernel reports the end
  rusage usage{};
};

class ChildProcess {
 public:
  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               ChildOptions options = {})
      : args_{program} {
    args_.insert(args_.end(), args.begin(), args.end());
    const Stream* streams[3] = {&options.in, &options.out, &options.err};
    int pipes[3][2] = {{-1, -1}, {-1, -1}, {-1, -1}};
    int status[2] = {-1, -1};  // the child's errno when exec fails
    if (::pipe2(status, O_CLOEXEC) != 0) {
      throw std::runtime_error("pipe");
    }
    for (int fd = 0; fd < 3; ++fd) {
      if (streams[fd]->kind == Stream::Kind::Pipe && ::pipe2(pipes[fd], O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe");
      }
    }
    std::vector<char*> argv;
    for (std::string& arg : args_) {
      argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> environment = options.environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      environment.emplace_back(*entry);
    }
    std::vector<char*> envp;
    for (std::string& entry : environment) {
      envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    started_ = Clock::now();
    pid_ = ::fork();
    if (pid_ == 0) {
      for (int fd = 0; fd < 3; ++fd) {
        const Stream& stream = *streams[fd];
        int source = stream.descriptor;
        if (stream.kind == Stream::Kind::Pipe) {
          source = pipes[fd][fd == 0 ? 0 : 1];
        } else if (stream.kind == Stream::Kind::File) {
          source = ::open(stream.path.c_str(), fd == 0 ? O_RDONLY : O_WRONLY | O_CREAT, 0600);
        }
        if (source < 0 || ::dup2(source, fd) < 0) {
          ExitWithError(status[1]);
        }
      }
      if (options.beforeExec) {
        options.beforeExec();
      }
      ::execve(argv[0], argv.data(), envp.data());
      ExitWithError(status[1]);
    }
    ::close(status[1]);
    for (int fd = 0; fd < 3; ++fd) {
      if (streams[fd]->kind == Stream::Kind::Pipe) {
        ::close(pipes[fd][fd == 0 ? 0 : 1]);
      }
    }
    in_ = pipes[0][1];
    out_.fd = pipes[1][0];
    err_.fd = pipes[2][0];
    int childError = 0;
    const bool failed = pid_ < 0 || ::read(status[0], &childError, sizeof childError) > 0;
    ::close(status[0]);
    if (failed) {
      if (pid_ > 0) {
        ::waitpid(pid_, nullptr, 0);
      }
      pid_ = -1;
      CloseAll();
      throw std::runtime_error(args_[0] + " does not start");
    }
    // Through the system call: glibc's declaration lacks C linkage in C++.
    pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    if (pidfd_ < 0) {
      throw std::runtime_error("pidfd_open");
    }
  }

  ~ChildProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    CloseAll();
  }

  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  int PidFd() const { return pidfd_; }
  Clock::time_point Started() const { return started_; }

  void Write(const std::string& text) {
    if (::write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      throw std::runtime_error(args_[0] + " takes no input");
    }
  }

  void Signal(int signal) { ::kill(pid_, signal); }

  // The next line of its standard output or error, or nothing when the deadline passes first or
  // the stream ends.
  std::optional<std::string> OutLine(Clock::time_point deadline) {
    return NextLine(out_, deadline);
  }
  std::optional<std::string> ErrLine(Clock::time_point deadline) {
    return NextLine(err_, deadline);
  }

  // The next line of standard error that contains the text.
  std::optional<std::string> ErrLineWith(const std::string& text, Clock::time_point deadline) {
    while (std::optional<std::string> line = ErrLine(deadline)) {
      if (line->find(text) != std::string::npos) {
        return line;
      }
    }
    return std::nullopt;
  }

  // Whether the text appears anywhere in its standard error, a line ended or not, before the
  // deadline passes or the stream ends.
  bool WaitForErrText(const std::string& text,
                      Clock::time_point deadline = Clock::now() + std::chrono::minutes(1)) {
    while (err_.text.find(text) == std::string::npos) {
      if (!ReadBefore(err_, deadline)) {
        return false;
      }
    }
    return true;
  }

  // Reads its pipes until it ends; at the deadline it is killed.
  ProcessResult Finish(Clock::time_point deadline = Clock::now() + std::chrono::minutes(1)) {
    ProcessResult result;
    bool ended = false;
    while (!ended) {
      pollfd ready[3] = {{out_.fd, POLLIN, 0}, {err_.fd, POLLIN, 0}, {pidfd_, POLLIN, 0}};
      const int count = ::poll(ready, 3, MillisecondsLeft(deadline));
      if (count == 0) {
        ::kill(pid_, SIGKILL);
        deadline = Clock::time_point::max();
      } else if (count < 0 && errno != EINTR) {
        break;
      }
      ReadIfReady(out_, ready[0]);
      ReadIfReady(err_, ready[1]);
      ended = ready[2].revents != 0;
    }
    result.at = Clock::now();
    for (Output* output : {&out_, &err_}) {
      while (output->fd >= 0 && ReadBefore(*output, Clock::now())) {
      }
    }
    int status = 0;
    ::wait4(pid_, &status, 0, &result.usage);
    pid_ = -1;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = out_.text;
    result.err = err_.text;
    return result;
  }

 private:
  struct Output {
    int fd = -1;
    std::string text;         // all that was read
    std::size_t lineEnd = 0;  // where the lines not yet taken begin
  };

  [[noreturn]] static void ExitWithError(int statusPipe) {
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(statusPipe, &error, sizeof error);
    ::_exit(127);
  }

  static int MillisecondsLeft(Clock::time_point deadline) {
    if (deadline == Clock::time_point::max()) {
      return -1;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
  }

  // False at the end of the stream.
  static bool ReadSome(Output& output) {
    char chunk[4096];
    const ssize_t got = ::read(output.fd, chunk, sizeof chunk);
    if (got <= 0) {
      ::close(output.fd);
      output.fd = -1;
      return false;
    }
    output.text.append(chunk, static_cast<std::size_t>(got));
    return true;
  }

  static void ReadIfReady(Output& output, const pollfd& ready) {
    if (output.fd >= 0 && ready.revents != 0) {
      ReadSome(output);
    }
  }

  // False when nothing came before the deadline or the stream has ended.
  static bool ReadBefore(Output& output, Clock::time_point deadline) {
    pollfd ready{output.fd, POLLIN, 0};
    return output.fd >= 0 && ::poll(&ready, 1, MillisecondsLeft(deadline)) > 0 && ReadSome(output);
  }

  static std::optional<std::string> NextLine(Output& output, Clock::time_point deadline) {
    while (true) {
      if (const std::size_t end = output.text.find('\n', output.lineEnd);
          end != std::string::npos) {
        std::string line = output.text.substr(output.lineEnd, end - output.lineEnd);
        output.lineEnd = end + 1;
        return line;
      }
      if (!ReadBefore(output, deadline)) {
        return std::nullopt;
      }
    }
  }

  void CloseAll() {
    for (int* fd : {&in_, &out_.fd, &err_.fd, &pidfd_}) {
      if (*fd >= 0) {
        ::close(*fd);
        *fd = -1;
      }
    }
  }

  std::vector<std::string> args_;
  pid_t pid_ = -1;
  int pidfd_ = -1;
  int in_ = -1;
  Output out_;
  Output err_;
  Clock::time_point started_;
};

// The wait status of a forked child that runs action: exit 0 when it returns, 2 when it throws.
// It leaves no core file, as SIGQUIT and SIGXCPU would in the test's folder. The test must not
// run other threads meanwhile: the child runs ordinary code after the fork.
inline int StatusOfAForkedChild(const std::function<void()>& action) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    try {
      action();
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

// Runs a program of the build to its end, its standard input empty.
inline ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args) {
  return ChildProcess(program, args).Finish();
}

}  // namespace yaro::testing
