// A transfer on the desktop from yaro-sim at COM1, with XDG_DATA_HOME in a folder of the test's
// own, so that the archive is the test's.
#pragma once

#include <QPushButton>
#include <filesystem>
#include <string>

#include "program_fixture.h"
#include "support/scoped_variable.h"
#include "support/serial_sim.h"

namespace yaro::testing {

class ArchiveTransferFixture : public ProgramTest {
 protected:
  void SetUp() override {
    script_.OnGiveUp(
        [this] { Control<QPushButton>(program_->progressWindow, "cancelButton").click(); });
  }

  // The program with the computer at COM1 and a logbook path in a folder that is there.
  void StartWith(const SerialSim& computer, const std::string& logFile) {
    Link(1, computer.device());
    WriteSettings(logFile + "\r\n\r\n1\r\n");
    Start();
    ASSERT_EQ(CheckedPort(), 1);
  }

  void SendWhenAsked(SerialSim& computer) {
    script_.When([this] { return program_->progressWindow.isVisible(); },
                 [&computer] { computer.Trigger(); });
  }

  std::string LogFile() const { return folder_.File("neu.log"); }
  std::filesystem::path Archive() const { return dataHome_.path() / "data" / "yaro" / "archive"; }

  TempFolder dataHome_;
  ScopedVariable xdgDataHome_{"XDG_DATA_HOME", dataHome_.File("data")};
};

}  // namespace yaro::testing
