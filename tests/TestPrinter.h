#pragma once

// The test queue that tools/test.sh sets up (tools/test-printer.sh): its PDF, its jobs, and where
// a printed word stands on the landscape page.

#include "PdfText.h"

#include <QDir>
#include <QFileInfo>
#include <QPointF>
#include <QProcess>
#include <QtTest>

namespace TestPrinter {

inline constexpr const char *kPrintDirVariable = "PLINARO_TEST_PRINT_DIR";

inline QString pdfPath()
{
    return QDir(qEnvironmentVariable(kPrintDirVariable)).filePath(QStringLiteral("print.pdf"));
}

inline QString lpstat(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("lpstat"), arguments);
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// Every job the scheduler knows, finished ones included: unchanged means nothing was sent.
inline QString allJobs()
{
    return lpstat({QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")});
}

// True once the queue is empty and the PDF has been written.
inline bool printed()
{
    return lpstat({QStringLiteral("-o")}).isEmpty() && QFileInfo(pdfPath()).size() > 0;
}

// Millimetres from the paper's edge of a label at this many layout units from the band.
inline double expectedMm(int layoutUnits)
{
    return 5.0 + layoutUnits * 25.4 / 96.0;
}

// Where a word stands on the landscape page. The queue may lay the page on a portrait sheet,
// turned a quarter, and mark that sheet as shown turned back (rotation 270); pdftotext then gives
// the portrait sheet's coordinates.
inline QPointF landscapeTopLeft(const PdfText::Page &page, const PdfText::Word &word)
{
    if (page.rotation == 0 && page.width > page.height)
        return {word.xMin, word.yMin};
    const double portraitHeight = page.rotation == 0 ? page.height : page.width;
    return {portraitHeight - word.yMax, word.xMin};
}

} // namespace TestPrinter

#define REQUIRE_TEST_PRINTER()                                                                     \
    if (qEnvironmentVariableIsEmpty(TestPrinter::kPrintDirVariable))                               \
        QSKIP("PLINARO_TEST_PRINT_DIR is not set: run tools/test.sh, or eval \"$(tools/"           \
              "test-printer.sh start)\" before ctest, to print to the test queue");
