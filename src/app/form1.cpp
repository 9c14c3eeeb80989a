#include "app/form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>

#include <algorithm>

#include "app/layout.h"
#include "export/jpeg_encoder.h"
#include "platform/application.h"
#include "platform/image_view.h"
#include "platform/string_grid.h"
#include "view3d/draw_area.h"

namespace morvalin {
namespace {

// Takes the wheel away from the control it watches, so the turn has no effect there.
class WheelSwallower : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Wheel; }
};

// The form was designed with an 8 pt and a 12 pt sans-serif face at 96 pixels per inch: 11
// and 16 pixels of character height.
QFont formFont(int pixelHeight) {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(pixelHeight);
  return font;
}

// Labels size themselves to their caption, trailing blanks included.
void autoSize(QLabel* label) {
  const QFontMetrics metrics(label->font());
  label->resize(metrics.horizontalAdvance(label->text()), metrics.height());
}

QLabel* makeLabel(QWidget* parent, int left, int top, const char* caption, bool large) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  if (large) label->setFont(formFont(16));
  label->move(left, top);
  autoSize(label);
  return label;
}

QComboBox* makeList(QWidget* parent, int left, int top, int width, int height,
                    const QStringList& items) {
  auto* box = new QComboBox(parent);
  box->setEditable(false);
  box->addItems(items);
  box->setGeometry(left, top, width, height);
  return box;
}

QPushButton* makeButton(QWidget* parent, int left, int top, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setGeometry(left, top, std::max(105, button->sizeHint().width()), 25);
  return button;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Morvalin"));
  setFont(formFont(11));
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  move(248, 132);
  resize(472, 419);
  CreateControls();
  ExecuteSaveDialog = [this](const SaveDialogSettings& s) { return RunSaveDialog(s); };
  EncodePicture = encodeJpeg;
  guarded([this] { FormCreate(); });
  created_ = true;
}

TForm1::~TForm1() = default;

void TForm1::CreateControls() {
  PageControl1 = new QTabWidget(this);
  PageControl1->setGeometry(16, 16, 433, 361);
  TabSheet1 = new QWidget;
  TabSheet2 = new QWidget;
  PageControl1->addTab(TabSheet1, QStringLiteral("Data"));
  PageControl1->addTab(TabSheet2, QString::fromUtf8("Obrázky"));
  PageControl1->setCurrentIndex(0);
  // A tab strip that pages with the wheel would switch pages under a wheel meant for a picture.
  PageControl1->tabBar()->installEventFilter(new WheelSwallower(PageControl1));

  StringGrid1 = new StringGrid(TabSheet1);
  StringGrid1->setGeometry(16, 80, 337, 161);
  StringGrid1->SetColCount(5);
  StringGrid1->SetRowCount(5);
  const int designedRowHeights[] = {24, 24, 25, 24, 24};
  for (int row = 0; row < 5; ++row) StringGrid1->SetRowHeights(row, designedRowHeights[row]);
  Label1 = makeLabel(TabSheet1, 16, 16, "Krok ve vodorovné rovině:", false);
  ComboBox1 = makeList(TabSheet1, 147, 13, 41, 21, {"30", "45", "60", "90"});
  Label2 = makeLabel(TabSheet1, 16, 48, "Krok ve svislé rovině:", false);
  ComboBox2 = makeList(TabSheet1, 123, 46, 41, 21, {"10", "15", "30"});
  Label3 = makeLabel(TabSheet1, 232, 32, "Zadejte data měření", true);

  Image1 = new ImageView(TabSheet2);
  Image1->setGeometry(264, 56, 105, 105);
  // The image paints every one of its pixels; nothing underneath needs repainting for it.
  Image1->setAttribute(Qt::WA_OpaquePaintEvent);
  Label4 = makeLabel(TabSheet2, 40, 16, "3D graf", true);
  Label5 = makeLabel(TabSheet2, 264, 16, "Svislý řez ve směru ", true);
  ComboBox3 = makeList(TabSheet2, 360, 14, 57, 28, {});
  ComboBox3->setFont(formFont(16));
  ComboBox3->setEnabled(false);
  CheckBox1 = new QCheckBox(QString::fromUtf8("Zobrazovat rovinu řezu na 3D grafu"), TabSheet2);
  CheckBox1->setGeometry(208, 192, std::max(193, CheckBox1->sizeHint().width()), 17);
  Button1 = makeButton(TabSheet2, 40, 296, "Uložit 3D graf");
  Button2 = makeButton(TabSheet2, 272, 296, "Uložit řez");

  // Tab order within each page.
  setTabOrder(StringGrid1, ComboBox1);
  setTabOrder(ComboBox1, ComboBox2);
  setTabOrder(ComboBox3, CheckBox1);
  setTabOrder(CheckBox1, Button1);
  setTabOrder(Button1, Button2);

  // Only a user's choice reaches the change handlers: selections made from code stay silent.
  connect(ComboBox1, &QComboBox::activated, this,
          [this] { guarded([this] { ComboBox1Change(); }); });
  connect(ComboBox2, &QComboBox::activated, this,
          [this] { guarded([this] { ComboBox1Change(); }); });
  connect(ComboBox3, &QComboBox::activated, this,
          [this] { guarded([this] { ComboBox3Change(); }); });
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { guarded([this] { CheckBox1Click(); }); });
  connect(Button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { guarded([this] { Button2Click(); }); });
  connect(PageControl1, &QTabWidget::currentChanged, this,
          [this] { guarded([this] { PageControl1Change(); }); });
  StringGrid1->OnSetEditText = [this](int col, int row, const std::string& value) {
    guarded([&] { StringGrid1SetEditText(col, row, value); });
  };
  StringGrid1->OnKeyPress = [this](char& key) { guarded([&] { StringGrid1KeyPress(key); }); };
}

