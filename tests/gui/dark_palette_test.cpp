// The window under a dark desktop palette, as a user of a dark theme sees it: the grid's lines
// and the marked cell's value stay readable, and the pictures keep the white ground a report
// needs.
#include <QApplication>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPalette>

#include <cstdlib>

#include "gui/gui_support.h"

using namespace morvalin::test;

namespace {

QPalette darkPalette() {
  QPalette dark;
  const QColor window(0x2d, 0x2d, 0x2d), base(0x24, 0x24, 0x24), ink(0xe0, 0xe0, 0xe0);
  dark.setColor(QPalette::Window, window);
  dark.setColor(QPalette::WindowText, ink);
  dark.setColor(QPalette::Base, base);
  dark.setColor(QPalette::AlternateBase, window);
  dark.setColor(QPalette::Text, ink);
  dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
  dark.setColor(QPalette::ButtonText, ink);
  dark.setColor(QPalette::Light, QColor(0x3a, 0x3a, 0x3a));
  dark.setColor(QPalette::Mid, QColor(0x26, 0x26, 0x26));
  dark.setColor(QPalette::Dark, QColor(0x1c, 0x1c, 0x1c));
  dark.setColor(QPalette::Shadow, QColor(0x2a, 0x2a, 0x2a));
  dark.setColor(QPalette::Highlight, QColor(0x3d, 0x6e, 0xa8));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  return dark;
}

// The colour most pixels of the area have: a cell's ground under its text and marks.
QColor groundOf(const QImage& image, const QRect& area) {
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
  QRgb most = 0;
  int mostCount = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > mostCount) most = it.key(), mostCount = it.value();
  return QColor(most);
}

}  // namespace

class DarkPaletteTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setPalette(darkPalette()); }

  void theGridAndThePicturesReadUnderADarkTheme() {
    WindowFixture fixture;
    fixture.typeTable([](int h, int v) { return 1 + h + v; });
    // A negative value: the status names it and the grid marks its cell.
    fixture.clickCell(4, 3);
    fixture.typeText(QStringLiteral("-5"));
    fixture.clickCell(2, 2);
    morvalin::MeasurementGrid* grid = fixture.grid();
    const QImage shown = onScreen(grid);
    const QColor ink = QApplication::palette().color(QPalette::Text);

    // Lines between data cells and between header cells stand out from the cells.
    const QRect data = grid->cellRect(6, 5), header = grid->cellRect(6, 0);
    const struct {
      QPoint line;
      QRect cell;
    } lines[] = {{QPoint(data.right() + 1, data.center().y()), data},
                 {QPoint(data.center().x(), data.bottom() + 1), data},
                 {QPoint(header.right() + 1, header.center().y()), header}};
    for (const auto& [line, cell] : lines) {
      const int ground = groundOf(shown, cell).lightness();
      QVERIFY2(std::abs(shown.pixelColor(line).lightness() - ground) >= 48,
               qPrintable(shown.pixelColor(line).name()));
    }
    // The theme's light text on the marked cell's ground.
    const QColor marked = groundOf(shown, grid->cellRect(4, 3));
    QVERIFY2(std::abs(marked.lightness() - ink.lightness()) >= 96, qPrintable(marked.name()));
    // A plain cell keeps the theme's own ground.
    QCOMPARE(groundOf(shown, grid->cellRect(7, 7)).rgb(),
             QApplication::palette().color(QPalette::Base).rgb());

    // The pictures are for reports: white around the cut.
    fixture.clickCell(4, 3);
    fixture.typeText(QStringLiteral("5"));
    fixture.showPictures();
    const QImage cut = onScreen(fixture.cutView());
    QCOMPARE(cut.pixelColor(2, 2).rgb(), QColor(Qt::white).rgb());
    QCOMPARE(groundOf(cut, cut.rect()).rgb(), QColor(Qt::white).rgb());
  }
};

MORVALIN_GUI_TEST_MAIN(DarkPaletteTest)
#include "dark_palette_test.moc"
