#pragma once

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

#include "app/main_window.h"
#include "data/measurement_document.h"
#include "widgets/graph_view.h"
#include "widgets/image_view.h"
#include "widgets/measurement_grid.h"

namespace morvalin::test {

// Error boxes shown while a test runs; the real box would wait for a click.
QStringList& shownErrors();

// Starts the application the way main() does (surface format first, then the application
// object) and runs one QtTest class, on a screen scaled by the given factor.
int runGuiTest(int argc, char** argv, QObject* test, const char* scaleFactor = "1");

// One main window for one test: shown at a known outer size (no window manager here: nothing
// maximizes it), its controls found by their object names, its redraws counted, and its save
// dialog and encoder answered by the test instead of a person and libjpeg.
class WindowFixture {
 public:
  explicit WindowFixture(QSize size = QSize(1000, 700));
  ~WindowFixture();

  MainWindow& window() { return *window_; }
  const MeasurementDocument& document() const { return window_->document(); }
  const PictureView& view() const { return window_->pictureView().value(); }

  // A control of the window by its object name; fails the test when there is none.
  template <typename Widget>
  Widget* find(const char* name) const {
    auto* widget = window_->findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr) qFatal("no control named %s", name);
    return widget;
  }
  QTabWidget* pages() const { return find<QTabWidget>("pages"); }
  MeasurementGrid* grid() const { return find<MeasurementGrid>("grid"); }
  QComboBox* horizontalStepList() const { return find<QComboBox>("horizontalStepList"); }
  QComboBox* verticalStepList() const { return find<QComboBox>("verticalStepList"); }
  QLabel* statusLabel() const { return find<QLabel>("statusLabel"); }
  GraphView* graphView() const { return find<GraphView>("graphView"); }
  ImageView* cutView() const { return find<ImageView>("cutView"); }
  QComboBox* cutDirectionList() const { return find<QComboBox>("cutDirectionList"); }
  QCheckBox* showCutPlaneBox() const { return find<QCheckBox>("showCutPlaneBox"); }
  QPushButton* saveGraphButton() const { return find<QPushButton>("saveGraphButton"); }
  QPushButton* saveCutButton() const { return find<QPushButton>("saveCutButton"); }

  // Pictures drawn since the window was made.
  int graphRedraws() const { return graphRedraws_; }
  int cutRedraws() const { return cutRedraws_; }

  // What the save dialog answers next (nothing: cancelled), and what it was asked with.
  std::optional<QString> saveAnswer;
  QList<SaveDialogSettings> saveQuestions;
  // How the window asks for a file name: by default it records the question and gives
  // saveAnswer; a test may put the real dialog back (SavingServices::standard()).
  std::function<std::optional<QString>(QWidget*, const SaveDialogSettings&)> askFileName;
  // The encoder the window saves with; the real one unless a test replaces it.
  PictureEncoder encoder;
  // What the question about unsaved changes answers, and the tables it was asked about. Zahodit
  // by default: a test that closes a changed window without caring goes on as before.
  UnsavedChoice unsavedAnswer = UnsavedChoice::Discard;
  QStringList unsavedQuestions;
  // What the question about a table left by a killed run answers, and the tables it named.
  bool recoverAnswer = false;
  // Whether a paste is to switch the steps, and the steps each question offered.
  bool switchStepsAnswer = true;
  QList<std::pair<int, int>> stepsQuestions;
  // What the question about the table's file changed on disk answers, and the tables it named
  // with whether a save asked it.
  DiskChoice diskAnswer = DiskChoice::Keep;
  QList<std::pair<QString, bool>> diskQuestions;
  // Whether a save leaves out the texts the current steps hide, and each question's count and
  // steps.
  bool leaveOutHiddenAnswer = true;
  QList<std::pair<int, QString>> hiddenQuestions;
  // What the unit question answers (nothing: cancelled), and the units it started from.
  std::optional<QString> unitAnswer;
  QStringList unitQuestions;
  // What the export dialog answers (nothing: cancelled), and what it proposed.
  std::optional<ExportChoice> exportAnswer;
  QList<SkyChoice> skyQuestions;
  std::optional<SkyChoice> skyAnswer;
  QList<ExportChoice> exportQuestions;
  QStringList recoverQuestions;