void TForm1::FormCreate() {
  FData = emptyTable();
  ComboBox1->setCurrentIndex(0);
  ComboBox2->setCurrentIndex(0);
  SetupGrid();
  FDragging = false;
  FRotX = 20.0;
  FRotY = 5.0;
  FViewZ = -12.0;
  FCutDirection = 0;
  FContextStale = false;
  FormResize();
}

void TForm1::ApplyFormMinimum() {
  // The minimum is an outer size; the toolkit constrains the client area.
  const QSize frame = frameGeometry().size() - size();
  appliedFrame_ = frame;
  setMinimumSize(std::max(0, formMinWidth_ - frame.width()),
                 std::max(0, formMinHeight_ - frame.height()));
}

void TForm1::SizePageControl() {
  const QSize outer = frameGeometry().size();
  PageControl1->resize(pageWidthFor(outer.width(), PageControl1->minimumWidth()),
                       pageHeightFor(outer.height(), PageControl1->minimumHeight()));
}

void TForm1::FormResize() {
  SizePageControl();
  if (FDrawArea == nullptr) {
    FDrawArea = new TDrawArea(TabSheet2);
    FDrawArea->OnMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
      guarded([&] { DrawAreaMouseDown(x, y); });
    };
    FDrawArea->OnMouseMove = [this](Qt::KeyboardModifiers, int x, int y) {
      guarded([&] { DrawAreaMouseMove(x, y); });
    };
    FDrawArea->OnMouseUp = [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
      guarded([&] { DrawAreaMouseUp(); });
    };
    FDrawArea->move(kDrawAreaLeft, kDrawAreaTop);
    FDrawArea->show();
  }

  LayoutInput in;
  in.outerWidth = frameGeometry().width();
  in.outerHeight = frameGeometry().height();
  in.pageMinWidth = PageControl1->minimumWidth();
  in.pageMinHeight = PageControl1->minimumHeight();
  in.label4Width = Label4->width();
  in.label5Width = Label5->width();
  in.comboBox3Width = ComboBox3->width();
  in.checkBox1Width = CheckBox1->width();
  in.checkBox1Height = CheckBox1->height();
  in.button1Width = Button1->width();
  in.button2Width = Button2->width();
  const Layout l = computeLayout(in);

  FDrawArea->setGeometry(l.drawArea.left, l.drawArea.top, l.drawArea.width, l.drawArea.height);
  BindContext();
  Image1->setGeometry(l.image1.left, l.image1.top, l.image1.width, l.image1.height);
  Image1->setBitmapSize(l.image1.width, l.image1.height);
  Label4->move(l.label4Left, Label4->y());
  Label5->move(l.label5Left, Label5->y());
  ComboBox3->move(l.comboBox3Left, ComboBox3->y());
  CheckBox1->move(l.checkBox1Left, l.checkBox1Top);
  Button1->move(l.button1Left, l.button1Top);
  Button2->move(l.button2Left, l.button2Top);
}

void TForm1::WMMove() {
  SizePageControl();
  if (FDrawArea != nullptr && PageControl1->currentIndex() == 1) {
    BindContext();
  } else {
    FContextStale = true;
  }
}

void TForm1::FormPaint() {
  if (FDrawArea != nullptr && !FDrawArea->isHidden()) Render3D();
  RefreshCut();
}

void TForm1::PageControl1Change() {
  if (FContextStale) {
    if (FDrawArea != nullptr) BindContext();
    FContextStale = false;
  }
  Render3D();
  RefreshCut();
}

void TForm1::RepaintNow() {
  repaint();
  // With the OpenGL surface inside, the toolkit turns a repaint that comes within one frame of
  // the last composition into a posted request; deliver it now so the paint is never deferred.
  QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FollowFrame();
  if (created_) guarded([this] { FormResize(); });
}

void TForm1::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  FollowFrame();
  if (created_) guarded([this] { WMMove(); });
}

void TForm1::FollowFrame() {
  // A window manager may add its frame only after the window is shown; the outer minimum must
  // then be converted again, or the window could not be made as small as it should.
  if (isVisible() && frameGeometry().size() - size() != appliedFrame_) ApplyFormMinimum();
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ApplyFormMinimum();  // the frame is known now
}

void TForm1::paintEvent(QPaintEvent* event) {
  // A repaint confined to the pages (a page switch, a button's hover, the caret) needs no new
  // pictures: both are kept and shown by their own controls, and a page switch draws them itself.
  const QRect pages = PageControl1->geometry();
  const QRect dirty = event->rect();
  if (pages.contains(dirty)) return;
  painting_ = true;
  guarded([this] { FormPaint(); });
  painting_ = false;
}

void TForm1::wheelEvent(QWheelEvent* event) {
  // Only the vertical wheel zooms and steps. The toolkit reports the vertical wheel turned with
  // Alt held as a sideways turn; a real sideways scroll, or a touchpad's start and end that turn
  // nothing, must not step the direction back.
  int delta = event->angleDelta().y();
  if (delta == 0 && event->modifiers().testFlag(Qt::AltModifier)) delta = event->angleDelta().x();
  if (delta == 0) {
    event->ignore();
    return;
  }
  bool handled = false;
  guarded([&] { handled = FormMouseWheel(delta, event->globalPosition().toPoint()); });
  event->setAccepted(handled);
}

}  // namespace morvalin
