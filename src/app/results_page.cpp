/*
 * Turns the document's table into readable results: hemisphere figures with where they occur,
 * per-direction values for vertical planes with a facade chart, and, for luminance only, the
 * nearest CIE standard sky for a sun position. refresh() recomputes the grid, sums and summary,
 * then proposes a sun, shows the summary and fits the sky, always in that order. The stale_ flag
 * defers that work while the page is hidden until showEvent or copy needs it. sunGiven_ records
 * whether the sun came from the user or setSun rather than from the brightest place. settingSun_
 * keeps values set from code from counting as the user's choice.
 */
#include "app/results_page.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "data/measurement_document.h"
#include "data/number_syntax.h"
#include "widgets/facade_chart.h"

namespace morvalin {
namespace {

// Every string from the data side passes through here and is read as UTF-8.
QString text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

// Read-only, unselectable and without scroll bars or row numbers; the fixed vertical policy leaves
// the height to fitRows, while the last column stretches across the width.
QTableWidget* figureTable(int columns, QWidget* parent) {
  auto* table = new QTableWidget(0, columns, parent);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->verticalHeader()->hide();
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setWordWrap(false);
  table->horizontalHeader()->setStretchLastSection(true);
  table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return table;
}

// A table as tall as its rows, so that the page scrolls and the table never does.
void fitRows(QTableWidget* table) {
  table->resizeColumnsToContents();
  table->resizeRowsToContents();
  // The height is the header (if shown), every row, and the frame on both sides: a 24 px header,
  // three 20 px rows and a 1 px frame give 24 + 60 + 2 = 86.
  int height = table->horizontalHeader()->isVisible() ? table->horizontalHeader()->height() : 0;
  for (int row = 0; row < table->rowCount(); ++row) height += table->rowHeight(row);
  table->setFixedHeight(height + 2 * table->frameWidth());
}

// Figures (in column `figures`) line up on their digits.
void setRow(QTableWidget* table, int row, const QStringList& cells, int figures,
            bool bold = false) {
  // Each call makes fresh items; setItem replaces whatever the cell held. Only the `figures`
  // column is right-aligned, while `bold` marks every cell of the row.
  for (int column = 0; column < cells.size(); ++column) {
    auto* item = new QTableWidgetItem(cells[column]);
    if (column == figures) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (bold) {
      QFont font = item->font();
      font.setBold(true);
      item->setFont(font);
    }
    table->setItem(row, column, item);
  }
}

QString degrees(double value, DecimalMark mark) {
  // The number in the given decimal mark followed by the degree sign.
  return text(numberText(value, mark)) + QChar(0x00B0);
}

}  // namespace

ResultsPage::ResultsPage(MeasurementDocument& document, QWidget* parent)
    : QWidget(parent), document_(document) {
  setObjectName(QStringLiteral("resultsPage"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("resultsScroll"));
  // The content follows the scroll area's width, and the tables, sized to their rows, make the
  // page rather than themselves scroll.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll);
  auto* content = new QWidget(scroll);
  scroll->setWidget(content);
  auto* column = new QVBoxLayout(content);

  auto* top = new QHBoxLayout;
  quantityLabel_ = new QLabel(content);
  quantityLabel_->setObjectName(QStringLiteral("quantityLabel"));
  quantityLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  unitButton_ = new QPushButton(content);
  unitButton_->setObjectName(QStringLiteral("unitButton"));
  copyButton_ = new QPushButton(content);
  copyButton_->setObjectName(QStringLiteral("copyResultsButton"));
  top->addWidget(quantityLabel_, 1);
  top->addWidget(unitButton_);
  top->addWidget(copyButton_);
  column->addLayout(top);

  statusLabel_ = new QLabel(content);
  statusLabel_->setObjectName(QStringLiteral("resultsStatus"));
  statusLabel_->setWordWrap(true);
  column->addWidget(statusLabel_);

  figures_ = figureTable(4, content);
  figures_->setObjectName(QStringLiteral("figuresTable"));
  column->addWidget(figures_);

  verticalTitle_ = new QLabel(content);
  verticalTitle_->setWordWrap(true);
  column->addWidget(verticalTitle_);
  auto* facades = new QHBoxLayout;
  vertical_ = figureTable(2, content);
  vertical_->setObjectName(QStringLiteral("verticalTable"));
  vertical_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  chart_ = new FacadeChart(content);
  chart_->setObjectName(QStringLiteral("facadeChart"));
  facades->addWidget(vertical_, 0, Qt::AlignTop);
  facades->addWidget(chart_, 1);
  column->addLayout(facades);

  skyBox_ = new QGroupBox(content);
  skyBox_->setObjectName(QStringLiteral("skyBox"));
  auto* sky = new QGridLayout(skyBox_);
  sunAltitudeLabel_ = new QLabel(skyBox_);
  sunAltitude_ = new QDoubleSpinBox(skyBox_);
  sunAltitude_->setObjectName(QStringLiteral("sunAltitude"));
  sunAltitude_->setRange(0, 90);
  sunAltitude_->setDecimals(1);
  sunAltitude_->setSuffix(QStringLiteral("°"));
  sunAltitudeLabel_->setBuddy(sunAltitude_);
  sunDirectionLabel_ = new QLabel(skyBox_);
  sunDirection_ = new QDoubleSpinBox(skyBox_);
  sunDirection_->setObjectName(QStringLiteral("sunDirection"));
  // Wrapping lets stepping past 359.9 continue at 0, so the direction stays on the circle.
  sunDirection_->setRange(0, 359.9);
  sunDirection_->setDecimals(1);
  sunDirection_->setWrapping(true);
  sunDirection_->setSuffix(QStringLiteral("°"));
  sunDirectionLabel_->setBuddy(sunDirection_);
  proposeButton_ = new QPushButton(skyBox_);
  proposeButton_->setObjectName(QStringLiteral("proposeSunButton"));
  skyResult_ = new QLabel(skyBox_);
  skyResult_->setObjectName(QStringLiteral("skyResult"));
  skyResult_->setWordWrap(true);
  skyTypes_ = figureTable(3, skyBox_);
  skyTypes_->setObjectName(QStringLiteral("skyTypesTable"));
  sky->addWidget(sunAltitudeLabel_, 0, 0);
  sky->addWidget(sunAltitude_, 0, 1);
  sky->addWidget(sunDirectionLabel_, 1, 0);
  sky->addWidget(sunDirection_, 1, 1);
  sky->addWidget(proposeButton_, 0, 2, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
  sky->setColumnStretch(3, 1);
  sky->addWidget(skyResult_, 2, 0, 1, 4);
  sky->addWidget(skyTypes_, 3, 0, 1, 4);
  column->addWidget(skyBox_);
  column->addStretch(1);

  copyAction_ = new QAction(this);
  copyAction_->setShortcut(QKeySequence::Copy);
  // Ctrl+C copies only while the focus is inside this page, so other pages keep their own copy.
  copyAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(copyAction_);
  connect(copyAction_, &QAction::triggered, this, &ResultsPage::copy);
  connect(copyButton_, &QPushButton::clicked, this, &ResultsPage::copy);
  connect(proposeButton_, &QPushButton::clicked, this, [this] {
    // Clearing sunGiven_ lets later refreshes keep proposing the sun from the brightest place
    // until the user edits a value.
    sunGiven_ = false;
    proposeSun();
    showSkyFit();
  });
  for (QDoubleSpinBox* box : {sunAltitude_, sunDirection_}) {
    connect(box, &QDoubleSpinBox::valueChanged, this, [this] {
      // Values written by proposeSun or setSun must not mark the sun as given; without this guard,
      // proposing would stop further proposals.
      if (settingSun_) return;
      sunGiven_ = true;
      showSkyFit();
    });
  }
  connect(&document_, &MeasurementDocument::tableChanged, this, &ResultsPage::tableChanged);
  // The unit decides the quantity and so the figures and whether the sky fit shows; it is handled
  // like a table change.
  connect(&document_, &MeasurementDocument::unitChanged, this, &ResultsPage::tableChanged);
  // Another table: its own brightest place proposes the sun again.
  connect(&document_, &MeasurementDocument::filePathChanged, this, [this] { sunGiven_ = false; });
  retranslate();
}

void ResultsPage::setUnitAction(QAction* action) {
  unitAction_ = action;
  // The button and the action share one handler by the button triggering the action.
  connect(unitButton_, &QPushButton::clicked, action, &QAction::trigger);
}

// Both boxes change silently, then the sun counts as given; a stale page fits the sky at its next
// refresh instead.
void ResultsPage::setSun(SunPosition sun) {
  settingSun_ = true;
  sunAltitude_->setValue(sun.altitude);
  sunDirection_->setValue(sun.direction);
  settingSun_ = false;
  sunGiven_ = true;
  if (!stale_) showSkyFit();
}

SunPosition ResultsPage::sun() const {
  return {sunAltitude_->value(), sunDirection_->value()};
}

void ResultsPage::retranslate() {
  unitButton_->setText(tr("&Veličina a jednotka…"));
  copyButton_->setText(tr("&Kopírovat"));
  figures_->setHorizontalHeaderLabels({tr("Údaj"), tr("Hodnota"), tr("Jednotka"), tr("Kde")});
  vertical_->setHorizontalHeaderLabels({tr("Směr"), tr("Hodnota")});
  skyBox_->setTitle(tr("Nejbližší standardní obloha CIE"));
  sunAltitudeLabel_->setText(tr("Vý&ška slunce:"));
  sunDirectionLabel_->setText(tr("&Směr slunce:"));
  proposeButton_->setText(tr("&Navrhnout z nejjasnějšího místa"));
  skyTypes_->setHorizontalHeaderLabels({tr("Typ"), tr("Popis"), tr("Odchylka RMS")});
  // What a screen reader calls the tables.
  figures_->setAccessibleName(tr("Souhrn přes polokouli"));
  vertical_->setAccessibleName(tr("Svislé roviny podle směru"));
  skyTypes_->setAccessibleName(tr("Odchylky od oblohy CIE"));
  // Labels, descriptions and the decimal mark inside the rows depend on the language, so the rows
  // are rebuilt too, now if shown, otherwise when next shown.
  stale_ = true;
  if (isVisible()) refresh();
}

void ResultsPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The numbers' decimal mark follows the language too.
  if (event->type() == QEvent::LanguageChange) retranslate();
}

void ResultsPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (stale_) refresh();
}

void ResultsPage::tableChanged() {
  stale_ = true;
  // Hidden pages only note the change; showEvent or copy catches up.
  if (isVisible()) refresh();
}

void ResultsPage::refresh() {
  stale_ = false;
  // Old results are dropped first, so a failure shows the reason and no figures from an earlier
  // table.
  summary_.reset();
  grid_.reset();
  why_.clear();
  Result<HemisphereGrid> grid = hemisphereGrid(document_.table());
  if (grid) {
    Result<HemisphereSums> sums = hemisphereSums(*grid);
    if (sums) {
      summary_ = summarizeHemisphere(*grid, *sums, document_.unit(), document_.statedLightOutput());
      // grid_ is kept only when the sums succeed too, so the sky fit never runs without a summary.
      grid_ = std::move(*grid);
    } else {
      why_ = text(sums.error().message);
    }
  } else {
    why_ = text(grid.error().message);
  }
  // A sun the user or setSun chose survives table changes; otherwise the new table's brightest
  // place replaces it.
  if (!sunGiven_) proposeSun();
  showSummary();
  showSkyFit();
}

void ResultsPage::proposeSun() {
  if (!summary_) return;
  // The brightest place of a sky is at or near the sun.
  for (const SummaryLine& line : summary_->lines) {
    // Only the "maximum" line with a place counts; if several match, the last one wins, and with
    // none the boxes keep their values.
    if (line.key != "maximum" || !line.where) continue;
    settingSun_ = true;
    // The place's angle becomes an altitude as 90 minus it: a maximum at angle 30° gives an
    // altitude of 60°.
    sunAltitude_->setValue(90 - line.where->angle);
    sunDirection_->setValue(line.where->direction);
    settingSun_ = false;
  }
}

void ResultsPage::showSummary() {
  const DecimalMark mark = interfaceDecimalMark();
  const Quantity quantity = quantityOf(document_.unit());
  QString quantityText = tr("Veličina: %1").arg(text(quantityName(quantity)));
  if (!document_.unit().empty()) quantityText += QStringLiteral(", ") + text(document_.unit());
  quantityLabel_->setText(quantityText);

  // The status line shows only when there is no summary, with the message of whichever step
  // failed.
  statusLabel_->setVisible(!summary_);
  statusLabel_->setText(tr("Tabulka se zatím nedá sečíst: %1").arg(why_));
  figures_->setVisible(summary_.has_value());
  figures_->setRowCount(summary_ ? static_cast<int>(summary_->lines.size()) : 0);
  if (summary_) {
    for (std::size_t i = 0; i < summary_->lines.size(); ++i) {
      const SummaryLine& line = summary_->lines[i];
      setRow(figures_, static_cast<int>(i),
             {text(line.label), text(summaryNumber(line.value, mark)), text(line.unit),
              line.where ? text(summaryPlace(*line.where, mark)) : QString()},
             1);
    }
  }
  fitRows(figures_);

  // The vertical table and chart show only when there is at least one vertical value, which also
  // keeps max_element below from reading an empty range.
  const bool facades = summary_ && !summary_->vertical.empty();
  verticalTitle_->setVisible(facades);
  vertical_->setVisible(facades);
  chart_->setVisible(facades);
  if (facades) {
    verticalTitle_->setText(
        tr("%1 α, %2").arg(text(summary_->verticalLabel)).arg(text(summary_->verticalUnit)));
    vertical_->setRowCount(static_cast<int>(summary_->vertical.size()));
    for (std::size_t i = 0; i < summary_->vertical.size(); ++i)
      setRow(vertical_, static_cast<int>(i),
             {degrees(summary_->verticalDirections[i], mark),
              text(summaryNumber(summary_->vertical[i], mark))},
             1);
    fitRows(vertical_);
    const double largest = *std::max_element(summary_->vertical.begin(), summary_->vertical.end());
    // The chart's label is the largest value with its unit, as in "412 cd/m²" for values peaking
    // at 412.
    chart_->setValues(
        summary_->verticalDirections, summary_->vertical,
        document_.sense() == DirectionSense::Clockwise,
        text(summaryNumber(largest, mark)) + QChar(' ') + text(summary_->verticalUnit));
  } else {
    // Emptying the chart keeps a hidden chart from holding the previous table's values.
    chart_->setValues({}, {}, true, QString());
  }
}

void ResultsPage::showSkyFit() {
  // Reset first, so copiedText never adds a fit from an earlier sun or table.
  fit_.reset();
  const bool luminance = summary_ && summary_->quantity == Quantity::Luminance;
  skyBox_->setVisible(luminance);
  if (!luminance || !grid_) return;
  const DecimalMark mark = interfaceDecimalMark();
  Result<SkyFit> fit = fitCieSky(*grid_, sun());
  // A failed fit shows its message and an empty table, and leaves fit_ empty.
  if (!fit) {
    skyResult_->setText(text(fit.error().message));
    skyTypes_->setRowCount(0);
    fitRows(skyTypes_);
    return;
  }
  fit_ = *fit;
  skyResult_->setText(
      tr("Nejblíže je typ %1 (%2), odchylka %3 %.")
          .arg(fit->best)
          .arg(text(cieSkyDescription(fit->best)))
          .arg(text(summaryNumber(
              fit->types[static_cast<std::size_t>(fit->best - 1)].relativeRms * 100, mark))));
  skyTypes_->setRowCount(static_cast<int>(fit->types.size()));
  for (std::size_t i = 0; i < fit->types.size(); ++i) {
    const SkyTypeFit& type = fit->types[i];
    setRow(skyTypes_, static_cast<int>(i),
           {QString::number(type.number), text(cieSkyDescription(type.number)),
            text(summaryNumber(type.relativeRms * 100, mark)) + QStringLiteral(" %")},
           2, type.number == fit->best);
  }
  fitRows(skyTypes_);
}

QString ResultsPage::copiedText() const {
  // Nothing to copy without a summary; copy then leaves the clipboard untouched.
  if (!summary_) return {};
  const DecimalMark mark = interfaceDecimalMark();
  QString copied = text(summaryText(*summary_, mark));
  // The sun and sky lines, tab-separated like the summary, are added only when the fit succeeded.
  if (fit_) {
    const SunPosition given = sun();
    copied += tr("Slunce\tvýška %1, směr %2\n")
                  .arg(degrees(given.altitude, mark), degrees(given.direction, mark));
    copied += tr("Nejbližší obloha CIE\ttyp %1\t%2\n")
                  .arg(fit_->best)
                  .arg(text(cieSkyDescription(fit_->best)));
    for (const SkyTypeFit& type : fit_->types)
      copied += tr("Odchylka RMS od oblohy CIE typu %1\t%2\t%\n")
                    .arg(type.number)
                    .arg(text(summaryNumber(type.relativeRms * 100, mark)));
  }
  return copied;
}

void ResultsPage::copy() {
  // Anything new since the page was drawn counts.
  if (stale_) refresh();
  const QString copied = copiedText();
  if (!copied.isEmpty()) QApplication::clipboard()->setText(copied);
}

}  // namespace morvalin
