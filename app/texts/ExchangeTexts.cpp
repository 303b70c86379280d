#include "ExchangeTexts.h"

#include "MainTexts.h"

namespace ExchangeTexts {

QString importSummary(const ImportOutcome &outcome)
{
    const int skipped = int(outcome.skipped.size());
    int duplicates = 0;
    for (const SkippedRow &row : outcome.skipped)
        duplicates += row.problem.reason == RowProblem::Reason::Duplicate;
    QString text = QStringLiteral("Righe lette: %1. Indirizzi salvati nell'archivio: %2. "
                                  "Righe scartate: %3")
                       .arg(outcome.read)
                       .arg(outcome.stored)
                       .arg(skipped);
    if (duplicates > 0)
        text += QStringLiteral(" (%1 già nell'archivio)").arg(duplicates);
    text += QLatin1Char('.');
    // A spreadsheet dropped their leading zeros: the user checks them.
    if (!outcome.completed.empty())
        text += QStringLiteral(" CAP completati con gli zeri iniziali: %1.")
                    .arg(outcome.completed.size());
    return text;
}

QString fieldName(Field field)
{
    switch (field) {
    case Field::INTEST1:
        return MainTexts::kINTEST1Name;
    case Field::INTEST2:
        return MainTexts::kINTEST2Name;
    case Field::VIADEST:
        return MainTexts::kVIADESTName;
    case Field::CAPDEST:
        return MainTexts::kCAPDESTName;
    case Field::CITTADEST:
        return MainTexts::kCITTADESTName;
    case Field::PROV:
        return MainTexts::kPROVName;
    case Field::MITT1:
        return MainTexts::kMITT1Name;
    case Field::MITT2:
        return MainTexts::kMITT2Name;
    case Field::VIA:
        return MainTexts::kVIAName;
    case Field::CAP:
        return MainTexts::kCAPName;
    case Field::LOCAL:
        return MainTexts::kLOCALName;
    case Field::DeletedMark:
    case Field::RecordNumber:
        break;
    }
    return {};
}

QString reason(const RowProblem &problem)
{
    const QString field = fieldName(problem.field);
    QString text;
    switch (problem.reason) {
    case RowProblem::Reason::TooLong:
        text = QStringLiteral("«%1» è più lungo di %2 caratteri")
                   .arg(field)
                   .arg(capacityOf(problem.field));
        break;
    case RowProblem::Reason::Unencodable:
        text = QStringLiteral("«%1» contiene «%2», un carattere che l'archivio non può "
                              "contenere")
                   .arg(field, problem.character);
        break;
    case RowProblem::Reason::BadPostalCode:
        text = QStringLiteral("«%1» non è un CAP di cinque cifre").arg(field);
        break;
    case RowProblem::Reason::NoName:
        text = QStringLiteral("mancano entrambe le righe del destinatario");
        break;
    case RowProblem::Reason::Duplicate:
        text = QStringLiteral("l'indirizzo è già nell'archivio");
        break;
    }
    return text;
}

QString skippedRow(const SkippedRow &row)
{
    return QStringLiteral("riga %1: %2").arg(row.line).arg(reason(row.problem));
}

QString completedCode(const CompletedPostalCode &code)
{
    return QStringLiteral("%1 completato: %2 → %3")
        .arg(code.field == Field::CAP ? QStringLiteral("CAP mittente") : QStringLiteral("CAP"),
             code.written, code.completed);
}

QString completedRow(const CompletedRow &row)
{
    return QStringLiteral("riga %1: %2").arg(row.line).arg(completedCode(row.code));
}

QString exportSummary(int written, const QString &path)
{
    return written == 1 ? QStringLiteral("Esportato 1 indirizzo in %1.").arg(path)
                        : QStringLiteral("Esportati %1 indirizzi in %2.").arg(written).arg(path);
}

QString nothingStored(const QString &archiveText)
{
    return archiveText
        + QStringLiteral(" Nessun indirizzo è stato importato: l'archivio è "
                         "rimasto com'era.");
}

} // namespace ExchangeTexts
