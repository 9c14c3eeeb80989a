// A run of the window for the recovery test: it types a table with keystrokes, says so on its
// output, and then lives on until the test kills it.
//
//   recovery_child [--offer] [--open FILE] [--steps H V] [COL ROW TEXT]...
//
// --offer asks for a table left by a killed run first and prints "offered NAME" or
// "offered nothing"; every question is answered no. Texts are ASCII (typed key by key).
#include <QStringList>
#include <QTextStream>

#include <cstdio>

#include "gui/gui_support.h"
#include "widgets/application.h"
#include "widgets/graph_view.h"

using namespace morvalin;
using namespace morvalin::test;

int main(int argc, char** argv) {
  setupSurfaceFormat();
  Application app(argc, argv);
  setErrorPresenter([](const QString& title, const QString& text) {
    std::fprintf(stderr, "recovery_child: %s: %s\n", qPrintable(title), qPrintable(text));
  });
  QTextStream out(stdout);
  WindowFixture fixture;
  fixture.unsavedAnswer = UnsavedChoice::Cancel;

  QStringList arguments = QCoreApplication::arguments().mid(1);
  while (!arguments.isEmpty()) {
    const QString option = arguments.takeFirst();
    if (option == QLatin1String("--offer")) {
      fixture.window().offerRecovery();
      out << "offered "
          << (fixture.recoverQuestions.isEmpty() ? QStringLiteral("nothing")
                                                 : fixture.recoverQuestions.join(QLatin1Char(' ')))
          << Qt::endl;
    } else if (option == QLatin1String("--open") && !arguments.isEmpty()) {
      if (!fixture.window().openTable(arguments.takeFirst())) return 3;
    } else if (option == QLatin1String("--steps") && arguments.size() >= 2) {
      WindowFixture::chooseItem(fixture.horizontalStepList(), arguments.takeFirst());
      WindowFixture::chooseItem(fixture.verticalStepList(), arguments.takeFirst());
    } else if (arguments.size() >= 2) {
      const int col = option.toInt();
      const int row = arguments.takeFirst().toInt();
      fixture.clickCell(col, row);
      fixture.typeText(arguments.takeFirst());
    } else {
      std::fprintf(stderr, "recovery_child: cannot read the arguments at %s\n", qPrintable(option));
      return 2;
    }
  }
  out << "typed" << Qt::endl;
  return QApplication::exec();
}
