// yaro-sim as the dive computer at the end of the cable: it waits on its pseudo-terminal until
// the diver starts the transfer, then sends its memory image.
#pragma once

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace yaro::testing {

class SimulatedComputer {
 public:
  explicit SimulatedComputer(const QStringList& arguments) {
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start(YARO_SIM_PATH, arguments);
    const QDeadlineTimer deadline(20000);
    while (!process_.canReadLine() && !deadline.hasExpired() &&
           process_.state() != QProcess::NotRunning) {
      process_.waitForReadyRead(100);
    }
    device_ = QString::fromUtf8(process_.readLine()).trimmed();
    EXPECT_FALSE(device_.isEmpty()) << process_.readAllStandardError().toStdString();
  }
  ~SimulatedComputer() {
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
  SimulatedComputer(const SimulatedComputer&) = delete;
  SimulatedComputer& operator=(const SimulatedComputer&) = delete;

  const QString& Device() const { return device_; }

  // The diver starts the transfer on the device.
  void StartTransfer() {
    process_.write("\n");
    process_.waitForBytesWritten(5000);
  }

 private:
  QProcess process_;
  QString device_;
};

}  // namespace yaro::testing
