// A whole download against the line rate: yaro-sim sends the sample image at 19200 baud and
// yaro-cli download receives it and writes the logbook file. The wall time from the first byte on
// the line to the end of yaro-cli, divided by what 2051 bytes take on the line, says how much the
// program adds to the wire. Also the peak resident memory of yaro-cli download.
#include <sys/inotify.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "seconds.h"
#include "summary.h"
#include "support/child_process.h"

namespace {

using yaro::bench::Clock;
using yaro::testing::ChildProcess;
using yaro::testing::ProcessResult;
using yaro::testing::Stream;
using yaro::testing::WithStreams;

constexpr double kWireSeconds = 2051 * 10 / 19200.0;  // 8N1: ten bits a byte
constexpr double kGoalRatio = 1.01;
constexpr double kGoalMegabytes = 15.0;
constexpr const char* kPrompt = "Datenübertragung am Aladin starten!";
constexpr const char* kSentLine = "erstes Byte bei ";
constexpr auto kRunLimit = std::chrono::seconds(60);

struct Run {
  double ratio = 0;      // first byte to the program's end, against the wire
  double fileRatio = 0;  // first byte to the logbook file in place, against the wire
  double afterLast = 0;  // the last byte sent to the program's end, seconds
  double megabytes = 0;  // peak resident memory
};

// "yaro-sim: erstes Byte bei 123.456789 s, letztes bei 124.524 s (steady_clock)"
bool ParseSent(const std::string& line, double& first, double& last) {
  return std::sscanf(line.c_str() + line.find(kSentLine), "erstes Byte bei %lf s, letztes bei %lf",
                     &first, &last) == 2;
}

// The logbook file's arrival in the folder: it is moved into place complete.
class FolderWatch {
 public:
  explicit FolderWatch(const std::filesystem::path& folder)
      : fd_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    ::inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  ~FolderWatch() { ::close(fd_); }
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  int Fd() const { return fd_; }

  // True when the events waiting name the file.
  bool Names(const std::string& name) {
    alignas(inotify_event) char buffer[4096];
    bool found = false;
    ssize_t got = 0;
    while ((got = ::read(fd_, buffer, sizeof buffer)) > 0) {
      for (char* p = buffer; p < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(p);
        found = found || (event->len > 0 && name == event->name);
        p += sizeof(inotify_event) + event->len;
      }
    }
    return found;
  }

 private:
  int fd_;
};

std::optional<Run> OneRun(const std::string& sim, const std::string& cli,
                          const std::filesystem::path& folder) {
  const Clock::time_point deadline = Clock::now() + kRunLimit;
  ChildProcess simulator(sim, {}, WithStreams(Stream::Pipe(), Stream::Pipe(), Stream::Pipe()));
  const std::optional<std::string> device = simulator.OutLine(deadline);
  if (!device) {
    std::fprintf(stderr, "yaro-sim nennt kein Terminal\n");
    return std::nullopt;
  }
  const std::string name = "bench.log";
  const std::filesystem::path log = folder / name;
  std::filesystem::remove(log);
  FolderWatch watch(folder);

  ChildProcess download(cli, {"download", "--port", *device, "--log", log.string()},
                        WithStreams(Stream::DevNull(), Stream::DevNull(), Stream::Pipe()));
  if (!download.ErrLineWith(kPrompt, deadline)) {
    std::fprintf(stderr, "yaro-cli download wartet nicht auf das Gerät\n");
    return std::nullopt;
  }
  simulator.Write("\n");  // the diver starts the transfer on the device

  std::optional<Clock::time_point> fileInPlace;
  pollfd watched[2] = {{watch.Fd(), POLLIN, 0}, {download.PidFd(), POLLIN, 0}};
  while (Clock::now() < deadline) {
    if (::poll(watched, 2, 1000) <= 0) {
      continue;
    }
    if ((watched[0].revents & POLLIN) != 0 && watch.Names(name) && !fileInPlace) {
      fileInPlace = Clock::now();
    }
    if ((watched[1].revents & POLLIN) != 0) {
      break;
    }
  }
  const ProcessResult ended = download.Finish(Clock::time_point::max());

  double first = 0;
  double last = 0;
  const std::optional<std::string> sent = simulator.ErrLineWith(kSentLine, deadline);
  if (!sent || !ParseSent(*sent, first, last)) {
    std::fprintf(stderr, "yaro-sim meldet das erste Byte nicht\n");
    return std::nullopt;
  }
  if (ended.exitCode != 0 || !std::filesystem::exists(log) || !fileInPlace) {
    std::fprintf(stderr, "yaro-cli download endet mit %d, ohne Logbuch-Datei\n", ended.exitCode);
    return std::nullopt;
  }
  Run run;
  run.ratio = (yaro::bench::Seconds(ended.at) - first) / kWireSeconds;
  run.fileRatio = (yaro::bench::Seconds(*fileInPlace) - first) / kWireSeconds;
  run.afterLast = yaro::bench::Seconds(ended.at) - last;
  run.megabytes = yaro::bench::PeakMegabytes(ended.usage);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "Aufruf: transfer-bench YARO-SIM YARO-CLI [LÄUFE]\n");
    return 2;
  }
  const int runs = argc == 4 ? std::atoi(argv[3]) : 5;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("yaro-transfer-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);

  std::vector<double> ratios;
  std::vector<double> fileRatios;
  std::vector<double> afterLast;
  std::vector<double> megabytes;
  for (int i = 1; i <= runs; ++i) {
    const std::optional<Run> run = OneRun(argv[1], argv[2], folder);
    if (!run) {
      std::filesystem::remove_all(folder);
      return 1;
    }
    std::printf(
        "Lauf %d: %.4f der Leitungszeit bis zum Ende, %.4f bis zur Datei, %.1f ms nach "
        "dem letzten Byte, %.1f MB\n",
        i, run->ratio, run->fileRatio, run->afterLast * 1e3, run->megabytes);
    ratios.push_back(run->ratio);
    fileRatios.push_back(run->fileRatio);
    afterLast.push_back(run->afterLast * 1e3);
    megabytes.push_back(run->megabytes);
  }
  std::filesystem::remove_all(folder);

  using yaro::bench::PrintResult;
  using yaro::bench::Summarize;
  const yaro::bench::Goal ratioGoal{"<= 1.01", [](double r) { return r <= kGoalRatio; }};
  const yaro::bench::Goal memoryGoal{"< 15", [](double mb) { return mb < kGoalMegabytes; }};
  const yaro::bench::Summary ratio = Summarize(ratios);
  const yaro::bench::Summary memory = Summarize(megabytes);
  PrintResult("Transfer against the wire: first byte to the end of yaro-cli download / 1.068 s",
              ratio, "%.4f", &ratioGoal);
  PrintResult("Transfer against the wire: first byte to the .log in place / 1.068 s",
              Summarize(fileRatios), "%.4f");
  PrintResult("yaro-cli download from the last byte sent to its end, ms", Summarize(afterLast),
              "%.1f");
  PrintResult("Peak resident memory of yaro-cli download (whole transfer), MB", memory, "%.1f",
              &memoryGoal);
  return Met(ratio, ratioGoal) && Met(memory, memoryGoal) ? 0 : 1;
}
