#include "SenderDialog.h"

#include "app/texts/ErrorTexts.h"
#include "app/texts/MainTexts.h"
#include "app/texts/SenderTexts.h"
#include "app/widgets/DigitsOnlyFilter.h"
#include "app/widgets/EncodableTextGuard.h"
#include "app/widgets/ScreenPlacement.h"

#include "alignment/SenderStore.h"
#include "common/Errors.h"
#include "common/Prompts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct SenderBox
{
    Field field;
    const char *objectName;
    const QString &caption;
    const QString &spokenName;
};

// In the order of kSenderFields, whose texts the boxes hold.
const std::array<SenderBox, kSenderFields.size()> kSenderBoxes = {{
    {Field::MITT1, "MittenteMITT1", SenderTexts::kFirstLine, MainTexts::kMITT1Name},
    {Field::MITT2, "MittenteMITT2", SenderTexts::kSecondLine, MainTexts::kMITT2Name},
    {Field::VIA, "MittenteVIA", SenderTexts::kStreet, MainTexts::kVIAName},
    {Field::CAP, "MittenteCAP", SenderTexts::kPostalCode, MainTexts::kCAPName},
    {Field::LOCAL, "MittenteLOCAL", SenderTexts::kTown, MainTexts::kLOCALName},
}};

} // namespace

SenderDialog::SenderDialog(Setup setup, Prompts &prompts, QWidget *parent)
    : QDialog(parent), m_setup(std::move(setup)), m_prompts(prompts)
{
    setObjectName(QStringLiteral("MittenteDialog"));
    setWindowTitle(SenderTexts::kTitle);
    auto *layout = new QVBoxLayout(this);
    auto *explanation = new QLabel(SenderTexts::kExplanation);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    auto *form = new QFormLayout;
    for (std::size_t i = 0; i < kSenderBoxes.size(); ++i) {
        const SenderBox &row = kSenderBoxes[i];
        m_boxes[i] = addBox(row.field, row.objectName, row.spokenName);
        form->addRow(kSenderBoxes[i].caption, m_boxes[i]);
    }
    layout->addLayout(form);

    auto *take = new QPushButton(SenderTexts::kTakeFromWindow);
    take->setObjectName(QStringLiteral("PrendiMittenteBtn"));
    connect(take, &QPushButton::clicked, this, [this] { showSender(m_setup.windowBoxes()); });
    auto *clear = new QPushButton(SenderTexts::kClear);
    clear->setObjectName(QStringLiteral("SvuotaMittenteBtn"));
    connect(clear, &QPushButton::clicked, this, [this] { showSender(AddressFields()); });
    auto *row = new QHBoxLayout;
    row->addWidget(take);
    row->addWidget(clear);
    row->addStretch();
    layout->addLayout(row);

    auto *buttons = new QDialogButtonBox;
    QPushButton *save = buttons->addButton(SenderTexts::kSave, QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("SalvaMittenteBtn"));
    save->setDefault(true);
    buttons->addButton(SenderTexts::kCancel, QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("AnnullaMittenteBtn"));
    // The dialog closes once the texts are kept: a failed write is said and they stay to retry.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        m_setup.guarded([this] {
            m_setup.save(sender());
            accept();
        });
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    showSender(m_setup.sender);
    fitOnScreen(*this, parentWidget());
}

QLineEdit *SenderDialog::addBox(Field field, const char *objectName, const QString &spokenName)
{
    auto *box = new QLineEdit;
    box->setObjectName(QLatin1String(objectName));
    box->setAccessibleName(spokenName);
    box->setMaxLength(capacityOf(field));
    new EncodableTextGuard(box, [this](const QString &character) {
        m_prompts.error(errorText(EncodingError(character)));
    });
    // Installed after the guard, as on the window: a paste by Ctrl+V is refused, not pasted.
    if (field == Field::CAP) {
        box->installEventFilter(new DigitsOnlyFilter(
            [this](QKeyEvent *key) {
                if (DigitsOnlyFilter::accepts(*key))
                    return true;
                m_prompts.message(MainTexts::kDigitsOnly);
                return false;
            },
            box));
    }
    return box;
}

AddressFields SenderDialog::sender() const
{
    AddressFields fields;
    for (std::size_t i = 0; i < kSenderFields.size(); ++i)
        fields[kSenderFields[i]] = m_boxes[i]->text();
    return SenderStore::senderOf(fields);
}

void SenderDialog::showSender(const AddressFields &sender)
{
    const AddressFields taken = SenderStore::senderOf(sender);
    for (std::size_t i = 0; i < kSenderFields.size(); ++i)
        m_boxes[i]->setText(taken[kSenderFields[i]]);
}
