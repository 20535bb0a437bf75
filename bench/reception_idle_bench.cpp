// How much CPU yaro-cli download uses while it waits for a dive computer that stays silent: it
// must sleep until a byte arrives, not poll. Runs the program against a pseudo-terminal nobody
// writes to, cancels it with Ctrl+C after the given seconds and reports its user and system time.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr double kGoalSeconds = 0.1;

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "Aufruf: reception-idle-bench YARO-CLI [SEKUNDEN]\n");
    return 2;
  }
  const std::string cli = argv[1];
  const double seconds = argc == 3 ? std::atof(argv[2]) : 10.0;

  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    std::perror("posix_openpt");
    return 1;
  }
  const std::string device = ::ptsname(master);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("yaro-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string log = (folder / "bench.log").string();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {cli, "download", "--port", device, "--log", log};
  std::vector<char*> childArgv;
  for (std::string& arg : args) {
    childArgv.push_back(arg.data());
  }
  childArgv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, cli.c_str(), &actions, nullptr, childArgv.data(), environ) != 0) {
    std::perror(cli.c_str());
    return 1;
  }
  posix_spawn_file_actions_destroy(&actions);

  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  ::kill(pid, SIGINT);  // the cancel button
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  ::close(master);
  std::filesystem::remove_all(folder);

  const double user = Seconds(usage.ru_utime);
  const double system = Seconds(usage.ru_stime);
  const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::printf("yaro-cli download, %.0f s an einem stillen Pseudo-Terminal:\n", seconds);
  std::printf("  CPU %.3f s (user %.3f s, sys %.3f s), Ziel unter %.1f s; Exit-Code %d\n",
              user + system, user, system, kGoalSeconds, exitCode);
  return user + system < kGoalSeconds && exitCode == 130 ? 0 : 1;
}
