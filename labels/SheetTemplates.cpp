#include "SheetTemplates.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <cmath>

namespace {

using Fault = LabelError::TemplateFault;

constexpr double kMmPerPoint = 25.4 / 72;
// A sheet of size Other counts as A4 within half a millimetre.
constexpr double kPaperToleranceMm = 0.5;

// Reads one file's elements; every fault throws with the reader's place in the file.
class TemplateFile
{
public:
    TemplateFile(const QByteArray &xml, const QString &path,
                 const std::vector<LabelSheet> &readBefore)
        : m_xml(xml), m_path(path), m_readBefore(readBefore)
    {
    }

    std::vector<LabelSheet> sheets()
    {
        if (!m_xml.readNextStartElement()) {
            failIfBroken();
            fail(Fault::NotTemplates, QString());
        }
        if (m_xml.name() != u"Glabels-templates")
            fail(Fault::NotTemplates, m_xml.name().toString());
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"Template")
                readTemplate();
            else
                m_xml.skipCurrentElement();
        }
        failIfBroken();
        return m_sheets;
    }

private:
    struct Label
    {
        double width = 0;
        double height = 0;
        int layouts = 0;
        int nx = 0;
        int ny = 0;
        double x0 = 0;
        double y0 = 0;
        double dx = 0;
        double dy = 0;
    };

    [[noreturn]] void fail(Fault fault, const QString &detail) const
    {
        throw LabelError::templateMalformed(m_path, fault, m_xml.lineNumber(), m_xml.columnNumber(),
                                            detail);
    }

    void failIfBroken() const
    {
        if (m_xml.hasError())
            fail(Fault::NotXml, m_xml.errorString());
    }

    QString attribute(const char *element, const char *name) const
    {
        const QStringView value = m_xml.attributes().value(QLatin1String(name));
        if (value.isNull())
            fail(Fault::MissingValue, QLatin1String(element) + u' ' + QLatin1String(name));
        return value.toString();
    }

    double length(const char *element, const char *name, bool required = true) const
    {
        if (!required && !m_xml.attributes().hasAttribute(QLatin1String(name)))
            return 0;
        const QString text = attribute(element, name);
        const std::optional<double> mm = SheetTemplates::lengthMm(text);
        if (!mm)
            fail(Fault::BadNumber, text);
        return *mm;
    }

    int count(const char *element, const char *name) const
    {
        const QString text = attribute(element, name);
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        if (!ok)
            fail(Fault::BadNumber, text);
        return value;
    }

    bool onA4() const
    {
        const QStringView size = m_xml.attributes().value(QLatin1String("size"));
        if (size.compare(u"A4", Qt::CaseInsensitive) == 0)
            return true;
        if (size != u"Other")
            return false;
        const double width = length("Template", "width");
        const double height = length("Template", "height");
        return std::abs(width - LabelSheet::kPaperWidthMm) <= kPaperToleranceMm
            && std::abs(height - LabelSheet::kPaperHeightMm) <= kPaperToleranceMm;
    }

    void readTemplate()
    {
        const QString brand = attribute("Template", "brand");
        const QString part = attribute("Template", "part");
        const QString equivalent = m_xml.attributes().value(QLatin1String("equiv")).toString();
        const bool a4 = onA4();
        std::optional<Label> label;
        bool otherShape = false;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"Label-rectangle")
                label = readRectangle();
            else {
                otherShape = otherShape || m_xml.name().startsWith(u"Label-");
                m_xml.skipCurrentElement();
            }
        }
        const QString product = brand.trimmed() + u' ' + part.trimmed();
        if (!label && !otherShape && !equivalent.isEmpty()) {
            const QString of = brand.trimmed() + u' ' + equivalent.trimmed();
            const LabelSheet *same = find(of);
            if (!same)
                fail(Fault::UnknownEquivalent, of);
            if (a4)
                add(product, *same);
            return;
        }
        if (a4 && label && label->layouts == 1)
            add(product, sheetOf(*label));
    }

    Label readRectangle()
    {
        Label label;
        label.width = length("Label-rectangle", "width");
        label.height = length("Label-rectangle", "height");
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"Layout") {
                ++label.layouts;
                label.nx = count("Layout", "nx");
                label.ny = count("Layout", "ny");
                label.x0 = length("Layout", "x0");
                label.y0 = length("Layout", "y0");
                // A single column or row needs no pitch.
                label.dx = length("Layout", "dx", label.nx > 1);
                label.dy = length("Layout", "dy", label.ny > 1);
            }
            m_xml.skipCurrentElement();
        }
        return label;
    }

    static LabelSheet sheetOf(const Label &label)
    {
        LabelSheet sheet;
        sheet.columns = label.nx;
        sheet.rows = label.ny;
        sheet.widthMm = label.width;
        sheet.heightMm = label.height;
        sheet.leftMm = label.x0;
        sheet.topMm = label.y0;
        sheet.pitchXMm = label.nx > 1 ? label.dx : label.width;
        sheet.pitchYMm = label.ny > 1 ? label.dy : label.height;
        return sheet;
    }

    const LabelSheet *find(const QString &product) const
    {
        for (const auto *sheets : {&m_sheets, &m_readBefore}) {
            for (const LabelSheet &sheet : *sheets) {
                if (sheet.product.compare(product, Qt::CaseInsensitive) == 0)
                    return &sheet;
            }
        }
        return nullptr;
    }

    void add(const QString &product, LabelSheet sheet)
    {
        sheet.key = product;
        sheet.product = product;
        if (!problemOf(sheet))
            m_sheets.push_back(sheet);
    }

    QXmlStreamReader m_xml;
    QString m_path;
    const std::vector<LabelSheet> &m_readBefore;
    std::vector<LabelSheet> m_sheets;
};

} // namespace

namespace SheetTemplates {

std::optional<double> lengthMm(QStringView text)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*([0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?)\\s*(pt|in|mm|cm|pc)?\\s*$"));
    const QRegularExpressionMatch match = form.match(text.toString());
    if (!match.hasMatch())
        return std::nullopt;
    const double number = match.captured(1).toDouble();
    const QString unit = match.captured(2);
    if (unit == u"mm")
        return number;
    if (unit == u"cm")
        return number * 10;
    if (unit == u"in")
        return number * 25.4;
    if (unit == u"pc")
        return number * 12 * kMmPerPoint;
    return number * kMmPerPoint;
}

std::vector<LabelSheet> read(const QByteArray &xml, const QString &path,
                             const std::vector<LabelSheet> &readBefore)
{
    return TemplateFile(xml, path, readBefore).sheets();
}

QStringList installedFolders()
{
    QStringList folders;
    for (const QString &data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << QDir(data).filePath(QStringLiteral("libglabels-3.0/templates"));
    folders.removeDuplicates();
    return folders;
}

Installed readFolders(const QStringList &folders)
{
    Installed installed;
    QSet<QString> products;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        const QStringList names
            = dir.entryList({QStringLiteral("*.xml"), QStringLiteral("*.template")},
                            QDir::Files | QDir::Readable, QDir::Name);
        for (const QString &name : names) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            try {
                for (LabelSheet &sheet : read(file.readAll(), file.fileName(), installed.sheets)) {
                    if (!products.contains(sheet.product.toLower())) {
                        products.insert(sheet.product.toLower());
                        installed.sheets.push_back(std::move(sheet));
                    }
                }
            } catch (const LabelError &error) {
                installed.refused.push_back(error);
            }
        }
    }
    return installed;
}

} // namespace SheetTemplates
