// The module behind yaro-cli's PNG and SVG pictures, always on the offscreen platform: drawing
// into a file needs no window system, whatever QT_QPA_PLATFORM names.
#include "picture_module/picture_module.h"

#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "picture/profile_picture.h"

namespace {

// The message of a fatal note, in yaro-cli's language; Qt's handler takes no context of ours.
std::string& QtFailureMessage() {
  static std::string message;
  return message;
}

// Qt's notes (such as a missing XDG_RUNTIME_DIR) are English words for developers; the diver sees
// none of them. A fatal one, Qt's plugins missing or too little memory, would abort the program:
// it ends with our message instead, before any file is written.
void HoldBackQtNote(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type == QtFatalMsg) {
    std::fputs((QtFailureMessage() + "\n").c_str(), stderr);
    std::_Exit(1);
  }
}

class QtNotesHeldBack {
 public:
  explicit QtNotesHeldBack(const char* failure)
      : previous_(qInstallMessageHandler(HoldBackQtNote)) {
    QtFailureMessage() = failure;
  }
  ~QtNotesHeldBack() { qInstallMessageHandler(previous_); }
  QtNotesHeldBack(const QtNotesHeldBack&) = delete;
  QtNotesHeldBack& operator=(const QtNotesHeldBack&) = delete;

 private:
  QtMessageHandler previous_;
};

QByteArray Paint(const yaro::cli::PictureRequest& request) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Text needs the application object; it keeps references to these while it lives.
  int argc = 1;
  char name[] = "yaro-cli";
  char* argv[] = {name, nullptr};
  const QGuiApplication application(argc, argv);

  const std::vector<yaro::ProfilePoint> points(request.points, request.points + request.pointCount);
  const QSize size(request.width, request.height);
  const QString separator = QString::fromUtf8(request.decimalSeparator);
  const yaro::ProfileAxisTitles titles{QString::fromUtf8(request.timeAxisTitle),
                                       QString::fromUtf8(request.depthAxisTitle)};
  return request.format == yaro::cli::PictureFormat::Png
             ? yaro::ProfilePng(points, request.maximumDepthCentimetres, size, separator, titles)
             : yaro::ProfileSvg(points, request.maximumDepthCentimetres, size, separator,
                                QString::fromUtf8(request.title), titles);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void YaroRenderProfilePicture(
    const yaro::cli::PictureRequest& request, std::vector<std::uint8_t>& bytes) {
  const QtNotesHeldBack heldBack(request.qtFailure);
  const QByteArray picture = Paint(request);
  bytes.assign(picture.begin(), picture.end());
}
