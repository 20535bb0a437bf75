// Runs a program of the build and collects what it printed and its exit code.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_folder.h"

// Runs a program to its end with standard output and error going to two files in a temporary
// folder, which are read back once it has ended. With files instead of pipes, a program that
// prints a lot cannot block on a full pipe while the caller sits in waitpid.
extern char** environ;

namespace yaro::testing {

struct ProcessResult {
  // Stays -1 when the program could not be started or a signal ended it.
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened gives an empty string, not an error.
inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args) {
  TempFolder output;
  const std::string outPath = output.File("out");
  const std::string errPath = output.File("err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 0 has no action, so the program shares the caller's standard input.
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT, 0600);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  pid_t pid = 0;
  ProcessResult result;
  // No PATH search: program must be a path.
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = ReadText(outPath);
  result.err = ReadText(errPath);
  return result;
}

}  // namespace yaro::testing
