// Seeded random input into a real window, as a careless user would give it.
//
// Data page: after every event each cell's value is the reading of its text, the grid and its
// editor show the document's texts, and the status label and the direction list say what a
// fresh validation of the document says (a step change validates nothing, so until the next
// cell is written they keep what they said).
//
// Pictures page: nothing crashes and no error box appears; no picture that reaches the screen
// leaves an OpenGL error behind; the controls agree with the document, and the 3D view holds the
// picture of the document whenever something on the page has drawn it.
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
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTabWidget>
#include <QWindow>

#include <optional>
#include <random>
#include <string>

#include "data/number_syntax.h"
#include "data/validation.h"
#include "gui/gui_support.h"
#include "view3d/scene.h"

using namespace morvalin;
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

std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

}  // namespace

class MonkeyTest : public QObject {
  Q_OBJECT

  std::optional<WindowFixture> fixture_;
  int framesChecked_ = 0;
  QList<GLenum> glErrors_;

  // Empty when the data page is consistent; otherwise what is wrong.
  QString dataPageFault() {
    const MeasurementDocument& doc = fixture_->document();
    MeasurementGrid* grid = fixture_->grid();
    for (int h = 0; h < kMaxDirections; ++h) {
      for (int v = 0; v < kMaxAngles; ++v) {
        const double entry = doc.values()[at(h)][at(v)];
        const double reading = cellValue(doc.text({h, v})).value_or(-1.0);
        if (!(entry == reading))
          return QStringLiteral(
                     "cell (direction %1, angle %2) holds %3 but the value is %4, not %5")
              .arg(h)
              .arg(v)
              .arg(quoted(doc.text({h, v})))
              .arg(entry, 0, 'g', 17)
              .arg(reading, 0, 'g', 17);
      }
    }
    if (doc.horizontalStep() != fixture_->horizontalStepList()->currentText().toInt() ||
        doc.verticalStep() != fixture_->verticalStepList()->currentText().toInt() ||
        doc.lastDirectionIndex() != grid->colCount() - 2 ||
        doc.lastAngleIndex() != grid->rowCount() - 2)
      return QStringLiteral("the steps %1/%2 do not match the lists or the grid")
          .arg(doc.horizontalStep())
          .arg(doc.verticalStep());
    const int col = grid->currentCol(), row = grid->currentRow();
    if (col < 1 || col >= grid->colCount() || row < 1 || row >= grid->rowCount())
      return QStringLiteral("the current cell (%1, %2) is outside the grid").arg(col).arg(row);
    // A cell shows its text with the interface's decimal mark; the editor shows the cell's text
    // that way too, or as it is being typed.
    const auto shown = [&doc](int c, int r) {
      return QString::fromStdString(
          shownCellText(doc.text({c - 1, r - 1}), interfaceDecimalMark()));
    };
    for (int c = 1; c < grid->colCount(); ++c) {
      for (int r = 1; r < grid->rowCount(); ++r) {
        if (grid->cellText(c, r) != shown(c, r))
          return QStringLiteral("the grid shows '%1' at (%2, %3), the document holds %4")
              .arg(grid->cellText(c, r))
              .arg(c)
              .arg(r)
              .arg(quoted(doc.text({c - 1, r - 1})));
      }
    }
    if (grid->editor()->text() != QString::fromStdString(doc.text({col - 1, row - 1})) &&
        grid->editor()->text() != shown(col, row))
      return QStringLiteral("the editor shows '%1' but cell (%2, %3) holds %4")
          .arg(grid->editor()->text())
          .arg(col)
          .arg(row)
          .arg(quoted(doc.text({col - 1, row - 1})));

    // The status follows every change: texts, steps, pastes, undo and redo alike.
    const Validation fresh = validateTable(doc.shape(), doc.texts(), doc.values());
    QString status = QString::fromStdString(fresh.status);
    const bool enabled = fresh.directionsEnabled;
    // A paste that had no room for some cells says so after the status.
    if (!doc.notice().empty())
      status += (status.isEmpty() ? "" : "\n") + QString::fromStdString(doc.notice());
    if (fixture_->statusLabel()->text() != status)
      return QStringLiteral("the status reads '%1', expected '%2'")
          .arg(fixture_->statusLabel()->text(), status);
    if (fixture_->cutDirectionList()->isEnabled() != enabled)
      return QStringLiteral("the direction list is %1").arg(enabled ? "disabled" : "enabled");
    return {};
  }

