// desktop-driver: the desktop program's windows, started the way yaro starts them, with a hand on
// their buttons, so that desktop-bench can time and measure what a user would do. The program's
// folder (YARO.CFG, the COM links) is the one given. Modes:
//   startup FOLDER             prints "SHOWN t" once the main window is painted, then ends
//   idle FOLDER SECONDS        presses the transfer button with COM1 silent and prints
//                              "IDLE cpu user system", the CPU seconds used while the progress
//                              window was shown for SECONDS, then cancels
//   idle-after-dialog FOLDER SECONDS
//                              the same after the logbook file dialog, showing FOLDER, was opened
//                              and cancelled
//   transfer FOLDER YARO-SIM   a whole transfer of the sample image from yaro-sim, the dive list
//                              accepted; prints "DONE" once the program has ended with the file
//   wire FOLDER YARO-SIM       the same at the line's own rate; prints "WIRE first listed", the
//                              first byte on the wire as yaro-sim reports it and the dive list's
//                              first paint, once the program has ended with the file
//   logbook FOLDER             triggers "Tauchbuch…" on the archive of XDG_DATA_HOME and prints
//                              "LOGBOOK ms lines leftOut": the milliseconds from the trigger to
//                              the window's first paint, its list's lines and 1 when it says that
//                              the history left something out, else 0
// t, first and listed are on the monotonic clock, in seconds.
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desktop/logbook_window.h"
#include "desktop/program.h"
#include "seconds.h"
#include "silent_terminal.h"
#include "support/child_process.h"
#include "window_system/application_setup.h"

namespace {

using yaro::bench::Clock;

constexpr int kGiveUpMilliseconds = 60000;
// How yaro-sim names the moment of its first byte on its error output.
constexpr const char* kSentLine = "erstes Byte bei ";

// Runs the action once, after the widget's first paint of the next showing has been done.
class AfterFirstPaint : public QObject {
 public:
  AfterFirstPaint(QWidget& widget, std::function<void()> action) : action_(std::move(action)) {
    widget.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && action_) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, std::exchange(action_, nullptr));
    }
    return false;
  }

 private:
  std::function<void()> action_;
};

// Runs the action inside the window's modal loop, once it has been shown.
class OnceShown : public QObject {
 public:
  OnceShown(QWidget& widget, std::function<void()> action) : action_(std::move(action)) {
    widget.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && action_) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, std::exchange(action_, nullptr));
    }
    return false;
  }

 private:
  std::function<void()> action_;
};

// Cancels every file dialog as soon as it is shown.
class CancelsFileDialogs : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (auto* dialog = qobject_cast<QFileDialog*>(watched);
        dialog && event->type() == QEvent::Show) {
      QTimer::singleShot(0, dialog, &QDialog::reject);
    }
    return false;
  }
};

void Trigger(QWidget& window, const char* name) {
  if (auto* action = window.findChild<QAction*>(name)) {
    action->trigger();
    return;
  }
  std::fprintf(stderr, "desktop-driver: kein Menüpunkt %s\n", name);
  std::_Exit(1);
}

void Press(QWidget& window, const char* name) {
  if (auto* button = window.findChild<QPushButton*>(name)) {
    button->click();
    return;
  }
  std::fprintf(stderr, "desktop-driver: kein Knopf %s\n", name);
  std::_Exit(1);
}

void LinkCom1(const std::filesystem::path& folder, const std::string& device) {
  const std::filesystem::path link = folder / "COM1";
  std::filesystem::remove(link);
  std::filesystem::create_symlink(device, link);
}

rusage Usage() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage;
}