  // The user's actions.
  // Raises the window over the others and gives it the keyboard, as a click on it would.
  void bringToFront();
  void clickPage(int index);
  void showPictures() { clickPage(1); }
  void clickCell(int col, int row);
  void typeText(const QString& text);
  void pressEnter();
  // Chooses a list's item as a user does, through the list's activation.
  static void chooseItem(QComboBox* box, const QString& item);
  // Types a whole table through the grid: the zenith value with Enter (which fills the row),
  // then value(h, v) for every further cell in reading order.
  template <typename ValueOf>
  void typeTable(ValueOf value) {
    clickCell(1, 1);
    typeText(QString::number(value(0, 0)));
    pressEnter();
    for (int v = 1; v <= document().lastAngleIndex(); ++v) {
      for (int h = 0; h <= document().lastDirectionIndex(); ++h) {
        typeText(QString::number(value(h, v)));
        pressEnter();
      }
    }
  }
  // Opens the window's menu with its button, or the grid's menu with a right click on the
  // current cell, and clicks through the items named (an action's object name or an entry's
  // text; a submenu opens on its way), as a user does with the mouse. Returns false, with every
  // menu closed, when an item is missing or disabled; an item's action runs before it returns.
  bool chooseFromMenu(const QStringList& items);
  // The same, the menu opened by a key pressed and released on the focused control.
  bool chooseFromMenuByKey(Qt::Key key, const QStringList& items);
  bool chooseFromGridMenu(const QStringList& items);
  // The items (object name, else text) of every menu the last choice opened, in order.
  QStringList shownMenuItems;
  // A drag over the 3D view from one point to the others, in the view's coordinates.
  void dragGraph(QPoint from, const QList<QPoint>& through);
  // A vertical wheel turn with the pointer at a point of a control, or at a point of the
  // screen. Over the 3D view the turn reaches its native surface first, as on a real screen;
  // elsewhere it reaches the window, which judges it by where it is (no control under the
  // pointer takes a vertical wheel there). Returns whether the turn was used.
  bool turnWheel(QWidget* over, QPoint at, int delta, Qt::KeyboardModifiers modifiers = {});
  bool turnWheelAt(QPoint global, int delta, Qt::KeyboardModifiers modifiers = {});

 private:
  bool clickThroughPopups(const std::function<void()>& open, const QStringList& items);

  std::unique_ptr<MainWindow> window_;
  int graphRedraws_ = 0, cutRedraws_ = 0;
};

// A control's caption as the screen shows it: the mnemonic's '&' becomes an underline.
QString withoutMnemonic(QString caption);

// What the screen shows where a widget is, grabbed from the display (device pixels).
QImage onScreen(const QWidget* widget);
// A bitmap as an image in the same pixel format as onScreen's.
QImage imageOf(const Bitmap& bitmap);

// The largest difference of mean values over 16 × 16 blocks and the three channels of two
// pictures of the same size (256 for sizes that differ): JPEG keeps block means closely while it
// blurs edges and subsamples colour, so pictures that agree here are the same picture; a shift,
// flip, other scale or swapped channels shows at once.
int worstBlockDifference(const QImage& a, const QImage& b);

// A file's bytes, or "<unreadable>"; writing them, or failing the test run.
QByteArray fileBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

// Moves a window and waits until the window system has reported the move.
void moveWindow(QWidget& window, QPoint to);

}  // namespace morvalin::test

#define MORVALIN_GUI_TEST_MAIN(TestClass)                 \
  int main(int argc, char** argv) {                       \
    TestClass test;                                       \
    return morvalin::test::runGuiTest(argc, argv, &test); \
  }
