#include "LabelsDialog.h"

#include "LabelSheetPreview.h"
#include "PdfSaving.h"

#include "app/texts/ErrorTexts.h"
#include "app/texts/LabelTexts.h"
#include "app/widgets/ScreenPlacement.h"
#include "common/Prompts.h"
#include "labels/LabelError.h"
#include "labels/LabelPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kCustomChoice = -1; // the combo's data for "Personalizzato"
constexpr double kLargestShiftMm = 20;
constexpr int kMostBlocksNamed = 10; // a message box holds no more

struct CountBox
{
    const char *objectName;
    const QString &text;
    int LabelSheet::*member;
    int maximum;
};

struct LengthBox
{
    const char *objectName;
    const QString &text;
    double LabelSheet::*member;
    double maximum;
};

const std::array<CountBox, 2> kCountBoxes = {{
    {"ColonneSpin", LabelTexts::kColumns, &LabelSheet::columns, 10},
    {"RigheSpin", LabelTexts::kRows, &LabelSheet::rows, 40},
}};

const std::array<LengthBox, 6> kLengthBoxes = {{
    {"LarghezzaSpin", LabelTexts::kWidth, &LabelSheet::widthMm, LabelSheet::kPaperWidthMm},
    {"AltezzaSpin", LabelTexts::kHeight, &LabelSheet::heightMm, LabelSheet::kPaperHeightMm},
    {"MargineAltoSpin", LabelTexts::kTop, &LabelSheet::topMm, LabelSheet::kPaperHeightMm},
    {"MargineSinistroSpin", LabelTexts::kLeft, &LabelSheet::leftMm, LabelSheet::kPaperWidthMm},
    {"PassoOrizzontaleSpin", LabelTexts::kPitchX, &LabelSheet::pitchXMm, LabelSheet::kPaperWidthMm},
    {"PassoVerticaleSpin", LabelTexts::kPitchY, &LabelSheet::pitchYMm, LabelSheet::kPaperHeightMm},
}};

QString millimetres(double value)
{
    return QLocale(QLocale::Italian).toString(value, 'f', value == std::floor(value) ? 0 : 1);
}

QString sheetName(const LabelSheet &sheet)
{
    const QString size = LabelTexts::kSheetSize.arg(sheet.columns)
                             .arg(sheet.rows)
                             .arg(millimetres(sheet.widthMm), millimetres(sheet.heightMm));
    return sheet.product.isEmpty() ? size : LabelTexts::kSheetWithProduct.arg(size, sheet.product);
}

QDoubleSpinBox *lengthSpin(const char *name, double minimum, double maximum)
{
    auto *spin = new QDoubleSpinBox;
    spin->setObjectName(QLatin1String(name));
    spin->setLocale(QLocale(QLocale::Italian));
    spin->setRange(minimum, maximum);
    spin->setDecimals(2);
    spin->setSingleStep(0.1);
    spin->setSuffix(LabelTexts::kMmSuffix);
    return spin;
}

QPushButton *button(const char *name, const QString &text)
{
    auto *pushButton = new QPushButton(text);
    pushButton->setObjectName(QLatin1String(name));
    pushButton->setAutoDefault(false);
    return pushButton;
}

} // namespace

LabelsDialog::LabelsDialog(Setup setup, Prompts &prompts, PdfFileChooser &chooser, QWidget *parent)
    : QDialog(parent), m_setup(std::move(setup)), m_prompts(prompts), m_chooser(chooser),
      m_store(m_setup.settingsFolder), m_settings(m_store.load())
{
    setObjectName(QStringLiteral("EtichetteDialog"));
    setWindowTitle(LabelTexts::kTitle);
    buildControls();
    fillSheets();
    showSheet();
}

