// yaro-sim run by a test: its pseudo-terminal, Enter on its input, ended with the test.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace yaro::testing {

// Owns the child process and the two pipe ends that lead to it, from the constructor to the
// destructor.
class SerialSim {
 public:
  explicit SerialSim(const std::vector<std::string>& options) {
    int input[2];
    int output[2];
    if (::pipe(input) != 0 || ::pipe(output) != 0) {
      throw std::runtime_error("pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The child drops the original descriptors after the copies are made. Had it kept the write
    // end of its own input, it could never see that input end.
    for (int fd : {input[0], input[1], output[0], output[1]}) {
      posix_spawn_file_actions_addclose(&actions, fd);
    }
    std::vector<std::string> args = {YARO_SIM_PATH};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change until the spawn is done.
    for (std::string& arg : args) {
      argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    // posix_spawn returns the error number itself, 0 for success, instead of setting errno.
    const int spawned = posix_spawn(&pid_, YARO_SIM_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    input_ = input[1];
    output_ = output[0];
    if (spawned != 0) {
      pid_ = -1;
      throw std::runtime_error("yaro-sim does not start");
    }
    // Blocks until the first line is complete or the output ends. Reading single bytes takes
    // nothing beyond the newline, which isn't kept in device_.
    char c = 0;
    while (::read(output_, &c, 1) == 1 && c != '\n') {
      device_ += c;
    }
  }

  ~SerialSim() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(input_);
    ::close(output_);
  }

  // A copy would end the same process and close the same descriptors a second time.
  SerialSim(const SerialSim&) = delete;
  SerialSim& operator=(const SerialSim&) = delete;

  const std::string& device() const { return device_; }

  // The diver starts the transfer on the device.
  void Trigger() {
    if (::write(input_, "\n", 1) != 1) {
      throw std::runtime_error("yaro-sim does not listen");
    }
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string device_;
};

}  // namespace yaro::testing
