// The module behind yaro-cli's PNG and SVG pictures, on the offscreen platform unless
// QT_QPA_PLATFORM names another: yaro-cli runs without a display.
#include "cli/picture_module.h"

#include <QGuiApplication>
#include <QString>

#include "platform/profile_picture.h"

extern "C" __attribute__((visibility("default"))) void YaroRenderProfilePicture(
    const yaro::cli::PictureRequest& request, std::vector<std::uint8_t>& bytes) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // Text needs the application object; it keeps references to these while it lives.
  int argc = 1;
  char name[] = "yaro-cli";
  char* argv[] = {name, nullptr};
  const QGuiApplication application(argc, argv);

  const std::vector<yaro::ProfilePoint> points(request.points, request.points + request.pointCount);
  const QSize size(request.width, request.height);
  const QString separator = QString::fromUtf8(request.decimalSeparator);
  const QByteArray picture =
      request.format == yaro::cli::PictureFormat::Png
          ? yaro::ProfilePng(points, size, separator)
          : yaro::ProfileSvg(points, size, separator, QString::fromUtf8(request.title));
  bytes.assign(picture.begin(), picture.end());
}