void LabelsDialog::buildControls()
{
    m_count = new QLabel(LabelTexts::addressCount(int(m_setup.addresses.size())));
    m_count->setObjectName(QStringLiteral("IndirizziLabel"));
    m_sheetChoice = new QComboBox;
    m_sheetChoice->setObjectName(QStringLiteral("FoglioCombo"));
    // A sheet is found by any part of its name: its size, or the code printed on the box.
    m_sheetChoice->setEditable(true);
    m_sheetChoice->setInsertPolicy(QComboBox::NoInsert);
    m_sheetChoice->completer()->setFilterMode(Qt::MatchContains);
    m_sheetChoice->completer()->setCompletionMode(QCompleter::PopupCompletion);
    // Text left half typed names no sheet: the chosen one shows again.
    connect(m_sheetChoice->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        m_sheetChoice->setEditText(m_sheetChoice->itemText(m_sheetChoice->currentIndex()));
    });
    // A template file that could not be read is named; the others are offered all the same.
    auto *refused = new QLabel;
    refused->setObjectName(QStringLiteral("ModelliNonLettiLabel"));
    refused->setWordWrap(true);
    QStringList files;
    QStringList reasons;
    for (const LabelError &error : m_setup.catalogue.refused) {
        files << QFileInfo(error.path()).fileName();
        reasons << errorText(error);
    }
    refused->setText(files.isEmpty() ? QString()
                                     : LabelTexts::kTemplatesRefused.arg(files.join(u", ")));
    refused->setToolTip(reasons.join(u'\n'));
    refused->setVisible(!files.isEmpty());

    auto *numbers = new QGroupBox;
    auto *numbersForm = new QFormLayout(numbers);
    for (size_t i = 0; i < kCountBoxes.size(); ++i) {
        m_counts[i] = new QSpinBox;
        m_counts[i]->setObjectName(QLatin1String(kCountBoxes[i].objectName));
        m_counts[i]->setRange(1, kCountBoxes[i].maximum);
        numbersForm->addRow(kCountBoxes[i].text, m_counts[i]);
        connect(m_counts[i], &QSpinBox::valueChanged, this, &LabelsDialog::takeCustomNumbers);
    }
    for (size_t i = 0; i < kLengthBoxes.size(); ++i) {
        m_lengths[i] = lengthSpin(kLengthBoxes[i].objectName, 0, kLengthBoxes[i].maximum);
        numbersForm->addRow(kLengthBoxes[i].text, m_lengths[i]);
        connect(m_lengths[i], &QDoubleSpinBox::valueChanged, this,
                &LabelsDialog::takeCustomNumbers);
    }
    m_problem = new QLabel;
    m_problem->setObjectName(QStringLiteral("ProblemaFoglioLabel"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #a00000"));

    m_firstFree = new QSpinBox;
    m_firstFree->setObjectName(QStringLiteral("PrimaLiberaSpin"));
    m_firstFreePlace = new QLabel;
    m_firstFreePlace->setObjectName(QStringLiteral("PrimaLiberaPosto"));
    auto *firstFreeRow = new QHBoxLayout;
    firstFreeRow->addWidget(m_firstFree);
    firstFreeRow->addWidget(m_firstFreePlace, 1);
    m_shiftX = lengthSpin("SpostamentoXSpin", -kLargestShiftMm, kLargestShiftMm);
    m_shiftY = lengthSpin("SpostamentoYSpin", -kLargestShiftMm, kLargestShiftMm);
    auto *shiftRow = new QHBoxLayout;
    shiftRow->addWidget(new QLabel(LabelTexts::kShiftX));
    shiftRow->addWidget(m_shiftX);
    shiftRow->addWidget(new QLabel(LabelTexts::kShiftY));
    shiftRow->addWidget(m_shiftY);
    m_withSender = new QCheckBox(LabelTexts::kWithSender);
    m_withSender->setObjectName(QStringLiteral("MittenteCheck"));
    m_withSender->setChecked(m_settings.withSender);

    auto *form = new QFormLayout;
    form->addRow(m_count);
    form->addRow(LabelTexts::kSheet, m_sheetChoice);
    form->addRow(refused);
    form->addRow(numbers);
    form->addRow(m_problem);
    form->addRow(LabelTexts::kFirstFree, firstFreeRow);
    form->addRow(LabelTexts::kShift, shiftRow);
    form->addRow(m_withSender);

    m_preview = new LabelSheetPreview;
    m_pageLabel = new QLabel;
    m_pageLabel->setObjectName(QStringLiteral("FogliLabel"));
    m_previous = button("PrecedenteBtn", LabelTexts::kPreviousPage);
    m_next = button("SuccessivoBtn", LabelTexts::kNextPage);
    auto *pages = new QHBoxLayout;
    pages->addWidget(m_previous);
    pages->addWidget(m_pageLabel, 1, Qt::AlignCenter);
    pages->addWidget(m_next);
    auto *previewColumn = new QVBoxLayout;
    previewColumn->addWidget(m_preview, 1);
    previewColumn->addLayout(pages);

    auto *top = new QHBoxLayout;
    top->addLayout(form);
    top->addLayout(previewColumn, 1);

    m_print = button("StampaEtichetteBtn", LabelTexts::kPrint);
    m_savePdf = button("SalvaPdfEtichetteBtn", LabelTexts::kSavePdf);
    m_outline = button("FoglioProvaBtn", LabelTexts::kOutline);
    QPushButton *close = button("ChiudiEtichetteBtn", LabelTexts::kClose);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_print);
    buttons->addWidget(m_savePdf);
    buttons->addWidget(m_outline);
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    const auto guarded = [this](void (LabelsDialog::*command)()) {
        return [this, command] { m_setup.guarded([this, command] { (this->*command)(); }); };
    };
    connect(m_sheetChoice, &QComboBox::currentIndexChanged, this, &LabelsDialog::showSheet);
    connect(m_firstFree, &QSpinBox::valueChanged, this, &LabelsDialog::replan);
    connect(m_shiftX, &QDoubleSpinBox::valueChanged, this, &LabelsDialog::takeShift);
    connect(m_shiftY, &QDoubleSpinBox::valueChanged, this, &LabelsDialog::takeShift);
    connect(m_withSender, &QCheckBox::toggled, this, &LabelsDialog::replan);
    connect(m_previous, &QPushButton::clicked, this, [this] {
        --m_pageShown;
        showPage();
    });
    connect(m_next, &QPushButton::clicked, this, [this] {
        ++m_pageShown;
        showPage();
    });
    connect(m_print, &QPushButton::clicked, this, guarded(&LabelsDialog::printLabels));
    connect(m_savePdf, &QPushButton::clicked, this, guarded(&LabelsDialog::saveLabelsPdf));
    connect(m_outline, &QPushButton::clicked, this, guarded(&LabelsDialog::printOutline));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    fitOnScreen(*this, parentWidget());
}

