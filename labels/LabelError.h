#pragma once

#include "LabelSheet.h"

#include "common/Errors.h"

#include <QString>
#include <QStringList>

// The labels could not be laid out or a sheet not read. Each kind carries what its message needs;
// the window's error texts word it.
class LabelError : public PlinaroError
{
public:
    enum class Kind {
        TemplateMalformed, // path(), fault(), line(), column(), detail()
        SheetUnusable, // sheetName(), problem(): numbers that make no printable sheet
        UnknownSheet, // sheetName(), names(): a name of no sheet, and the names there are
        NoAddresses, // nothing to print
    };

    // What is wrong in a template file, at line() and column().
    enum class TemplateFault {
        NotXml, // detail(): the XML reader's own text
        NotTemplates, // detail(): the top element's name, which is not Glabels-templates
        MissingValue, // detail(): the element and its attribute, "Layout nx"
        BadNumber, // detail(): the text that is no number or length, "12qq"
        UnknownEquivalent, // detail(): the part a template says it equals, read nowhere before
    };

    static LabelError templateMalformed(const QString &path, TemplateFault fault, qint64 line,
                                        qint64 column, const QString &detail)
    {
        LabelError error(Kind::TemplateMalformed);
        error.m_path = path;
        error.m_fault = fault;
        error.m_line = line;
        error.m_column = column;
        error.m_detail = detail;
        return error;
    }
    static LabelError sheetUnusable(const QString &sheetName, SheetProblem problem)
    {
        LabelError error(Kind::SheetUnusable);
        error.m_sheetName = sheetName;
        error.m_problem = problem;
        return error;
    }
    static LabelError unknownSheet(const QString &sheetName, const QStringList &known)
    {
        LabelError error(Kind::UnknownSheet);
        error.m_sheetName = sheetName;
        error.m_names = known;
        return error;
    }
    static LabelError noAddresses() { return LabelError(Kind::NoAddresses); }

    Kind kind() const { return m_kind; }
    const QString &path() const { return m_path; }
    qint64 line() const { return m_line; }
    qint64 column() const { return m_column; }
    TemplateFault fault() const { return m_fault; }
    const QString &detail() const { return m_detail; }
    const QString &sheetName() const { return m_sheetName; }
    SheetProblem problem() const { return m_problem; }
    const QStringList &names() const { return m_names; }

private:
    explicit LabelError(Kind kind) : PlinaroError("the labels were not made"), m_kind(kind) { }

    Kind m_kind;
    QString m_path;
    qint64 m_line = 0;
    qint64 m_column = 0;
    TemplateFault m_fault = TemplateFault::NotXml;
    QString m_detail;
    QString m_sheetName;
    SheetProblem m_problem = SheetProblem::NoLabels;
    QStringList m_names;
};
