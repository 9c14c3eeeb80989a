#include "app/data_page.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>
#include <string>

#include "app/controls.h"
#include "app/layout.h"
#include "data/grid_shape.h"
#include "data/measurement_document.h"
#include "data/table_content.h"
#include "data/validation.h"
#include "widgets/measurement_grid.h"

namespace morvalin {
namespace {

QStringList stepTexts(const auto& steps) {
  QStringList texts;
  for (int step : steps) texts << QString::number(step);
  return texts;
}

}  // namespace

DataPage::DataPage(MeasurementDocument& document, QWidget* parent)
    : QWidget(parent), document_(document) {
  setObjectName(QStringLiteral("dataPage"));
  grid_ = new MeasurementGrid(&document_, this);
  grid_->setObjectName(QStringLiteral("grid"));
  grid_->setGeometry(kGridLeft, kGridTop, 337, 161);
  // The zenith row and the first rows below it, as the page was drawn.
  const int firstRowHeights[] = {24, 24, 25, 24, 24};
  for (int row = 0; row < 5; ++row) grid_->setRowHeight(row, firstRowHeights[row]);
  horizontalStepLabel_ = makeLabel(this, "horizontalStepLabel", 16, 16, false);
  horizontalStepList_ =
      makeList(this, "horizontalStepList", 147, 13, 41, 21, stepTexts(kHorizontalSteps));
  verticalStepLabel_ = makeLabel(this, "verticalStepLabel", 16, 48, false);
  verticalStepList_ =
      makeList(this, "verticalStepList", 123, 46, 41, 21, stepTexts(kVerticalSteps));
  for (QComboBox* list : {horizontalStepList_, verticalStepList_}) takeWheelOnlyWithFocus(list);
  // What an empty table's status says; from the first change on, the table's judgement.
  statusLabel_ = makeLabel(this, "statusLabel", 232, 32, true);
  statusFullPixels_ = statusLabel_->font().pixelSize();
  statusLabel_->setText(tr("Zadejte data měření"));
  sizeToText(statusLabel_);
  statusLabel_->setWordWrap(true);
  setTabOrder(grid_, horizontalStepList_);
  setTabOrder(horizontalStepList_, verticalStepList_);

  // Only a user's choice reaches the change handler: selections made from code stay silent.
  connect(horizontalStepList_, &QComboBox::activated, this, [this] { onStepChosen(); });
  connect(verticalStepList_, &QComboBox::activated, this, [this] { onStepChosen(); });
  connect(grid_, &MeasurementGrid::enterPressed, this, [this] { onEnterPressed(); });
  connect(grid_, &MeasurementGrid::columnsResized, this, [this] {
    grid_->resize(grid_->gridWidth(), grid_->height());
    emit gridResized();
  });
  connect(&document_, &MeasurementDocument::stepsChanged, this, [this] { applyGridShape(); });
  connect(&document_, &MeasurementDocument::validationChanged, this, [this] { updateStatus(); });
  connect(&document_, &MeasurementDocument::noticeChanged, this, [this] { updateStatus(); });

  // The file actions at hand where the table is typed.
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_, &QWidget::customContextMenuRequested, this,
          [this](QPoint at) { showGridMenu(at); });
  // The editor covers the current cell; its own menu would hide the table's there, and a file
  // dropped on it would become the cell's text instead of being opened.
  grid_->editor()->setContextMenuPolicy(Qt::NoContextMenu);
  grid_->editor()->setAcceptDrops(false);
  applyGridShape();
}

void DataPage::setTableActions(const QList<QAction*>& fileActions,
                               const QList<QAction*>& historyActions) {
  fileActions_ = fileActions;
  historyActions_ = historyActions;
}

void DataPage::retranslate() {
  horizontalStepLabel_->setText(tr("Krok ve &vodorovné rovině:"));
  verticalStepLabel_->setText(tr("Krok ve &svislé rovině:"));
  for (QLabel* label : {horizontalStepLabel_, verticalStepLabel_}) sizeToText(label);
  // Readers announce a list by the label it is the buddy of, not by its value alone.
  horizontalStepLabel_->setBuddy(horizontalStepList_);
  verticalStepLabel_->setBuddy(verticalStepList_);
}

void DataPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeStatus();
}

void DataPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The status is judged again, so that it speaks the new language too.
  if (event->type() == QEvent::LanguageChange) updateStatus();
}

void DataPage::applyGridShape() {
  const GridShape& shape = document_.shape();
  // The lists follow the document when a step change is undone or a table is opened.
  horizontalStepList_->setCurrentIndex(
      horizontalStepList_->findText(QString::number(shape.horzStep)));
  verticalStepList_->setCurrentIndex(verticalStepList_->findText(QString::number(shape.vertStep)));
  for (int col = 0; col < shape.colCount; ++col) grid_->setSmallestColumnWidth(col, kColumnWidth);
  grid_->resize(grid_->gridWidth(), windowSizesFor(shape).gridHeight);
}

