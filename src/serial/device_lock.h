// One reader per serial device. Two programs that read the same line split its bytes between
// them, and both transfers fail, so a port is claimed before it is used, in this order: the
// device behind any links, refused unless it is a terminal; the UUCP lock files of other
// programs, of which only one naming a live process of its owner holds the port; the device
// opened, refused when another program has it in exclusive mode (TIOCGEXCL), which root could
// otherwise pass; an exclusive flock on the device itself, which also binds root and a second
// link to the same device. Last, a UUCP lock file of this process tells the other programs.
#pragma once

#include <string>

namespace yaro {

class DeviceLock {
 public:
  DeviceLock() = default;
  ~DeviceLock();
  DeviceLock(DeviceLock&& other) noexcept;
  DeviceLock& operator=(DeviceLock&& other) noexcept;
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

  // Resolves path to its device and holds that device for this process until Release. label is
  // how the diver knows the port (COMn, or the path given). Throws SerialPortError with the
  // cause in German when the device is absent, no terminal, forbidden, or held by another
  // program, and when no lock folder takes a lock file.
  static DeviceLock Claim(const std::string& path, const std::string& label);

  // The device behind the links; empty when nothing is claimed.
  const std::string& Device() const { return device_; }

  // The device opened for reading, without blocking; -1 when nothing is claimed.
  int Descriptor() const { return descriptor_; }

  void Release();

 private:
  DeviceLock(int descriptor, std::string device);

  int descriptor_ = -1;
  std::string device_;
  std::string lockFile_;  // this process's UUCP lock file; empty when it has none
};

// "COM1 (/dev/ttyUSB0)", or the device alone when the diver named it so.
std::string PortWithDevice(const std::string& label, const std::string& device);

// The lock file's name for a device, as Qt SerialPort and the UUCP programs name it:
// "LCK.." and the path without "/dev/", its slashes turned into underscores. Any path has one.
std::string LockFileName(const std::string& device);

}  // namespace yaro
