/*
 * Checks at start-up that an OpenGL context of the default surface format can be created and made
 * current on an offscreen surface of the same format. requireOpenGl reports a failure on stderr
 * and in a modal box before the caller gives up.
 */
#include "widgets/gl_availability.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <cstdio>

namespace morvalin {

QString openGlMissingMessage() {
  return QCoreApplication::translate(
      "morvalin::GlAvailability",
      "Morvalin potřebuje OpenGL, ale na tomto displeji nelze vytvořit kontext OpenGL. "
      "Nainstalujte ovladač OpenGL (například Mesa) nebo program spusťte na jiném displeji.");
}

bool openGlAvailable() {
  QOpenGLContext context;
  context.setFormat(QSurfaceFormat::defaultFormat());
  if (!context.create()) return false;
  QOffscreenSurface surface;
  surface.setFormat(context.format());
  surface.create();
  // A context that exists but cannot be made current counts as missing as well.
  if (!surface.isValid() || !context.makeCurrent(&surface)) return false;
  context.doneCurrent();
  return true;
}

bool requireOpenGl() {
  if (openGlAvailable()) return true;
  const QString message = openGlMissingMessage();
  // The message also goes to stderr, in the local encoding, so it is seen even when the box is
  // not.
  std::fprintf(stderr, "morvalin: %s\n", message.toLocal8Bit().constData());
  QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), message,
                  QMessageBox::Ok);
  box.setObjectName(QStringLiteral("openGlMissingBox"));
  box.exec();
  return false;
}

}  // namespace morvalin
