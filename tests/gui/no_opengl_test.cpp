// A display where no OpenGL context can be had: the program must say so instead of crashing on
// its first paint.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "gui/gui_support.h"
#include "widgets/gl_availability.h"

class NoOpenGlTest : public QObject {
  Q_OBJECT

 private slots:
  void noContextCanBeHad() { QVERIFY(!morvalin::openGlAvailable()); }

  void theMessageBoxNamesTheMissingOpenGl() {
    QString shown;
    // The box is modal; answer it as soon as it is up, as a user would.
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box == nullptr || !box->isVisible()) continue;
        shown = box->text();
        box->accept();
      }
    });
    answer.start(20);
    QVERIFY(!morvalin::requireOpenGl());
    QCOMPARE(shown, morvalin::openGlMissingMessage());
    QVERIFY(shown.contains(QStringLiteral("OpenGL")));
  }
};

int main(int argc, char** argv) {
  // Qt's X11 integration then offers neither GLX nor EGL, as an X server without them does.
  qputenv("QT_XCB_GL_INTEGRATION", "none");
  NoOpenGlTest test;
  return morvalin::test::runGuiTest(argc, argv, &test);
}

#include "no_opengl_test.moc"
