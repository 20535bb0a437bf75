#include "serial/device_lock.h"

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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#endif

#include <algorithm>
#include <utility>
#include <vector>

#include "files/system_reason.h"
#include "serial/serial_port_error.h"
#include "serial/terminal_device.h"

namespace yaro {

std::string PortWithDevice(const std::string& label, const std::string& device) {
  return label.empty() || label == device ? device : label + " (" + device + ")";
}

std::string LockFileName(const std::string& device) {
  // Qt drops the first five characters of any absolute path, "/dev/" for a real device; the
  // same rule finds the file that Qt writes. A shorter path keeps its name whole.
  std::string name = device.size() > 5 && device[0] == '/' ? device.substr(5) : device;
  std::replace(name.begin(), name.end(), '/', '_');
  return "LCK.." + name;
}

DeviceLock::DeviceLock(int descriptor, std::string device)
    : descriptor_(descriptor), device_(std::move(device)) {}

DeviceLock::~DeviceLock() {
  Release();
}

DeviceLock::DeviceLock(DeviceLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      device_(std::exchange(other.device_, {})),
      lockFile_(std::exchange(other.lockFile_, {})) {}

DeviceLock& DeviceLock::operator=(DeviceLock&& other) noexcept {
  if (this != &other) {
    Release();
    descriptor_ = std::exchange(other.descriptor_, -1);
    device_ = std::exchange(other.device_, {});
    lockFile_ = std::exchange(other.lockFile_, {});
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

// Where the UUCP programs put their lock files, in the order Qt SerialPort looks for them. A test
// names a folder of its own in YARO_LOCK_FOLDER, so that the lock files of other programs on the
// machine stay out of its way.
std::vector<std::string> LockFolders() {
  if (const char* folder = std::getenv("YARO_LOCK_FOLDER"); folder != nullptr && *folder != '\0') {
    return {folder};
  }
  return {"/var/lock", "/etc/locks", "/var/spool/locks",  "/var/spool/uucp",
          "/tmp",      "/var/tmp",   "/var/lock/lockdev", "/run/lock"};
}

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

// A lock file's pid and owner. The pid is ten digits with leading blanks (HDB), Qt's pid line,
// or the old binary form of four bytes; 0 when there is none, when the file cannot be read or is
// no regular file.
struct LockFileContent {
  bool there = false;
  long pid = 0;
  uid_t owner = 0;
};

LockFileContent ReadLockFile(const std::string& path) {
  LockFileContent content;
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    struct stat info {};
    content.there = ::lstat(path.c_str(), &info) == 0;
    return content;
  }
  content.there = true;
  struct stat info {};
  char text[64] = {};
  ssize_t got = 0;
  if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode)) {
    content.owner = info.st_uid;
    got = ::read(descriptor, text, sizeof text - 1);
  }
  ::close(descriptor);
  if (got == 4 && std::none_of(text, text + 4, [](char c) { return c >= '0' && c <= '9'; })) {
    std::int32_t binary = 0;
    std::memcpy(&binary, text, sizeof binary);
    content.pid = binary;
  } else if (got > 0) {
    content.pid = std::strtol(text, nullptr, 10);
  }
  if (content.pid > INT_MAX) {
    content.pid = 0;
  }
  return content;
}

// Whether a process runs, and as whom, as far as this user may see it.
struct ProcessLook {
  enum class State { Ended, Runs, Hidden } state = State::Ended;
  std::vector<uid_t> users;  // real, effective, saved and file system user; empty when hidden
  std::string program;       // its name for the diver; empty when unknown
};

std::string FirstLine(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);
  return line;
}