void LabelsDialog::fillSheets()
{
    const QSignalBlocker blocker(m_sheetChoice);
    int chosen = -1;
    for (size_t i = 0; i < m_setup.catalogue.sheets.size(); ++i) {
        const LabelSheet &sheet = m_setup.catalogue.sheets[i];
        m_sheetChoice->addItem(sheetName(sheet), int(i));
        if (chosen < 0 && isNamed(sheet, m_settings.sheetKey))
            chosen = int(i);
    }
    m_sheetChoice->addItem(LabelTexts::kCustom, kCustomChoice);
    if (chosen < 0
        && m_settings.sheetKey.compare(LabelSettings::kCustomKey, Qt::CaseInsensitive) == 0)
        chosen = m_sheetChoice->count() - 1;
    m_sheetChoice->setCurrentIndex(std::max(chosen, 0));
}

bool LabelsDialog::isCustomChosen() const
{
    return m_sheetChoice->currentData().toInt() == kCustomChoice;
}

LabelSheet LabelsDialog::chosenSheet() const
{
    if (isCustomChosen())
        return m_settings.custom;
    return m_setup.catalogue.sheets[size_t(m_sheetChoice->currentData().toInt())];
}

// The chosen sheet's numbers, typed in for "Personalizzato" and shown as they are for the others,
// and its kept shift.
void LabelsDialog::showSheet()
{
    const LabelSheet sheet = chosenSheet();
    m_settings.sheetKey = sheet.key;
    m_updating = true;
    for (size_t i = 0; i < kCountBoxes.size(); ++i) {
        m_counts[i]->setValue(sheet.*kCountBoxes[i].member);
        m_counts[i]->setEnabled(isCustomChosen());
    }
    for (size_t i = 0; i < kLengthBoxes.size(); ++i) {
        m_lengths[i]->setValue(sheet.*kLengthBoxes[i].member);
        m_lengths[i]->setEnabled(isCustomChosen());
    }
    const QPointF shift = m_settings.shiftOf(sheet.key);
    m_shiftX->setValue(shift.x());
    m_shiftY->setValue(shift.y());
    m_updating = false;
    replan();
}

void LabelsDialog::takeCustomNumbers()
{
    if (m_updating || !isCustomChosen())
        return;
    for (size_t i = 0; i < kCountBoxes.size(); ++i)
        m_settings.custom.*kCountBoxes[i].member = m_counts[i]->value();
    for (size_t i = 0; i < kLengthBoxes.size(); ++i)
        m_settings.custom.*kLengthBoxes[i].member = m_lengths[i]->value();
    replan();
}

