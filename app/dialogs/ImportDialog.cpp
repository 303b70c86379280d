#include "ImportDialog.h"

#include "app/texts/ExchangeTexts.h"

#include "app/widgets/ScreenPlacement.h"
#include "exchange/AddressImport.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

const std::array<QChar, 3> kSeparators = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')};

QString targetName(ColumnTarget target)
{
    switch (target) {
    case ColumnTarget::Ignored:
        return ExchangeTexts::kIgnored;
    case ColumnTarget::FirstName:
        return ExchangeTexts::kFirstName;
    case ColumnTarget::MiddleName:
        return ExchangeTexts::kMiddleName;
    case ColumnTarget::LastName:
        return ExchangeTexts::kLastName;
    case ColumnTarget::Country:
        return ExchangeTexts::kCountry;
    default:
        return ExchangeTexts::fieldName(fieldOf(target));
    }
}

QTableWidget *readOnlyTable(QWidget *parent, const QStringList &headers)
{
    auto *table = new QTableWidget(0, int(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    return table;
}

} // namespace

ImportDialog::ImportDialog(ImportSource &source, const AddressFields &sender, QWidget *parent)
    : QDialog(parent), m_source(source), m_sender(sender)
{
    setWindowTitle(ExchangeTexts::kDialogCaption);
    auto *layout = new QVBoxLayout(this);
    m_summary = new QLabel(this);
    layout->addWidget(m_summary);

    const bool csv = source.format() == ImportSource::Format::Csv;
    auto *separatorRow = new QHBoxLayout;
    auto *separatorCaption = new QLabel(ExchangeTexts::kSeparatorLabel, this);
    separatorRow->addWidget(separatorCaption);
    auto *separator = new QComboBox(this);
    separator->setObjectName(QStringLiteral("SeparatorBox"));
    separator->addItems({ExchangeTexts::kComma, ExchangeTexts::kSemicolon, ExchangeTexts::kTab});
    for (std::size_t i = 0; i < kSeparators.size(); ++i) {
        if (kSeparators[i] == source.separator())
            separator->setCurrentIndex(int(i));
    }
    separatorRow->addWidget(separator);
    separatorRow->addStretch();
    layout->addLayout(separatorRow);
    connect(separator, &QComboBox::activated, this, &ImportDialog::separatorChosen);

    auto *courtesyRow = new QHBoxLayout;
    courtesyRow->addWidget(new QLabel(ExchangeTexts::kCourtesyLineLabel, this));
    auto *courtesyLine = new QComboBox(this);
    courtesyLine->setObjectName(QStringLiteral("CourtesyLineBox"));
    for (const CourtesyLineRow &row : kCourtesyLines)
        courtesyLine->addItem(row.line == CourtesyLine::None ? ExchangeTexts::kNoCourtesyLine
                                                             : QString::fromUtf16(row.text));
    courtesyLine->setCurrentIndex(int(source.courtesyLine()));
    courtesyRow->addWidget(courtesyLine);
    courtesyRow->addStretch();
    layout->addLayout(courtesyRow);
    connect(courtesyLine, &QComboBox::activated, this, &ImportDialog::courtesyLineChosen);

    auto *columnsCaption = new QLabel(ExchangeTexts::kColumnsLabel, this);
    layout->addWidget(columnsCaption);
    m_columns = readOnlyTable(this, {ExchangeTexts::kColumnHeader, ExchangeTexts::kTargetHeader});
    m_columns->setObjectName(QStringLiteral("ColumnsTable"));
    m_columns->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_columns);
    // A vCard file has no columns and no separator to choose, nor their captions.
    for (QWidget *csvOnly :
         {static_cast<QWidget *>(separatorCaption), static_cast<QWidget *>(separator),
          static_cast<QWidget *>(columnsCaption), static_cast<QWidget *>(m_columns)})
        csvOnly->setVisible(csv);

    layout->addWidget(new QLabel(ExchangeTexts::kPreviewLabel, this));
    QStringList headers {ExchangeTexts::kLineHeader};
    for (Field field : kAddressFields)
        headers.append(ExchangeTexts::fieldName(field));
    headers.append(ExchangeTexts::kOutcomeHeader);
    m_preview = readOnlyTable(this, headers);
    m_preview->setObjectName(QStringLiteral("PreviewTable"));
    layout->addWidget(m_preview, 1);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(ExchangeTexts::kImportButton, QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("ImportaBtn"));
    buttons->addButton(ExchangeTexts::kCancelButton, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    fillColumns();
    fillPreview();
    resize(900, 520);
    fitOnScreen(*this, parent);
}

void ImportDialog::separatorChosen(int choice)
{
    if (choice < 0 || choice >= int(kSeparators.size()))
        return;
    m_source.setSeparator(kSeparators[std::size_t(choice)]);
    fillColumns();
    fillPreview();
}

void ImportDialog::courtesyLineChosen(int choice)
{
    if (choice < 0 || choice >= int(kCourtesyLines.size()))
        return;
    m_source.setCourtesyLine(kCourtesyLines[std::size_t(choice)].line);
    fillPreview();
}

void ImportDialog::targetChosen(int column, int choice)
{
    m_source.setTarget(std::size_t(column), allColumnTargets()[std::size_t(choice)]);
    fillColumns(); // a target taken from another column shows there as not imported
    fillPreview();
}

void ImportDialog::fillColumns()
{
    if (m_source.format() != ImportSource::Format::Csv)
        return;
    const QStringList first = m_source.firstRow();
    const int columns = m_source.columnCount();
    m_columns->setRowCount(columns);
    for (int column = 0; column < columns; ++column) {
        const QString shown = column < first.size() ? first[column] : QString();
        const QString name = m_source.matches().headerRow
            ? shown
            : QStringLiteral("%1 (%2)").arg(column + 1).arg(shown);
        m_columns->setItem(column, 0, new QTableWidgetItem(name));
        auto *box = new QComboBox(m_columns);
        for (ColumnTarget target : allColumnTargets())
            box->addItem(targetName(target));
        const std::vector<ColumnTarget> &targets = allColumnTargets();
        const auto chosen = std::find(targets.begin(), targets.end(),
                                      m_source.matches().targetAt(std::size_t(column)));
        box->setCurrentIndex(int(chosen - targets.begin()));
        connect(box, &QComboBox::activated, this,
                [this, column](int choice) { targetChosen(column, choice); });
        m_columns->setCellWidget(column, 1, box);
    }
    m_columns->resizeColumnToContents(0);
}

void ImportDialog::fillPreview()
{
    const std::vector<ImportRow> rows = m_source.rows(m_sender);
    const QString file = QFileInfo(m_source.path()).fileName();
    const QString &summary = m_source.format() == ImportSource::Format::VCard
        ? ExchangeTexts::kVCardSummary
        : (m_source.holdsWholeFile() ? ExchangeTexts::kCsvSummary : ExchangeTexts::kCsvHeadSummary);
    m_summary->setText(summary.arg(file).arg(rows.size()));
    const int shown = int(std::min<std::size_t>(rows.size(), kPreviewRows));
    m_preview->setRowCount(shown);
    for (int i = 0; i < shown; ++i) {
        const ImportRow &row = rows[std::size_t(i)];
        m_preview->setItem(i, 0, new QTableWidgetItem(QString::number(row.line)));
        for (std::size_t f = 0; f < kAddressFields.size(); ++f)
            m_preview->setItem(i, int(f) + 1, new QTableWidgetItem(row.fields.texts[f]));
        const auto problem = checkRow(row.fields, row.keptPostalCodes);
        QString outcome = problem ? ExchangeTexts::reason(*problem) : ExchangeTexts::kWillBeStored;
        for (const CompletedPostalCode &code :
             problem ? std::vector<CompletedPostalCode>() : row.completed)
            outcome += QStringLiteral("; ") + ExchangeTexts::completedCode(code);
        m_preview->setItem(i, int(kAddressFields.size()) + 1, new QTableWidgetItem(outcome));
    }
    m_preview->resizeColumnsToContents();
}