ProcessLook LookAtProcess(long pid) {
  ProcessLook look;
  const std::string folder = "/proc/" + std::to_string(pid);
  if (std::ifstream status(folder + "/status"); status) {
    for (std::string line; std::getline(status, line);) {
      std::istringstream fields(line);
      std::string key;
      std::string value;
      fields >> key;
      if (key == "State:" && fields >> value && (value == "Z" || value == "X")) {
        return look;  // ended, its descriptors closed, only not yet waited for
      }
      if (key == "Uid:") {
        for (unsigned long user = 0; fields >> user;) {
          look.users.push_back(static_cast<uid_t>(user));
        }
      }
    }
    if (!look.users.empty()) {
      look.state = ProcessLook::State::Runs;
      // Another user chose the name; as every name in a text, its control characters are shown
      // as \xHH, not obeyed by the terminal.
      look.program = FirstLine(folder + "/comm");
      return look;
    }
  }
  // /proc keeps the process's files from this user (hidepid) or is not there: the folder's owner
  // is the process's user; without the folder, a signal 0 tells only whether it runs.
  if (struct stat info{}; ::stat(folder.c_str(), &info) == 0) {
    look.state = ProcessLook::State::Runs;
    look.users = {info.st_uid};
    return look;
  }
  if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) {
    look.state = ProcessLook::State::Hidden;
  }
  return look;
}

enum class LockFileState {
  Absent,
  HoldsThePort,
  HoldsNothing,  // in the way at most
};

struct LockFileJudgement {
  LockFileState state = LockFileState::Absent;
  long pid = 0;
  std::string program;
};

// Anyone may write a file in /tmp or /run/lock, so a lock file holds the port only for a live
// process that runs as the file's owner; root's count for any process. Whatever else lies there
// holds nothing: the flock and the exclusive mode guard the port. A lock file with this
// process's pid is one left behind by an ended process of the same number, as two ports of this
// process are kept apart by the flock.
LockFileJudgement JudgeLockFile(const std::string& path) {
  const LockFileContent content = ReadLockFile(path);
  if (!content.there) {
    return {};
  }
  LockFileJudgement judgement{LockFileState::HoldsNothing, content.pid, {}};
  if (content.pid <= 0 || content.pid == ::getpid()) {
    return judgement;
  }
  const ProcessLook process = LookAtProcess(content.pid);
  const bool ofTheOwner =
      content.owner == 0 ||
      std::find(process.users.begin(), process.users.end(), content.owner) != process.users.end();
  // A hidden process is another user's: it may be the owner's, unless the owner is this user.
  const bool holds =
      process.state == ProcessLook::State::Runs
          ? ofTheOwner
          : process.state == ProcessLook::State::Hidden && content.owner != ::geteuid();
  if (holds) {
    judgement.state = LockFileState::HoldsThePort;
    judgement.program = process.program;
  }
  return judgement;
}

std::string Joined(const std::vector<std::string>& folders) {
  std::string text;
  for (const std::string& folder : folders) {
    text += (text.empty() ? "" : ", ") + folder;
  }
  return text;
}

// Who may open the device, when its group may: membership in that group mends the refusal.
CoreText AccessDenied(const std::string& device) {
  struct stat info {};
  if (::stat(device.c_str(), &info) == 0 && (info.st_mode & S_IRGRP) != 0) {
    const group* owner = ::getgrgid(info.st_gid);
    return CoreText(
        MarkedText(
            "yaro::CoreTexts",
            "Der Zugriff auf %1 wurde verweigert; Mitglieder der Gruppe %2 dürfen ihn öffnen."),
        {device, owner != nullptr ? std::string(owner->gr_name) : std::to_string(info.st_gid)});
  }
  return CoreText(MarkedText("yaro::CoreTexts", "Der Zugriff auf %1 wurde verweigert."), {device});
}

[[noreturn]] void Refuse(int error, const std::string& label, const std::string& device) {
  switch (error) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
      throw SerialPortError(
          CoreText(MarkedText("yaro::CoreTexts", "An %1 ist kein Gerät angeschlossen."),
                   {PortWithDevice(label, device)}));
    case EACCES:
    case EPERM:
      throw SerialPortError(AccessDenied(device));
    case EBUSY:
    case EWOULDBLOCK:
      throw SerialPortError(
          CoreText(MarkedText("yaro::CoreTexts", "%1 wird von einem anderen Programm benutzt."),
                   {PortWithDevice(label, device)}));
    default:
      throw SerialPortError(
          CoreText(MarkedText("yaro::CoreTexts", "%1 lässt sich nicht öffnen: %2."),
                   {PortWithDevice(label, device), SystemReasonText(error)}));
  }
}

