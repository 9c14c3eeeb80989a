// Seeded random input into a real window, as a careless user would give it.
//
// Data page: after every event each data cell's table entry is the reading of its text, the
// editor shows the current cell's text, and the status label and the direction list say what
// a fresh validation of the grid says (a step change validates nothing, so until the next
// reported edit they keep what they said). Pictures page: nothing crashes, the OpenGL context
// never records an error and no error box appears.
//
// MORVALIN_MONKEY_SEED=<n> runs another sequence; a failure names the seed and the last events.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QWheelEvent>

#include <cmath>
#include <deque>
#include <random>

#include "data/number_syntax.h"
#include "data/validation.h"
#include "gui/gui_support.h"
#include "platform/image_view.h"
#include "platform/string_grid.h"
#include "view3d/draw_area.h"

using morvalin::TForm1;
using namespace morvalin::test;

namespace {

constexpr int kDataEvents = 100000;
constexpr int kPictureEvents = 3000;

std::uint32_t testSeed() {
  const QByteArray text = qgetenv("MORVALIN_MONKEY_SEED");
  return text.isEmpty() ? 20240611u : text.toUInt();
}

// What a user might type: mostly the pieces of numbers, but also blanks, letters, Czech
// letters and signs that never belong in a number.
const QString kTyped = QString::fromUtf8(
    "0123456789012345678901234567890123456789"
    ",.,.,.eEeE+-+- -  "
    "abcxyzXe$%/*()'\"~_#"
    "ěščřžýáíéůúňťďĚŠČŘŽÝÁÍÉŮÚŇŤĎ");

// Texts for the clipboard: numbers, near-numbers, rubbish, blanks, line breaks, long runs.
const char* const kPasted[] = {"12,5",
                               "3.5",
                               "-2",
                               "1e5",
                               "1e",
                               "  7",
                               "7 ",
                               ".",
                               ",",
                               "e5",
                               "1.2.3",
                               "1 000",
                               "abc",
                               "0",
                               "-0",
                               "1e308",
                               "1e309",
                               "1e-400",
                               "99999999999999999999999",
                               "\t7",
                               "8\n9",
                               "\n",
                               "",
                               "4,2e+1",
                               "+.5E-3",
                               "ř",
                               "0x10",
                               "1,5\r\n"};

// A key press and release as the window system delivers them, with any text (QTest's own
// helpers can type only Latin-1).
void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent event(type, key, modifiers, text);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);
  }
}

void choose(QComboBox* box, int index) {
  box->setCurrentIndex(index);
  emit box->activated(index);
}

class Random {
 public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(engine_); }
  // Index of a weight, chosen in proportion to the weights.
  template <std::size_t N>
  int pick(const int (&weights)[N]) {
    return std::discrete_distribution<int>(std::begin(weights), std::end(weights))(engine_);
  }

 private:
  std::mt19937 engine_;
};

// The last events, for the failure message.
class EventLog {
 public:
  void add(QString text) {
    if (events_.size() == 12) events_.pop_front();
    events_.push_back(std::move(text));
  }
  QString tail() const { return events_.join(QStringLiteral("\n  ")); }

 private:
  QStringList events_;
};

QString quoted(const std::string& text) {
  return QLatin1Char('\'') + QString::fromStdString(text) + QLatin1Char('\'');
}

}  // namespace

class MonkeyTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TForm1> form;
  int reportedEdits = 0;

  // Counts every edit the grid reports, so the test knows when validation has run.
  void countReports() {
    auto original = form->StringGrid1->OnSetEditText;
    form->StringGrid1->OnSetEditText = [this, original](int col, int row,
                                                        const std::string& value) {
      ++reportedEdits;
      original(col, row, value);
    };
  }

  // Empty when the data page is consistent; otherwise what is wrong.
  QString dataPageFault(bool validationCurrent, const QString& keptStatus, bool keptEnabled) {
    morvalin::StringGrid* grid = form->StringGrid1;
    for (int col = 1; col <= morvalin::kMaxDirections; ++col) {
      for (int row = 1; row <= morvalin::kMaxAngles; ++row) {
        const double entry = form->FData[col - 1][row - 1];
        const double reading = morvalin::cellValue(grid->Cells(col, row));
        if (!(entry == reading))
          return QStringLiteral("cell (%1, %2) holds %3 but the table %4, not %5")
              .arg(col)
              .arg(row)
              .arg(quoted(grid->Cells(col, row)))
              .arg(entry, 0, 'g', 17)
              .arg(reading, 0, 'g', 17);
      }
    }
    if (grid->editor()->text().toStdString() != grid->Cells(grid->Col(), grid->Row()))
      return QStringLiteral("the editor shows '%1' but cell (%2, %3) holds %4")
          .arg(grid->editor()->text())
          .arg(grid->Col())
          .arg(grid->Row())
          .arg(quoted(grid->Cells(grid->Col(), grid->Row())));
    if (form->FHorzStep != form->ComboBox1->currentText().toInt() ||
        form->FVertStep != form->ComboBox2->currentText().toInt() ||
        form->FHorzLast != grid->ColCount() - 2 || form->FVertLast != grid->RowCount() - 2)
      return QStringLiteral("the steps %1/%2 do not match the lists or the grid")
          .arg(form->FHorzStep)
          .arg(form->FVertStep);

    QString status = keptStatus;
    bool enabled = keptEnabled;
    if (validationCurrent) {
      const morvalin::Validation fresh = morvalin::validateCells(
          grid->ColCount(), grid->RowCount(),
          [grid](int col, int row) -> const std::string& { return grid->Cells(col, row); },
          form->FData);
      status = QString::fromStdString(fresh.status);
      enabled = fresh.directionsEnabled;
    }
    if (form->Label3->text() != status)
      return QStringLiteral("the status reads '%1', expected '%2'")
          .arg(form->Label3->text(), status);
    if (form->ComboBox3->isEnabled() != enabled)
      return QStringLiteral("the direction list is %1").arg(enabled ? "disabled" : "enabled");
    return {};
  }

  // One random user action on the data page; returns what it was.
  QString dataPageEvent(Random& rnd) {
    morvalin::StringGrid* grid = form->StringGrid1;
    QLineEdit* editor = grid->editor();
    static const int weights[] = {40, 8, 3, 6, 9, 2, 1, 6, 1, 2, 2, 1};
    switch (rnd.pick(weights)) {
      case 0: {
        const QString c = kTyped.mid(rnd.below(static_cast<int>(kTyped.size())), 1);
        sendKey(editor, 0, Qt::NoModifier, c);
        return QStringLiteral("type '%1'").arg(c);
      }
      case 1:
        QTest::keyClick(editor, Qt::Key_Backspace);
        return QStringLiteral("Backspace");
      case 2:
        QTest::keyClick(editor, Qt::Key_Delete);
        return QStringLiteral("Delete");
      case 3:
        QTest::keyClick(editor, rnd.chance(0.5) ? Qt::Key_Return : Qt::Key_Enter);
        return QStringLiteral("Enter");
      case 4: {
        const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
        const Qt::Key key = keys[rnd.below(4)];
        Qt::KeyboardModifiers mods;
        if (rnd.chance(0.2)) mods |= Qt::ControlModifier;
        if (rnd.chance(0.15)) mods |= Qt::ShiftModifier;
        QTest::keyClick(editor, key, mods);
        return QStringLiteral("arrow %1 mods %2").arg(key, 0, 16).arg(int(mods), 0, 16);
      }
      case 5: {
        const Qt::Key key = rnd.chance(0.5) ? Qt::Key_Home : Qt::Key_End;
        const Qt::KeyboardModifiers mods = rnd.chance(0.3) ? Qt::ControlModifier : Qt::NoModifier;
        QTest::keyClick(editor, key, mods);
        return QStringLiteral("Home/End %1 mods %2").arg(key, 0, 16).arg(int(mods), 0, 16);
      }
      case 6: {
        const Qt::Key key = rnd.chance(0.5) ? Qt::Key_PageUp : Qt::Key_PageDown;
        QTest::keyClick(editor, key);
        return QStringLiteral("Page %1").arg(key, 0, 16);
      }
      case 7: {
        // Anywhere on the grid, headers and grid lines included.
        const QPoint at(rnd.below(grid->width()), rnd.below(grid->height()));
        QTest::mouseClick(grid, Qt::LeftButton, {}, at);
        return QStringLiteral("click at %1,%2").arg(at.x()).arg(at.y());
      }
      case 8: {
        QComboBox* box = rnd.chance(0.5) ? form->ComboBox1 : form->ComboBox2;
        const int index = rnd.below(box->count());
        choose(box, index);
        return QStringLiteral("step list %1 item %2")
            .arg(box == form->ComboBox1 ? 1 : 2)
            .arg(box->itemText(index));
      }
      case 9: {
        QString text = QString::fromUtf8(kPasted[rnd.below(std::size(kPasted))]);
        if (rnd.chance(0.1)) text = text.repeated(rnd.between(2, 40));
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        return QStringLiteral("paste '%1'").arg(text.left(40));
      }
      case 10: {
        const Qt::Key keys[] = {Qt::Key_A, Qt::Key_X, Qt::Key_Z, Qt::Key_Y, Qt::Key_C};
        const Qt::Key key = keys[rnd.below(5)];
        QTest::keyClick(editor, key, Qt::ControlModifier);
        return QStringLiteral("Ctrl+%1").arg(QChar(key));
      }
      default: {
        // Tab leaves the grid; the next click or key comes back to it.
        QTest::keyClick(editor, rnd.chance(0.5) ? Qt::Key_Tab : Qt::Key_Backtab);
        return QStringLiteral("Tab");
      }
    }
  }

  void expectNoGlError(const QString& context) {
    if (!form->FDrawArea->HasContext()) return;
    form->FDrawArea->makeCurrent();
    QList<GLenum> errors;
    for (GLenum e = glGetError(); e != GL_NO_ERROR && errors.size() < 8; e = glGetError())
      errors << e;
    form->FDrawArea->doneCurrent();
    QVERIFY2(
        errors.isEmpty(),
        qPrintable(
            QStringLiteral("OpenGL error 0x%1 after %2").arg(errors.value(0), 0, 16).arg(context)));
  }

  void sendWheel(QWidget* target, QPoint local, int delta) {
    QWheelEvent event(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);
  }

  void sendMouse(QEvent::Type type, QWidget* target, QPoint local, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, {});
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);
  }

  // A value for a cell that keeps the pictures interesting: mostly drawable, sometimes zero,
  // negative, huge, tiny or not a number at all.
  std::string pictureValue(Random& rnd) {
    static const char* const odd[] = {"0", "-3", "1e300", "1e-300", "abc", "", "1e308", "0,0001"};
    if (rnd.chance(0.7)) return std::to_string(rnd.between(1, 50));
    return odd[rnd.below(std::size(odd))];
  }

  // One random user action around the pictures page; returns what it was.
  QString picturesPageEvent(Random& rnd, bool& pressed) {
    morvalin::TDrawArea* area = form->FDrawArea;
    static const int weights[] = {30, 5, 5, 6, 3, 3, 4, 3, 3, 6, 1};
    const QPoint inArea(rnd.between(-20, area->width() + 20),
                        rnd.between(-20, area->height() + 20));
    switch (rnd.pick(weights)) {
      case 0:
        sendMouse(QEvent::MouseMove, area, inArea, pressed ? Qt::LeftButton : Qt::NoButton);
        return QStringLiteral("move to %1,%2").arg(inArea.x()).arg(inArea.y());
      case 1:
        sendMouse(QEvent::MouseButtonPress, area, inArea, Qt::LeftButton);
        pressed = true;
        return QStringLiteral("press at %1,%2").arg(inArea.x()).arg(inArea.y());
      case 2:
        sendMouse(QEvent::MouseButtonRelease, area, inArea, Qt::NoButton);
        pressed = false;
        return QStringLiteral("release at %1,%2").arg(inArea.x()).arg(inArea.y());
      case 3: {
        QWidget* targets[] = {area, form->Image1, form->CheckBox1, form->TabSheet2};
        QWidget* target = targets[rnd.below(4)];
        const QPoint at(rnd.below(std::max(1, target->width())),
                        rnd.below(std::max(1, target->height())));
        const int delta =
            rnd.chance(0.8) ? (rnd.chance(0.5) ? 120 : -120) : rnd.between(-1200, 1200);
        sendWheel(target, at, delta);
        return QStringLiteral("wheel %1 on %2").arg(delta).arg(target->metaObject()->className());
      }
      case 4: {
        const Qt::Key key = rnd.chance(0.5) ? Qt::Key_Down : Qt::Key_Up;
        QTest::keyClick(form->ComboBox3, key);  // ignored while the list is disabled
        return QStringLiteral("direction key %1").arg(key, 0, 16);
      }
      case 5:
        QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
        return QStringLiteral("check box");
      case 6: {
        const QSize size(rnd.between(300, 1400), rnd.between(250, 1100));
        form->resize(size);
        return QStringLiteral("resize to %1x%2").arg(size.width()).arg(size.height());
      }
      case 7: {
        const QPoint to(rnd.between(-100, 600), rnd.between(-100, 400));
        form->move(to);
        return QStringLiteral("move window to %1,%2").arg(to.x()).arg(to.y());
      }
      case 8: {
        const int page = rnd.below(2);
        clickPage(*form, page);
        return QStringLiteral("page %1").arg(page);
      }
      case 9: {
        const int col = rnd.between(1, form->StringGrid1->ColCount() - 1);
        const int row = rnd.between(1, form->StringGrid1->RowCount() - 1);
        const std::string value = pictureValue(rnd);
        form->StringGrid1->SetCells(col, row, value);
        form->StringGrid1SetEditText(col, row, value);
        return QStringLiteral("cell %1,%2 := %3").arg(col).arg(row).arg(quoted(value));
      }
      default: {
        QComboBox* box = rnd.chance(0.5) ? form->ComboBox1 : form->ComboBox2;
        const int index = rnd.below(box->count());
        choose(box, index);
        return QStringLiteral("step list item %1").arg(box->itemText(index));
      }
    }
  }

 private slots:
  void init() {
    shownErrors().clear();
    form = std::make_unique<TForm1>();
    showAt(*form, 1000, 700);
  }
  void cleanup() { form.reset(); }

  void dataPage() {
    const std::uint32_t seed = testSeed();
    Random rnd(seed);
    EventLog log;
    countReports();
    clickCell(*form, 1, 1);

    QString keptStatus = form->Label3->text();
    bool keptEnabled = form->ComboBox3->isEnabled();
    bool validationCurrent = true;
    for (int n = 0; n < kDataEvents; ++n) {
      const int reportsBefore = reportedEdits;
      const QString statusBefore = form->Label3->text();
      const bool enabledBefore = form->ComboBox3->isEnabled();
      const int hBefore = form->FHorzStep, vBefore = form->FVertStep;
      const QString event = dataPageEvent(rnd);
      log.add(QStringLiteral("#%1 %2").arg(n).arg(event));
      if (n % 25 == 0) QCoreApplication::processEvents();  // paints now and then

      if (reportedEdits != reportsBefore) {
        validationCurrent = true;
      } else if (form->FHorzStep != hBefore || form->FVertStep != vBefore ||
                 event.startsWith(QStringLiteral("step"))) {
        // A step change validates nothing: the status stays until the next reported edit.
        if (validationCurrent) {
          keptStatus = statusBefore;
          keptEnabled = enabledBefore;
        }
        validationCurrent = false;
      }
      const QString fault = dataPageFault(validationCurrent, keptStatus, keptEnabled);
      QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("seed %1, event %2: %3\n  %4")
                                               .arg(seed)
                                               .arg(n)
                                               .arg(fault, log.tail())));
    }
    QVERIFY2(shownErrors().isEmpty(), qPrintable(shownErrors().join('\n')));
  }

  void picturesPage() {
    const std::uint32_t seed = testSeed();
    Random rnd(seed);
    EventLog log;
    typeTable(*form, [](int h, int v) { return 3 + (h * 5 + v * 3) % 17; });
    clickPage(*form, 1);

    bool pressed = false;
    for (int n = 0; n < kPictureEvents; ++n) {
      const QString event = picturesPageEvent(rnd, pressed);
      log.add(QStringLiteral("#%1 %2").arg(n).arg(event));
      QCoreApplication::processEvents();
      expectNoGlError(QStringLiteral("seed %1, event %2:\n  %3").arg(seed).arg(n).arg(log.tail()));
      if (QTest::currentTestFailed()) return;
      QVERIFY2(shownErrors().isEmpty(),
               qPrintable(QStringLiteral("seed %1, event %2 showed %3\n  %4")
                              .arg(seed)
                              .arg(n)
                              .arg(shownErrors().join('\n'), log.tail())));
    }
  }
};

MORVALIN_GUI_TEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