void DataPage::onStepChosen() {
  const int horizontal = horizontalStepList_->currentIndex() < 0
                             ? kHorizontalSteps[0]
                             : horizontalStepList_->currentText().toInt();
  const int vertical = verticalStepList_->currentIndex() < 0
                           ? kVerticalSteps[0]
                           : verticalStepList_->currentText().toInt();
  document_.changeSteps(horizontal, vertical);
}

void DataPage::onEnterPressed() {
  const CellIndex next = document_.confirmCell({grid_->currentCol() - 1, grid_->currentRow() - 1});
  grid_->setCurrentCell(next.direction + 1, next.angle + 1);
}

void DataPage::updateStatus() {
  // Judged here again rather than taken as stored: after a change of language the stored text
  // still speaks the old one.
  std::string status =
      validateTable(document_.shape(), document_.texts(), document_.values()).status;
  // A word on the last change goes on a line of its own below what is wrong with the table.
  if (!document_.notice().empty()) status += (status.empty() ? "" : "\n") + document_.notice();
  QString shown = QString::fromStdString(status);
  if (!recoveryWarning_.isEmpty())
    shown += (shown.isEmpty() ? QString() : QStringLiteral("\n")) + recoveryWarning_;
  statusLabel_->setText(shown);
  placeStatus();
}

void DataPage::setRecoveryWarning(const QString& warning) {
  if (warning == recoveryWarning_) return;
  recoveryWarning_ = warning;
  updateStatus();
}

void DataPage::placeStatus() {
  // One line sits where the status always was. A longer one wraps in the room right of the step
  // lists and rises so that it stays clear of the grid below; one too long for that room (an
  // import's message) is set smaller until it fits, rather than running into the grid.
  constexpr int kLeft = 232, kTop = 32, kRightMargin = 8, kSmallestPixels = 10;
  const QString text = statusLabel_->text();
  const int room = std::max(1, width() - kLeft - kRightMargin);
  QFont font = statusLabel_->font();
  QRect wrapped;
  for (int pixels = statusFullPixels_; pixels >= kSmallestPixels; --pixels) {
    if (pixels > 0) font.setPixelSize(pixels);
    wrapped =
        QFontMetrics(font).boundingRect(QRect(0, 0, room, 10 * kGridTop), Qt::TextWordWrap, text);
    if (pixels <= 0 || wrapped.height() <= kGridTop - 4) break;
  }
  statusLabel_->setFont(font);
  const QFontMetrics metrics(font);
  if (wrapped.height() <= metrics.height()) {
    statusLabel_->setGeometry(kLeft, kTop, metrics.horizontalAdvance(text), metrics.height());
    return;
  }
  statusLabel_->setGeometry(kLeft, std::clamp(kGridTop - 4 - wrapped.height(), 0, kTop), room,
                            wrapped.height());
}

void DataPage::showGridMenu(QPoint at) {
  QMenu context(this);
  context.setObjectName(QStringLiteral("gridMenu"));
  context.addActions(fileActions_);
  context.addSeparator();
  context.addActions(historyActions_);
  context.addSeparator();
  // The grid handles these keys itself; the menu shows them and does the same.
  const struct {
    const char* name;
    const char* text;
    QKeySequence keys;
    void (MeasurementGrid::*run)();
  } blockActions[] = {
      {"cutAction", QT_TR_NOOP("Vyjmout"), QKeySequence::Cut, &MeasurementGrid::cutSelection},
      {"copyAction", QT_TR_NOOP("Kopírovat"), QKeySequence::Copy, &MeasurementGrid::copySelection},
      {"pasteAction", QT_TR_NOOP("Vložit"), QKeySequence::Paste, &MeasurementGrid::pasteClipboard},
      {"deleteAction", QT_TR_NOOP("Smazat"), QKeySequence(Qt::Key_Delete),
       &MeasurementGrid::deleteSelection},
      {"selectAllAction", QT_TR_NOOP("Vybrat vše"), QKeySequence::SelectAll,
       &MeasurementGrid::selectAll},
  };
  for (const auto& entry : blockActions) {
    QAction* action = context.addAction(tr(entry.text));
    action->setObjectName(QString::fromLatin1(entry.name));
    action->setShortcut(entry.keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    MeasurementGrid* grid = grid_;
    const auto run = entry.run;
    connect(action, &QAction::triggered, grid, [grid, run] { (grid->*run)(); });
  }
  context.exec(grid_->mapToGlobal(at));
}

}  // namespace morvalin
