// The desktop program in a folder of its own: the executable's path names the folder, so that
// YARO.CFG and the COM links are the test's. XDG_CONFIG_HOME names a folder of the test's as well,
// so that the user's own configuration folder plays no part.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/program.h"
#include "support/fault_injection.h"
#include "support/scoped_variable.h"
#include "support/temp_folder.h"
#include "window_script.h"

namespace yaro::testing {

class ProgramTest : public ::testing::Test {
 protected:
  // Creates the windows, hidden, as the start-up does.
  void Create() {
    program_ = std::make_unique<Program>(QString::fromStdString((programFolder_ / "yaro").string()),
                                         watchedPortFolders_);
    ends_ = std::make_unique<QSignalSpy>(&program_->mainWindow, &MainWindow::programEndRequested);
  }

  // Creates the windows and shows the main window; the script answers what comes up meanwhile.
  void Start() {
    Create();
    program_->Start();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&program_->mainWindow));
  }

  // COM1 to COM4 as links in the program's folder: present ports lead to a pseudo-terminal of
  // the test's, the others nowhere, so that the machine's own ports play no part.
  void SetPresentPorts(const std::vector<int>& present) {
    for (int number = 1; number <= 4; ++number) {
      const bool there = std::find(present.begin(), present.end(), number) != present.end();
      Link(number, there ? PresentDevice() : folder_.File("absent"));
    }
    for (int number : present) {
      if (number > 4) {
        Link(number, PresentDevice());
      }
    }
  }

  // The terminal that present ports lead to; nothing sends on it.
  std::string PresentDevice() const { return presentTerminal_.device(); }
  QString PresentDeviceText() const { return QString::fromStdString(PresentDevice()); }

  void Link(int number, const std::string& target) {
    const std::filesystem::path link = programFolder_ / ("COM" + std::to_string(number));
    std::filesystem::remove(link);
    std::filesystem::create_symlink(target, link);
  }

  void WriteSettings(const std::string& text) { WriteText(SettingsPath(), text); }
  std::string SettingsPath() const { return (programFolder_ / "YARO.CFG").string(); }
  bool SettingsWritten() const { return std::filesystem::exists(SettingsPath()); }
  std::string Settings() const {
    const std::vector<std::uint8_t> bytes = ReadBytes(SettingsPath());
    return {bytes.begin(), bytes.end()};
  }

  // The next about box or disclaimer: the two share a class, the form tells them apart.
  UiScript& OnAboutBox(std::function<void(InformationDialog&)> action) {
    return script_.OnModal<InformationDialog>("AboutBox", std::move(action));
  }
  UiScript& OnDisclaimer(std::function<void(InformationDialog&)> action) {
    return script_.OnModal<InformationDialog>("DisclaimerDialog", std::move(action));
  }

  // The transfer that the button started runs from the event loop, the script acting meanwhile,
  // until the session has told the main window what became of it.
  void WaitForTheTransfer() {
    if (!QTest::qWaitFor([this] { return !program_->transferSession.Running(); },
                         UiScript::kGiveUpMilliseconds + 10000)) {
      ADD_FAILURE() << "the transfer did not end";
    }
  }

  MainWindow& Main() { return program_->mainWindow; }
  yaro::Settings& State() { return program_->settings; }
  int Ends() const { return static_cast<int>(ends_->count()); }

  template <typename T>
  T& Control(QWidget& window, const char* name) {
    T* control = window.findChild<T*>(name);
    if (control == nullptr) {
      ADD_FAILURE() << "no control " << name;
      throw std::runtime_error(name);
    }
    return *control;
  }
  QLineEdit& LogFilePathEdit() { return Control<QLineEdit>(Main(), "logFilePathEdit"); }
  QLineEdit& LogbookProgramPathEdit() {
    return Control<QLineEdit>(Main(), "logbookProgramPathEdit");
  }
  QPushButton& TransferButton() { return Control<QPushButton>(Main(), "transferButton"); }
  QRadioButton& PortButton(int number) {
    const std::string name = "com" + std::to_string(number) + "Button";
    return Control<QRadioButton>(Main(), name.c_str());
  }
  QAction& MenuItem(const char* name) { return Control<QAction>(Main(), name); }

  // The number of the checked port button, 0 when none is checked.
  int CheckedPort() {
    for (int number = 1; number <= 4; ++number) {
      if (PortButton(number).isChecked()) {
        return number;
      }
    }
    return 0;
  }

  std::vector<int> EnabledPorts() {
    std::vector<int> enabled;
    for (int number = 1; number <= 4; ++number) {
      if (PortButton(number).isEnabled()) {
        enabled.push_back(number);
      }
    }
    return enabled;
  }

  // The user's configuration folder of YARO: XDG_CONFIG_HOME/yaro, neither of them there yet.
  std::filesystem::path ConfigFolder() const { return configHome_.path() / "xdg" / "yaro"; }

  TempFolder folder_;
  TestTerminal presentTerminal_;
  std::filesystem::path programFolder_ = folder_.path();  // a test may put the program deeper
  TempFolder configHome_;
  ScopedVariable xdgConfigHome_{"XDG_CONFIG_HOME", configHome_.File("xdg")};
  // The folders whose changes have the port buttons checked again: none unless a test names its
  // own, so that a port plugged into the machine meanwhile plays no part.
  QStringList watchedPortFolders_;
  UiScript script_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<QSignalSpy> ends_;
};

inline constexpr const char* kLogPrompt = "Pfad zur .log Datei eingeben !";
inline constexpr const char* kProgramPrompt = "Pfad zum Logbuch-Programm eingeben !";

}  // namespace yaro::testing