void LabelsDialog::takeShift()
{
    if (m_updating)
        return;
    m_settings.setShift(chosenSheet().key, QPointF(m_shiftX->value(), m_shiftY->value()));
    replan();
}

// The pages again from the controls as they are now.
void LabelsDialog::replan()
{
    if (m_updating)
        return;
    const LabelSheet sheet = chosenSheet();
    const std::optional<SheetProblem> problem = problemOf(sheet);
    m_problem->setText(problem ? errorText(LabelError::sheetUnusable(sheetName(sheet), *problem))
                               : QString());
    m_problem->setVisible(problem.has_value());
    for (QPushButton *command : {m_print, m_savePdf, m_outline})
        command->setEnabled(!problem);
    m_plan = {};
    if (!problem) {
        m_updating = true;
        m_firstFree->setRange(1, sheet.labelsPerSheet());
        m_updating = false;
        const int first = m_firstFree->value() - 1;
        m_firstFreePlace->setText(LabelTexts::kFirstFreeRowColumn.arg(first / sheet.columns + 1)
                                      .arg(first % sheet.columns + 1));
        LabelOptions options;
        options.sheet = sheet;
        options.shiftMm = QPointF(m_shiftX->value(), m_shiftY->value());
        options.firstFree = first;
        options.withSender = m_withSender->isChecked();
        options.blockFont = m_setup.blockFont;
        m_plan = LabelPages::plan(m_setup.addresses, options);
    }
    showPage();
}

void LabelsDialog::showPage()
{
    const int count = int(m_plan.pages.size());
    m_pageShown = std::clamp(m_pageShown, 0, std::max(count - 1, 0));
    const LabelSheet sheet = chosenSheet();
    const QPointF shift(m_shiftX->value(), m_shiftY->value());
    m_preview->setSheet(problemOf(sheet) ? LabelSheet() : sheet, shift,
                        count > 0 ? m_plan.pages[size_t(m_pageShown)] : LabelPage());
    m_pageLabel->setText(count > 0 ? LabelTexts::kPageOf.arg(m_pageShown + 1).arg(count)
                                   : QString());
    m_previous->setEnabled(m_pageShown > 0);
    m_next->setEnabled(m_pageShown + 1 < count);
}

bool LabelsDialog::readyToPrint()
{
    if (m_plan.pages.empty()) {
        m_prompts.error(errorText(LabelError::noAddresses()));
        return false;
    }
    if (m_plan.notFitting.isEmpty())
        return true;
    QStringList named = m_plan.notFitting.mid(0, kMostBlocksNamed);
    if (m_plan.notFitting.size() > kMostBlocksNamed)
        named << QStringLiteral("…");
    return m_prompts.confirm(LabelTexts::kBlocksTooLargeQuestion.arg(named.join(u'\n')));
}

void LabelsDialog::printLabels()
{
    saveSettings();
    if (!readyToPrint())
        return;
    const QByteArray pdf = LabelPrinter::pdfDocument(m_plan.pages);
    const int pages = int(m_plan.pages.size());
    m_setup.print([&](const QString &printer) { LabelPrinter::print(printer, pdf, pages); });
}

void LabelsDialog::saveLabelsPdf()
{
    saveSettings();
    if (!readyToPrint())
        return;
    const QString path
        = m_chooser.pdfFileName(this, LabelTexts::kSavePdfCaption, LabelTexts::kDefaultPdfName);
    if (path.isEmpty())
        return;
    LabelPrinter::saveAs(LabelPrinter::pdfDocument(m_plan.pages), path);
}

void LabelsDialog::printOutline()
{
    saveSettings();
    const QByteArray pdf = LabelPrinter::outlineDocument(
        chosenSheet(), QPointF(m_shiftX->value(), m_shiftY->value()));
    m_setup.print([&](const QString &printer) { LabelPrinter::print(printer, pdf, 1); });
}

void LabelsDialog::saveSettings()
{
    m_settings.withSender = m_withSender->isChecked();
    m_store.save(m_settings);
}

void LabelsDialog::done(int result)
{
    m_setup.guarded([this] { saveSettings(); });
    QDialog::done(result);
}