  // One random user action on the data page; returns what it was.
  QString dataPageEvent(Random& rnd) {
    MeasurementGrid* grid = fixture_->grid();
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
        const QPoint point(rnd.below(grid->width()), rnd.below(grid->height()));
        QTest::mouseClick(grid, Qt::LeftButton, {}, point);
        return QStringLiteral("click at %1,%2").arg(point.x()).arg(point.y());
      }
      case 8: {
        const bool horizontal = rnd.chance(0.5);
        QComboBox* box = horizontal ? fixture_->horizontalStepList() : fixture_->verticalStepList();
        const QString item = box->itemText(rnd.below(box->count()));
        WindowFixture::chooseItem(box, item);
        return QStringLiteral("step list %1 item %2").arg(horizontal ? 1 : 2).arg(item);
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

  // A pointer event over the 3D view, where the window system delivers it: to the view's own
  // native surface.
  void sendMouse(QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
    QWindow* surface = fixture_->graphView()->surfaceWindow();
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(local), QPointF(local), QPointF(surface->mapToGlobal(local)),
                      button, buttons, {});
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(surface, &event);
  }

  // A value for a cell that keeps the pictures interesting: mostly drawable, sometimes zero,
  // negative, huge, tiny or not a number at all.
  std::string pictureValue(Random& rnd) {
    static const char* const odd[] = {"0", "-3", "1e300", "1e-300", "abc", "", "1e308", "0,0001"};
    if (rnd.chance(0.7)) return std::to_string(rnd.between(1, 50));
    return odd[rnd.below(std::size(odd))];
  }

  // One random user action around the pictures page; returns what it was. Cell texts and steps
  // are changed behind the page, on the data page's controls, which only a test can reach while
  // the pictures are shown.
  QString picturesPageEvent(Random& rnd, bool& pressed) {
    GraphView* view = fixture_->graphView();
    static const int weights[] = {30, 5, 5, 6, 3, 3, 4, 3, 3, 6, 1};
    const QPoint inView(rnd.between(-20, view->width() + 20),
                        rnd.between(-20, view->height() + 20));
    switch (rnd.pick(weights)) {
      case 0:
        sendMouse(QEvent::MouseMove, inView, pressed ? Qt::LeftButton : Qt::NoButton);
        return QStringLiteral("move to %1,%2").arg(inView.x()).arg(inView.y());
      case 1:
        sendMouse(QEvent::MouseButtonPress, inView, Qt::LeftButton);
        pressed = true;
        return QStringLiteral("press at %1,%2").arg(inView.x()).arg(inView.y());
      case 2:
        sendMouse(QEvent::MouseButtonRelease, inView, Qt::NoButton);
        pressed = false;
        return QStringLiteral("release at %1,%2").arg(inView.x()).arg(inView.y());
      case 3: {
        QWidget* targets[] = {view, fixture_->cutView(), fixture_->showCutPlaneBox(),
                              fixture_->find<QWidget>("picturesPage")};
        QWidget* target = targets[rnd.below(4)];
        const QPoint point(rnd.below(std::max(1, target->width())),
                           rnd.below(std::max(1, target->height())));
        const int delta =
            rnd.chance(0.8) ? (rnd.chance(0.5) ? 120 : -120) : rnd.between(-1200, 1200);
        fixture_->turnWheel(target, point, delta);
        return QStringLiteral("wheel %1 on %2").arg(delta).arg(target->objectName());
      }
      case 4: {
        const Qt::Key key = rnd.chance(0.5) ? Qt::Key_Down : Qt::Key_Up;
        QTest::keyClick(fixture_->cutDirectionList(), key);  // ignored while the list is disabled
        return QStringLiteral("direction key %1").arg(key, 0, 16);
      }
      case 5:
        QTest::mouseClick(fixture_->showCutPlaneBox(), Qt::LeftButton);
        return QStringLiteral("check box");
      case 6: {
        const QSize size(rnd.between(300, 1400), rnd.between(250, 1100));
        fixture_->window().resize(size);
        return QStringLiteral("resize to %1x%2").arg(size.width()).arg(size.height());
      }
      case 7: {
        const QPoint to(rnd.between(-100, 600), rnd.between(-100, 400));
        fixture_->window().move(to);
        return QStringLiteral("move window to %1,%2").arg(to.x()).arg(to.y());
      }
      case 8: {
        const int page = rnd.below(2);
        fixture_->clickPage(page);
        return QStringLiteral("page %1").arg(page);
      }
      case 9: {
        MeasurementGrid* grid = fixture_->grid();
        const int col = rnd.between(1, grid->colCount() - 1);
        const int row = rnd.between(1, grid->rowCount() - 1);
        const std::string value = pictureValue(rnd);
        // The whole text replaced at once, as a paste over a selection replaces it.
        grid->setCurrentCell(col, row);
        grid->editor()->selectAll();
        grid->editor()->insert(QString::fromStdString(value));
        return QStringLiteral("cell %1,%2 := %3").arg(col).arg(row).arg(quoted(value));
      }
      default: {
        QComboBox* box =
            rnd.chance(0.5) ? fixture_->horizontalStepList() : fixture_->verticalStepList();
        const QString item = box->itemText(rnd.below(box->count()));
        WindowFixture::chooseItem(box, item);
        return QStringLiteral("step list item %1").arg(item);
      }
    }
  }

