// The desktop program on the offscreen platform: start-up to the main window shown, CPU while the
// progress window waits for a silent device, the transfer at the line's rate up to the dive list
// painted, and peak resident memory. desktop-driver runs the
// program's windows and presses their buttons; yaro itself is started as well, for its start-up
// up to the show handler's reading of YARO.CFG and for its memory with the main window shown.
#include <sys/inotify.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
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

// Limits for the summaries at the end of main, where one missed goal is enough for exit status 1.
// The goal texts printed there repeat these numbers by hand, so both have to change together.
constexpr double kGoalStartUpMilliseconds = 150;
constexpr double kGoalIdleSeconds = 0.05;
constexpr double kGoalMegabytes = 60;
constexpr double kGoalWireRatio = 1.01;
// 2051 * 10 = 20510 bits at 19200 a second make about 1.0682 s. With the ratio goal of 1.01, the
// dive list has roughly 10.7 ms after that time to be painted.
constexpr double kWireSeconds = 2051 * 10 / 19200.0;  // 8N1: ten bits a byte
// Has to stay in whole seconds: YaroStartUp multiplies its count by 1000 to get poll's
// milliseconds.
constexpr auto kRunLimit = std::chrono::seconds(90);
constexpr auto kChangeInterval = std::chrono::milliseconds(50);  // 20 changes a second
const std::vector<std::string> kOffscreen = {"QT_QPA_PLATFORM=offscreen"};

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// A folder of the program's own, with its settings: a logbook file to create, no logbook
// program, COM1.
class ProgramFolder {
 public:
  // The process id keeps benchmarks running side by side apart, the counter the folders within one
  // process. The counter is unguarded, so folders are to be made on one thread only, as main does.
  ProgramFolder() {
    static int count = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("yaro-desktop-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    std::filesystem::create_directories(path_);
    // The temporary stream is closed at the end of this statement, so the settings are complete
    // before a child starts and before YaroStartUp begins to watch for the file being opened.
    std::ofstream(path_ / "YARO.CFG", std::ios::binary)
        << (path_ / "bench.log").string() << "\r\n\r\n1\r\n";
  }
  // The measuring functions declare their folder before the child process, so it is destroyed
  // after it and the files outlive the program that uses them.
  ~ProgramFolder() { std::filesystem::remove_all(path_); }
  // A copy would remove the same folder a second time, perhaps while the other object still needs
  // it.
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The driver's answer: the line that starts with the word, split at blanks.
std::optional<std::vector<double>> Answer(ChildProcess& driver, const std::string& word) {
  // The limit starts afresh with each line read. Lines with another first word are consumed and
  // dropped, so a later call cannot find them.
  while (std::optional<std::string> line = driver.OutLine(Clock::now() + kRunLimit)) {
    std::istringstream fields(*line);
    std::string first;
    fields >> first;
    if (first == word) {
      std::vector<double> values;
      // Stops at the first field that is no number, so callers compare the size with what they
      // expect. "IDLE 0.012 0.010 0.002" gives three values; a bare "DONE" gives an empty vector,
      // which still counts as an answer.
      for (double value = 0; fields >> value;) {
        values.push_back(value);
      }
      return values;
    }
  }
  std::fprintf(stderr, "desktop-driver antwortet nicht mit %s\n", word.c_str());
  return std::nullopt;
}

struct StartUp {
  double milliseconds = 0;
  double megabytes = 0;
};

// Takes both figures from one driver process: the time from its SHOWN line, the memory from the
// usage reported at its end.
std::optional<StartUp> DriverStartUp(const std::string& driverPath) {
  const ProgramFolder folder;
  ChildProcess driver(
      driverPath, {"startup", folder.Path().string()},
      WithStreams(Stream::DevNull(), Stream::Pipe(), Stream::DevNull(), kOffscreen));
  const std::optional<std::vector<double>> shown = Answer(driver, "SHOWN");
  // Comes before the checks so that the child has ended on the failure path too. It can wait
  // without a deadline because the driver gives up by itself after 60 s, with exit code 3.
  const ProcessResult ended = driver.Finish(Clock::time_point::max());
  if (!shown || shown->size() != 1 || ended.exitCode != 0) {
    return std::nullopt;
  }
  // SHOWN carries a moment on the monotonic clock, not a duration, so the start is subtracted on
  // the same clock: started at 100.000 and shown at 100.120 gives 120 ms.
  return StartUp{((*shown)[0] - yaro::bench::Seconds(driver.Started())) * 1e3,
                 yaro::bench::PeakMegabytes(ended.usage)};
}

// yaro itself, copied into the folder so that the settings there are its own. Its show handler
// reads YARO.CFG; the main window is painted right after.
std::optional<StartUp> YaroStartUp(const std::string& yaroPath) {
  const ProgramFolder folder;
  const std::filesystem::path program = folder.Path() / "yaro";
  std::filesystem::copy_file(yaroPath, program);
  // The watch is set before yaro starts, or an early opening of the file could be missed, and
  // after the folder has written the file, so that this writing does not count.
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ::inotify_add_watch(watch, (folder.Path() / "YARO.CFG").c_str(), IN_OPEN);

  ChildProcess yaro(
      program.string(), {},
      WithStreams(Stream::DevNull(), Stream::DevNull(), Stream::DevNull(), kOffscreen));
  pollfd opened{watch, POLLIN, 0};
  // Wakes at the first opening of the file. A timeout (0) and an error (-1) both count as not
  // read.
  const bool read = ::poll(&opened, 1, static_cast<int>(kRunLimit.count() * 1000)) == 1;
  // Taken straight after poll, so that neither closing the watch nor the second of sleep enters
  // the start-up time.
  const Clock::time_point at = Clock::now();
  ::close(watch);
  std::this_thread::sleep_for(std::chrono::seconds(1));  // the main window shown and idle
  yaro.Signal(SIGTERM);
  // The exit code is not looked at, unlike in the driver's runs, because here the benchmark itself
  // ends the program with a signal.
  const ProcessResult ended = yaro.Finish(Clock::time_point::max());
  if (!read) {
    std::fprintf(stderr, "yaro liest YARO.CFG nicht\n");
    return std::nullopt;
  }
  return StartUp{Milliseconds(at - yaro.Started()), yaro::bench::PeakMegabytes(ended.usage)};
}

// A file made and removed in turn, each a change in the folder, until the flag is set.
void ChangeFilesIn(const std::filesystem::path& folder, const std::atomic<bool>& stop) {
  // Even changes create the file, odd ones remove it. When the last change was a creation the file
  // stays behind, and ProgramFolder removes it with the folder.
  const std::filesystem::path file = folder / "wechsel.txt";
  for (int change = 0; !stop; ++change) {
    if (change % 2 == 0) {
      std::ofstream(file) << change;
    } else {
      std::filesystem::remove(file);
    }
    // The flag is looked at only between sleeps, so joining this thread can take up to one
    // interval.
    std::this_thread::sleep_for(kChangeInterval);
  }
}

// mode "idle": the program waits with the progress window; "idle-after-dialog": the same after a
// file dialog showed the program's folder, while the folder changes 20 times a second.
std::optional<double> IdleCpu(const std::string& driverPath, const std::string& mode,
                              double seconds) {
  const ProgramFolder folder;
  ChildProcess driver(
      driverPath, {mode, folder.Path().string(), std::to_string(seconds)},
      WithStreams(Stream::DevNull(), Stream::Pipe(), Stream::DevNull(), kOffscreen));
  // Declared before the thread, which holds a reference to it; it has to live until the thread is
  // joined.
  std::atomic<bool> stop = false;
  std::thread changes;
  if (mode == "idle-after-dialog") {
    changes = std::thread(ChangeFilesIn, folder.Path(), std::cref(stop));
  }
  const std::optional<std::vector<double>> idle = Answer(driver, "IDLE");
  // The answer comes only after the measured time is over, so the folder keeps changing
  // throughout. The join has to happen before any return: destroying a joinable std::thread ends
  // the process.
  stop = true;
  if (changes.joinable()) {
    changes.join();
  }
  const ProcessResult ended = driver.Finish(Clock::time_point::max());
  if (!idle || idle->size() != 3 || ended.exitCode != 0) {
    return std::nullopt;
  }
  // The first of the three values is user and system time together; the other two are its parts.
  return (*idle)[0];
}

std::optional<double> TransferMemory(const std::string& driverPath, const std::string& simPath) {
  const ProgramFolder folder;
  ChildProcess driver(
      driverPath, {"transfer", folder.Path().string(), simPath},
      WithStreams(Stream::DevNull(), Stream::Pipe(), Stream::DevNull(), kOffscreen));
  const std::optional<std::vector<double>> done = Answer(driver, "DONE");
  const ProcessResult ended = driver.Finish(Clock::time_point::max());
  // DONE carries no numbers, so only its presence is checked.
  if (!done || ended.exitCode != 0) {
    return std::nullopt;
  }
  return yaro::bench::PeakMegabytes(ended.usage);
}

// From the first byte on the wire to the dive list painted, against the time the wire takes.
std::optional<double> WireRatio(const std::string& driverPath, const std::string& simPath) {
  const ProgramFolder folder;
  ChildProcess driver(
      driverPath, {"wire", folder.Path().string(), simPath},
      WithStreams(Stream::DevNull(), Stream::Pipe(), Stream::DevNull(), kOffscreen));
  // In this mode the driver prints DONE before WIRE; Answer skips that line.
  const std::optional<std::vector<double>> wire = Answer(driver, "WIRE");
  const ProcessResult ended = driver.Finish(Clock::time_point::max());
  if (!wire || wire->size() != 2 || ended.exitCode != 0) {
    return std::nullopt;
  }
  // First byte at 50.000 and list painted at 51.075 gives 1.075 / 1.0682, about 1.006, which meets
  // the goal.
  return ((*wire)[1] - (*wire)[0]) / kWireSeconds;
}

}  // namespace

// Exit status 2 means wrong usage, 1 a failed run or a missed goal, 0 that all goals were met.
int main(int argc, char** argv) {
  if (argc < 4 || argc > 7) {
    std::fprintf(stderr,
                 "Aufruf: desktop-bench DESKTOP-DRIVER YARO YARO-SIM [LÄUFE] [SEKUNDEN] "
                 "[LEERLAUF-LÄUFE]\n");
    return 2;
  }
  const std::string driver = argv[1];
  const std::string yaro = argv[2];
  const std::string sim = argv[3];
  // The optional arguments go by position: to set the idle runs, the runs and the seconds have to
  // be given too.
  const int runs = argc >= 5 ? std::atoi(argv[4]) : 5;
  // Has to stay well below 60: the driver's own time limit runs from before its windows open and
  // includes this waiting.
  const double seconds = argc >= 6 ? std::atof(argv[5]) : 10.0;
  const int idleRuns = argc >= 7 ? std::atoi(argv[6]) : 3;

  std::vector<double> driverStartUp, driverStartUpMemory, yaroStartUp, yaroMemory, idle, memory,
      wireRatio, idleAfterDialog;
  for (int i = 1; i <= runs; ++i) {
    const std::optional<StartUp> driven = DriverStartUp(driver);
    const std::optional<StartUp> own = YaroStartUp(yaro);
    const std::optional<double> transfer = TransferMemory(driver, sim);
    const std::optional<double> wire = WireRatio(driver, sim);
    // One failed measurement ends the benchmark without a summary, so the summaries rest on
    // complete runs only.
    if (!driven || !own || !transfer || !wire) {
      return 1;
    }
    std::printf(
        "Lauf %d: Start bis Hauptfenster %.1f ms (yaro bis YARO.CFG %.1f ms), "
        "Speicher %.1f MB beim Start, %.1f MB yaro, %.1f MB mit Übertragung, "
        "%.4f der Leitungszeit bis zur Tauchgangsliste\n",
        i, driven->milliseconds, own->milliseconds, driven->megabytes, own->megabytes, *transfer,
        *wire);
    wireRatio.push_back(*wire);
    driverStartUp.push_back(driven->milliseconds);
    driverStartUpMemory.push_back(driven->megabytes);
    yaroStartUp.push_back(own->milliseconds);
    yaroMemory.push_back(own->megabytes);
    memory.push_back(*transfer);
  }
  // Counted separately because each round waits twice: with the defaults, 3 rounds of 2 * 10 s
  // take at least a minute.
  for (int i = 1; i <= idleRuns; ++i) {
    const std::optional<double> cpu = IdleCpu(driver, "idle", seconds);
    const std::optional<double> afterDialog = IdleCpu(driver, "idle-after-dialog", seconds);
    if (!cpu || !afterDialog) {
      return 1;
    }
    std::printf(
        "Leerlauf %d: CPU %.4f s in %.0f s mit dem Fortschrittsfenster, %.4f s nach einem "
        "Dateidialog bei 20 Dateiänderungen je Sekunde in seinem Ordner\n",
        i, *cpu, seconds, *afterDialog);
    idle.push_back(*cpu);
    idleAfterDialog.push_back(*afterDialog);
  }

  using yaro::bench::Goal;
  using yaro::bench::PrintResult;
  using yaro::bench::Summarize;
  // Times, CPU and memory have to be below their limit, so exactly 150 ms misses; the wire ratio
  // may equal its limit.
  const Goal startUpGoal{"< 150", [](double ms) { return ms < kGoalStartUpMilliseconds; }};
  const Goal idleGoal{"< 0.05", [](double cpu) { return cpu < kGoalIdleSeconds; }};
  const Goal memoryGoal{"< 60", [](double mb) { return mb < kGoalMegabytes; }};
  const Goal wireGoal{"<= 1.01", [](double ratio) { return ratio <= kGoalWireRatio; }};
  const yaro::bench::Summary startUp = Summarize(driverStartUp);
  const yaro::bench::Summary ownStartUp = Summarize(yaroStartUp);
  const yaro::bench::Summary waiting = Summarize(idle);
  const yaro::bench::Summary waitingAfterDialog = Summarize(idleAfterDialog);
  const yaro::bench::Summary peak = Summarize(memory);
  const yaro::bench::Summary startUpPeak = Summarize(driverStartUpMemory);
  const yaro::bench::Summary ownPeak = Summarize(yaroMemory);
  const yaro::bench::Summary toTheList = Summarize(wireRatio);
  PrintResult("Desktop start-up: process start to the main window painted (offscreen), ms", startUp,
              "%.1f", &startUpGoal);
  // Held to the same goal as the driver's start-up, although this time ends at the reading of the
  // settings, before the window is painted.
  PrintResult("yaro start-up: process start to its show handler reading YARO.CFG (offscreen), ms",
              ownStartUp, "%.1f", &startUpGoal);
  char figure[160];
  std::snprintf(figure, sizeof figure,
                "CPU of the desktop program waiting %.0f s for the device, progress window "
                "shown, s",
                seconds);
  PrintResult(figure, waiting, "%.4f", &idleGoal);
  // Overwrites the text of the previous figure, which has been passed to PrintResult by then.
  std::snprintf(figure, sizeof figure,
                "CPU of the desktop program waiting %.0f s for the device after a file dialog was "
                "used, its folder changing 20 times a second, s",
                seconds);
  PrintResult(figure, waitingAfterDialog, "%.4f", &idleGoal);
  PrintResult(
      "Desktop transfer against the wire: first byte to the dive list painted (offscreen) / "
      "1.068 s",
      toTheList, "%.4f", &wireGoal);
  PrintResult("Peak resident memory of the desktop program, whole transfer with dive list, MB",
              peak, "%.1f", &memoryGoal);
  PrintResult("Peak resident memory of the desktop program, start-up to the main window, MB",
              startUpPeak, "%.1f", &memoryGoal);
  PrintResult("Peak resident memory of yaro, main window shown for 1 s, MB", ownPeak, "%.1f",
              &memoryGoal);
  // Evaluated after all figures are printed, so a missed goal does not hide the others. Met needs
  // no using-declaration: it is found through the namespace of its arguments.
  const bool allMet = Met(startUp, startUpGoal) && Met(ownStartUp, startUpGoal) &&
                      Met(waiting, idleGoal) && Met(waitingAfterDialog, idleGoal) &&
                      Met(toTheList, wireGoal) && Met(peak, memoryGoal) &&
                      Met(startUpPeak, memoryGoal) && Met(ownPeak, memoryGoal);
  return allMet ? 0 : 1;
}