double CpuSeconds(const rusage& from, const rusage& to, bool user) {
  return user ? yaro::bench::Seconds(to.ru_utime) - yaro::bench::Seconds(from.ru_utime)
              : yaro::bench::Seconds(to.ru_stime) - yaro::bench::Seconds(from.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc >= 3 ? argv[1] : "";
  const bool withSimulator = mode == "transfer" || mode == "wire";
  const bool idle = mode == "idle" || mode == "idle-after-dialog";
  const bool known = ((mode == "startup" || mode == "logbook") && argc == 3) ||
                     (idle && argc == 4) || (withSimulator && argc == 4);
  if (!known) {
    std::fprintf(stderr,
                 "Aufruf: desktop-driver startup ORDNER | idle ORDNER SEKUNDEN | "
                 "idle-after-dialog ORDNER SEKUNDEN | transfer ORDNER YARO-SIM | "
                 "wire ORDNER YARO-SIM | logbook ORDNER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[2];

  // As yaro's main() does.
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  yaro::PrepareApplication(application);
  QTimer::singleShot(kGiveUpMilliseconds, [] {
    std::fprintf(stderr, "desktop-driver: keine Antwort der Fenster\n");
    std::_Exit(3);
  });

  std::optional<yaro::bench::SilentTerminal> silent;
  std::unique_ptr<yaro::testing::ChildProcess> simulator;
  if (idle) {
    silent.emplace();
    LinkCom1(folder, silent->Device());
  } else if (withSimulator) {
    using yaro::testing::Stream;
    const std::vector<std::string> pace =
        mode == "wire" ? std::vector<std::string>{} : std::vector<std::string>{"--fast"};
    simulator = std::make_unique<yaro::testing::ChildProcess>(
        argv[3], pace,
        yaro::testing::WithStreams(Stream::Pipe(), Stream::Pipe(),
                                   mode == "wire" ? Stream::Pipe() : Stream::DevNull()));
    const std::optional<std::string> device =
        simulator->OutLine(Clock::now() + std::chrono::seconds(10));
    if (!device) {
      std::fprintf(stderr, "desktop-driver: yaro-sim nennt kein Terminal\n");
      return 1;
    }
    LinkCom1(folder, *device);
  }

  yaro::Program program(QString::fromStdString((folder / "yaro").string()));
  QObject::connect(&program.mainWindow, &yaro::MainWindow::programEndRequested, &application,
                   [] { QCoreApplication::exit(0); });

  std::optional<Clock::time_point> listed;  // the dive list's first paint
  std::unique_ptr<QObject> watchers[3];
  if (mode == "startup") {
    watchers[0] = std::make_unique<AfterFirstPaint>(program.mainWindow, [] {
      std::printf("SHOWN %.6f\n", yaro::bench::Seconds(Clock::now()));
      QCoreApplication::exit(0);
    });
  } else if (mode == "logbook") {
    auto* logbook = program.mainWindow.findChild<yaro::LogbookWindow*>();
    if (logbook == nullptr) {
      std::fprintf(stderr, "desktop-driver: kein Tauchbuch-Fenster\n");
      return 1;
    }
    watchers[0] =
        std::make_unique<AfterFirstPaint>(program.mainWindow, [&program, logbook, &watchers] {
          const Clock::time_point triggered = Clock::now();
          watchers[1] = std::make_unique<AfterFirstPaint>(*logbook, [logbook, triggered] {
            const double milliseconds =
                std::chrono::duration<double, std::milli>(Clock::now() - triggered).count();
            std::printf("LOGBOOK %.3f %d %d\n", milliseconds,
                        logbook->findChild<QListWidget*>("diveList")->count(),
                        logbook->findChild<QPlainTextEdit*>("leftOutText")->isVisible() ? 1 : 0);
            QCoreApplication::exit(0);
          });
          Trigger(program.mainWindow, "logbookAction");
        });
  } else if (idle) {
    const int milliseconds = static_cast<int>(std::atof(argv[3]) * 1000);
    const bool dialogFirst = mode == "idle-after-dialog";
    if (dialogFirst) {
      application.installEventFilter(new CancelsFileDialogs);
    }
    watchers[0] = std::make_unique<AfterFirstPaint>(program.mainWindow, [&program, dialogFirst] {
      if (dialogFirst) {
        Trigger(program.mainWindow, "logFilePathAction");  // returns once it is cancelled
      }
      Press(program.mainWindow, "transferButton");
    });
    watchers[1] =
        std::make_unique<AfterFirstPaint>(program.progressWindow, [&program, milliseconds] {
          const rusage from = Usage();
          QTimer::singleShot(milliseconds, &program.progressWindow, [&program, from] {
            const rusage to = Usage();
            const double user = CpuSeconds(from, to, true);
            const double system = CpuSeconds(from, to, false);
            std::printf("IDLE %.6f %.6f %.6f\n", user + system, user, system);
            Press(program.progressWindow, "cancelButton");
            QCoreApplication::exit(0);
          });
        });
  } else {
    watchers[0] = std::make_unique<AfterFirstPaint>(
        program.mainWindow, [&program] { Press(program.mainWindow, "transferButton"); });
    watchers[1] = std::make_unique<AfterFirstPaint>(program.progressWindow,
                                                    [&simulator] { simulator->Write("\n"); });
    if (mode == "wire") {
      watchers[2] = std::make_unique<AfterFirstPaint>(program.diveListDialog, [&program, &listed] {
        listed = Clock::now();
        Press(program.diveListDialog, "okButton");
      });
    } else {
      watchers[2] = std::make_unique<OnceShown>(
          program.diveListDialog, [&program] { Press(program.diveListDialog, "okButton"); });
    }
  }
  program.Start();
  const int result = QApplication::exec();
  if (withSimulator) {
    if (program.diveListDialog.Transfer().logbook.diveCount == 0 ||
        !std::filesystem::exists(program.settings.logFilePath)) {
      std::fprintf(stderr, "desktop-driver: keine Logbuch-Datei\n");
      return 1;
    }
    std::printf("DONE\n");
  }
  if (mode == "wire") {
    const std::optional<std::string> sent =
        simulator->ErrLineWith(kSentLine, Clock::now() + std::chrono::seconds(10));
    double first = 0;
    if (!sent || !listed ||
        std::sscanf(sent->c_str() + sent->find(kSentLine), "erstes Byte bei %lf", &first) != 1) {
      std::fprintf(stderr, "desktop-driver: yaro-sim meldet das erste Byte nicht\n");
      return 1;
    }
    std::printf("WIRE %.6f %.6f\n", first, yaro::bench::Seconds(*listed));
  }
  std::fflush(stdout);
  return result;
}