  // Empty when the pictures page agrees with the document; otherwise what is wrong.
  // `pictureCurrent`: nothing has changed the document behind the page since it last drew.
  QString picturesPageFault(bool pictureCurrent) {
    const MeasurementDocument& doc = fixture_->document();
    const PictureView& view = fixture_->view();
    if (fixture_->showCutPlaneBox()->isChecked() != view.viewpoint.showCutPlane)
      return QStringLiteral("the box says %1, the view %2")
          .arg(fixture_->showCutPlaneBox()->isChecked())
          .arg(view.viewpoint.showCutPlane);
    const int index = fixture_->cutDirectionList()->currentIndex();
    if (doc.cutDirectionAt(index) != view.cutDirection)
      return QStringLiteral("the list shows entry %1, the cut is at %2 degrees")
          .arg(index)
          .arg(view.cutDirection);
    if (pictureCurrent && picturesShown() &&
        !(fixture_->graphView()->frame() == graphFrame(doc.table(), view)))
      return QStringLiteral("the 3D view holds another picture than the document's");
    return {};
  }

  bool picturesShown() const {
    return fixture_->pages()->currentIndex() == 1 && fixture_->graphView()->isVisible();
  }

 private slots:
  void init() {
    shownErrors().clear();
    framesChecked_ = 0;
    glErrors_.clear();
    fixture_.emplace();
  }
  void cleanup() { fixture_.reset(); }

  void dataPage() {
    const std::uint32_t seed = testSeed();
    Random rnd(seed);
    EventLog log;
    fixture_->clickCell(1, 1);
    for (int n = 0; n < kDataEvents; ++n) {
      const QString event = dataPageEvent(rnd);
      log.add(QStringLiteral("#%1 %2").arg(n).arg(event));
      if (n % 25 == 0) QCoreApplication::processEvents();  // paints now and then
      const QString fault = dataPageFault();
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
    // The view's context is current while it reports a picture on the screen: the moment to ask
    // it for any error its drawing has left.
    connect(fixture_->graphView(), &GraphView::frameShown, this, [this] {
      QOpenGLContext* context = QOpenGLContext::currentContext();
      if (context == nullptr) return;
      ++framesChecked_;
      QOpenGLFunctions* gl = context->functions();
      for (GLenum e = gl->glGetError(); e != GL_NO_ERROR && glErrors_.size() < 8;
           e = gl->glGetError())
        glErrors_ << e;
    });
    fixture_->typeTable([](int h, int v) { return 3 + (h * 5 + v * 3) % 17; });
    fixture_->showPictures();

    bool pressed = false;
    bool pictureCurrent = true;
    for (int n = 0; n < kPictureEvents; ++n) {
      const int redrawsBefore = fixture_->graphRedraws();
      const QString event = picturesPageEvent(rnd, pressed);
      log.add(QStringLiteral("#%1 %2").arg(n).arg(event));
      QCoreApplication::processEvents();
      if (event.startsWith(QStringLiteral("cell")) || event.startsWith(QStringLiteral("step")))
        pictureCurrent = false;
      else if (fixture_->graphRedraws() != redrawsBefore)
        pictureCurrent = true;
      const auto context = [&] {
        return QStringLiteral("seed %1, event %2").arg(seed).arg(n) + QStringLiteral(":\n  ") +
               log.tail();
      };

      QVERIFY2(shownErrors().isEmpty(), qPrintable(shownErrors().join('\n') + '\n' + context()));
      QVERIFY2(
          glErrors_.isEmpty(),
          qPrintable(QStringLiteral("OpenGL error 0x%1 after ").arg(glErrors_.value(0), 0, 16) +
                     context()));
      const QString fault = picturesPageFault(pictureCurrent);
      QVERIFY2(fault.isEmpty(), qPrintable(fault + '\n' + context()));
    }
    // Pictures reached the screen: the error check above ran, not merely passed for want of one.
    QVERIFY(framesChecked_ > 0);
  }
};

MORVALIN_GUI_TEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
