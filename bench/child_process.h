// A program the benchmarks start and watch: its standard streams as pipes or /dev/null, lines read
// with a deadline, and its end with the resources it used.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Starts a program with posix_spawn and holds the parent's pipe ends, the process id and a pidfd
// for it. Output and error each have a buffer, so bytes that arrive behind a newline wait for the
// next read. Wait collects the child and sets the process id to -1, which tells the destructor
// that there is nothing left to kill. Signal belongs before Wait, because kill with -1 addresses
// every process the caller may signal.
extern char** environ;

namespace yaro::bench {

using Clock = std::chrono::steady_clock;

// On Linux the steady clock counts from the same point in every process, so these seconds can be
// compared with a time another process prints.
inline double Seconds(Clock::time_point t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}

inline double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

enum class Stream { Pipe, DevNull };

struct Ended {
  int exitCode = -1;  // -1 when ended by a signal
  Clock::time_point at;
  rusage usage{};
};

class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& args, Stream in, Stream out, Stream err,
               const std::vector<std::string>& extraEnvironment = {}) {
    int pipes[3][2] = {{-1, -1}, {-1, -1}, {-1, -1}};
    const Stream streams[3] = {in, out, err};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd = 0; fd < 3; ++fd) {
      if (streams[fd] == Stream::DevNull) {
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY,
                                         0);
        continue;
      }
      // O_CLOEXEC keeps the original ends out of the child, which would otherwise hold the write
      // end of its own input and never see it close. The copy that dup2 puts on 0, 1 or 2 lacks
      // the flag and stays open.
      if (::pipe2(pipes[fd], O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe");
      }
      posix_spawn_file_actions_adddup2(&actions, pipes[fd][fd == 0 ? 0 : 1], fd);
    }
    std::vector<std::string> all = args;
    std::vector<char*> argv;
    for (std::string& arg : all) {
      argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    // The extra entries come before the inherited ones, so glibc's getenv, which takes the first
    // match, finds them when a name occurs twice.
    std::vector<std::string> environment = extraEnvironment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      environment.emplace_back(*entry);
    }
    // Pointers are taken once the vector is complete, since growing it would move the strings they
    // point into.
    std::vector<char*> envp;
    for (std::string& entry : environment) {
      envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    started_ = Clock::now();
    const int spawned =
        posix_spawn(&pid_, all[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent still held a write end of the output pipes, reading them would not reach
    // the end of the stream after the child is gone.
    for (int fd = 0; fd < 3; ++fd) {
      if (streams[fd] == Stream::Pipe) {
        ::close(pipes[fd][fd == 0 ? 0 : 1]);
      }
    }
    // A stream on /dev/null leaves -1 here, which ReadLine and the destructor test for.
    in_ = pipes[0][1];
    out_ = pipes[1][0];
    err_ = pipes[2][0];
    if (spawned != 0) {
      pid_ = -1;
      throw std::runtime_error(all[0] + " startet nicht");
    }
    // Through the system call: glibc's declaration lacks C linkage in C++.
    pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
  }

  ~ChildProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    for (int fd : {in_, out_, err_, pidfd_}) {
      if (fd >= 0) {
        ::close(fd);
      }
    }
  }

  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  int PidFd() const { return pidfd_; }
  Clock::time_point Started() const { return started_; }

  void Write(const std::string& text) {
    if (::write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      throw std::runtime_error("Schreiben an das Kind misslingt");
    }
  }

  // The next line of its standard output or error, or nothing when the deadline passes first or
  // the stream ends.
  std::optional<std::string> OutLine(Clock::time_point deadline) {
    return ReadLine(out_, outBuffer_, deadline);
  }
  std::optional<std::string> ErrLine(Clock::time_point deadline) {
    return ReadLine(err_, errBuffer_, deadline);
  }

  // The first line of standard error that contains the text.
  std::optional<std::string> ErrLineWith(const std::string& text, Clock::time_point deadline) {
    while (std::optional<std::string> line = ErrLine(deadline)) {
      if (line->find(text) != std::string::npos) {
        return line;
      }
    }
    return std::nullopt;
  }

  void Signal(int signal) { ::kill(pid_, signal); }

  // Waits for the end; the time is taken as soon as the kernel reports it.
  Ended Wait() {
    Ended ended;
    pollfd exited{pidfd_, POLLIN, 0};
    // A pidfd turns readable when the process ends, without collecting it. A poll interrupted by a
    // signal returns -1 and is repeated.
    while (pidfd_ >= 0 && ::poll(&exited, 1, -1) < 0) {
    }
    ended.at = Clock::now();
    int status = 0;
    ::wait4(pid_, &status, 0, &ended.usage);
    pid_ = -1;
    ended.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ended;
  }

 private:
  static std::optional<std::string> ReadLine(int fd, std::string& buffer,
                                             Clock::time_point deadline) {
    while (true) {
      // Searched before the clock is consulted, so a line already received is returned even after
      // the deadline. From "a\nb\nc" two calls take a and b, while c stays until its newline
      // arrives.
      if (const std::size_t end = buffer.find('\n'); end != std::string::npos) {
        std::string line = buffer.substr(0, end);
        buffer.erase(0, end + 1);
        return line;
      }
      // Worked out anew each round, so output arriving in pieces does not extend the deadline.
      // Fractions are cut off: 0.9 ms left counts as 0 and ends the wait.
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      pollfd ready{fd, POLLIN, 0};
      if (fd < 0 || left <= 0 || ::poll(&ready, 1, static_cast<int>(left)) <= 0) {
        return std::nullopt;
      }
      char chunk[4096];
      const ssize_t got = ::read(fd, chunk, sizeof chunk);
      if (got <= 0) {
        return std::nullopt;
      }
      buffer.append(chunk, static_cast<std::size_t>(got));
    }
  }

  pid_t pid_ = -1;
  int pidfd_ = -1;
  int in_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::string outBuffer_;
  std::string errBuffer_;
  Clock::time_point started_;
};

}  // namespace yaro::bench