// Refuses the port for a lock file that holds it, naming the program where it can be seen.
void RefuseForLockFile(const LockFileJudgement& judgement, const std::string& label,
                       const std::string& device) {
  if (judgement.state != LockFileState::HoldsThePort) {
    return;
  }
  if (judgement.program.empty()) {
    Refuse(EBUSY, label, device);
  }
  throw SerialPortError(
      CoreText(MarkedText("yaro::CoreTexts", "%1 wird vom Programm „%2“ (Prozess %3) benutzt."),
               {PortWithDevice(label, device), judgement.program, std::to_string(judgement.pid)}));
}

// A file with this process's pid, as the UUCP programs write it, under a passing name in folder;
// empty when the folder takes no file.
std::string WritePidFile(const std::string& folder) {
  std::string path = folder + "/LTMP.XXXXXX";
  const int descriptor = ::mkostemp(path.data(), O_CLOEXEC);
  if (descriptor < 0) {
    return {};
  }
  char text[16];
  const int length = std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(::getpid()));
  const bool written = ::fchmod(descriptor, 0644) == 0 &&
                       ::write(descriptor, text, static_cast<std::size_t>(length)) == length;
  ::close(descriptor);
  if (!written) {
    ::unlink(path.c_str());
    return {};
  }
  return path;
}

enum class Placement { Taken, LeftInTheWay, NotHere };

// Links the pid file into place, so that no other program ever reads it half written. A lock
// file that holds nothing is replaced; where the folder keeps it (another user's, with the
// sticky bit, or a folder), it stays, and the port goes without a lock file.
Placement PlaceLockFile(const std::string& pidFile, const std::string& path,
                        const std::string& label, const std::string& device) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (::link(pidFile.c_str(), path.c_str()) == 0) {
      return Placement::Taken;
    }
    if (errno != EEXIST) {
      return Placement::NotHere;
    }
    const LockFileJudgement judgement = JudgeLockFile(path);
    RefuseForLockFile(judgement, label, device);
    if (judgement.state == LockFileState::HoldsNothing && ::unlink(path.c_str()) != 0 &&
        errno != ENOENT) {
      return Placement::LeftInTheWay;
    }
  }
  Refuse(EBUSY, label, device);
}

// This process's lock file in the first folder that takes one; empty when one that holds nothing
// is in the way.
std::string TakeLockFile(const std::vector<std::string>& folders, const std::string& label,
                         const std::string& device) {
  for (const std::string& folder : folders) {
    const std::string pidFile = WritePidFile(folder);
    if (pidFile.empty()) {
      continue;
    }
    const std::string path = folder + "/" + LockFileName(device);
    Placement placement = Placement::NotHere;
    try {
      placement = PlaceLockFile(pidFile, path, label, device);
    } catch (...) {
      ::unlink(pidFile.c_str());
      throw;
    }
    ::unlink(pidFile.c_str());
    if (placement != Placement::NotHere) {
      return placement == Placement::Taken ? path : std::string();
    }
  }
  throw SerialPortError(CoreText(
      MarkedText("yaro::CoreTexts",
                 "Für %1 lässt sich keine Sperrdatei anlegen: Kein Sperrordner nimmt eine Datei "
                 "auf (%2)."),
      {PortWithDevice(label, device), Joined(folders)}));
}

}  // namespace

DeviceLock DeviceLock::Claim(const std::string& path, const std::string& label) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) {
    const int error = errno;
    Refuse(error, label, LinkTarget(path));
  }
  const std::string device = resolved;
  // Before the device is opened: opening a terminal line raises its modem lines, and opening
  // some other device does something of its own.
  if (KindOfDevice(device) == DeviceKind::Other) {
    Refuse(ENOTTY, label, device);
  }
  const std::vector<std::string> folders = LockFolders();
  for (const std::string& folder : folders) {
    RefuseForLockFile(JudgeLockFile(folder + "/" + LockFileName(device)), label, device);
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
  lock.lockFile_ = TakeLockFile(folders, label, device);
  return lock;
}

void DeviceLock::Release() {
  if (!lockFile_.empty()) {
    ::unlink(lockFile_.c_str());
    lockFile_.clear();
  }
  if (descriptor_ >= 0) {
    ::close(descriptor_);
    descriptor_ = -1;
  }
  device_.clear();
}

#endif

}  // namespace yaro
