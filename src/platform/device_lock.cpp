#include "platform/device_lock.h"

#ifndef _WIN32
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#endif

#include <algorithm>
#include <utility>

#include "platform/system_reason.h"
#include "transfer/reception.h"

namespace yaro {

std::string PortWithDevice(const std::string& label, const std::string& device) {
  return label.empty() || label == device ? device : label + " (" + device + ")";
}

std::string LockFileName(const std::string& device) {
  // Qt drops the first five characters of any absolute path, "/dev/" for a real device; the
  // same rule finds the file that Qt writes.
  std::string name = !device.empty() && device[0] == '/' ? device.substr(5) : device;
  std::replace(name.begin(), name.end(), '/', '_');
  return "LCK.." + name;
}

DeviceLock::DeviceLock(int descriptor, std::string device)
    : descriptor_(descriptor), device_(std::move(device)) {}

DeviceLock::~DeviceLock() {
  Release();
}

DeviceLock::DeviceLock(DeviceLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), device_(std::move(other.device_)) {
  other.device_.clear();
}

DeviceLock& DeviceLock::operator=(DeviceLock&& other) noexcept {
  if (this != &other) {
    Release();
    descriptor_ = std::exchange(other.descriptor_, -1);
    device_ = std::move(other.device_);
    other.device_.clear();
  }
  return *this;
}

#ifdef _WIN32

// Windows opens a COM port for one program only.
DeviceLock DeviceLock::Claim(const std::string& path, const std::string&) {
  return DeviceLock(-1, path);
}

void DeviceLock::Release() {
  device_.clear();
}

#else

namespace {

// Where Qt SerialPort and the UUCP programs put their lock files, in Qt's order.
constexpr const char* kLockFolders[] = {"/var/lock",         "/etc/locks", "/var/spool/locks",
                                        "/var/spool/uucp",   "/tmp",       "/var/tmp",
                                        "/var/lock/lockdev", "/run/lock"};

// The device a dangling link was meant for, to name it in the message.
std::string LinkTarget(const std::string& path) {
  std::filesystem::path target = path;
  std::error_code error;
  for (int hop = 0; hop < 40 && std::filesystem::is_symlink(target, error); ++hop) {
    const std::filesystem::path next = std::filesystem::read_symlink(target, error);
    if (error) {
      break;
    }
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target.lexically_normal().string();
}

// The pid in a lock file: ten digits with leading blanks (HDB), Qt's pid line, or the old binary
// form of four bytes. 0 when there is none.
long LockFilePid(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    return 0;
  }
  struct stat info {};
  char text[64] = {};
  ssize_t got = 0;
  if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode)) {
    got = ::read(descriptor, text, sizeof text - 1);
  }
  ::close(descriptor);
  if (got == 4 && std::none_of(text, text + 4, [](char c) { return c >= '0' && c <= '9'; })) {
    std::int32_t binary = 0;
    std::memcpy(&binary, text, sizeof binary);
    return binary;
  }
  return got > 0 ? std::strtol(text, nullptr, 10) : 0;
}

// A lock file of another program that still runs. One of this process's own is left to Qt,
// which replaces a stale one; two ports of this process are kept apart by the flock.
bool HeldByALockFile(const std::string& device) {
  for (const char* folder : kLockFolders) {
    const long pid = LockFilePid(std::string(folder) + "/" + LockFileName(device));
    if (pid > 0 && pid <= INT_MAX && pid != ::getpid() &&
        (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) {
      return true;
    }
  }
  return false;
}

// Who may open the device, when its group may: membership in that group mends the refusal.
std::string AccessDenied(const std::string& device) {
  std::string message = "Der Zugriff auf " + device + " wurde verweigert";
  struct stat info {};
  if (::stat(device.c_str(), &info) == 0 && (info.st_mode & S_IRGRP) != 0) {
    const group* owner = ::getgrgid(info.st_gid);
    message += "; Mitglieder der Gruppe " +
               (owner != nullptr ? std::string(owner->gr_name) : std::to_string(info.st_gid)) +
               " dürfen ihn öffnen";
  }
  return message + ".";
}

[[noreturn]] void Refuse(int error, const std::string& label, const std::string& device) {
  switch (error) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
      throw SerialPortError("An " + PortWithDevice(label, device) +
                            " ist kein Gerät angeschlossen.");
    case EACCES:
    case EPERM:
      throw SerialPortError(AccessDenied(device));
    case EBUSY:
    case EWOULDBLOCK:
      throw SerialPortError(PortWithDevice(label, device) +
                            " wird von einem anderen Programm benutzt.");
    default:
      throw SerialPortError(PortWithDevice(label, device) +
                            " lässt sich nicht öffnen: " + SystemReason(error) + ".");
  }
}

}  // namespace

DeviceLock DeviceLock::Claim(const std::string& path, const std::string& label) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) {
    const int error = errno;
    Refuse(error, label, LinkTarget(path));
  }
  const std::string device = resolved;
  // Before the device is opened: opening a terminal line raises its modem lines.
  if (HeldByALockFile(device)) {
    Refuse(EBUSY, label, device);
  }
  const int descriptor = ::open(device.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    const int error = errno;
    Refuse(error, label, device);
  }
  DeviceLock lock(descriptor, device);
  if (::isatty(descriptor) != 1) {
    Refuse(ENOTTY, label, device);
  }
#ifdef TIOCGEXCL
  // Exclusive mode keeps out every later program but root's; root honours it here.
  int exclusive = 0;
  if (::ioctl(descriptor, TIOCGEXCL, &exclusive) == 0 && exclusive != 0) {
    Refuse(EBUSY, label, device);
  }
#endif
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    Refuse(error, label, device);
  }
  return lock;
}

void DeviceLock::Release() {
  if (descriptor_ >= 0) {
    ::close(descriptor_);
    descriptor_ = -1;
  }
  device_.clear();
}

#endif

}  // namespace yaro
