#pragma once

#include "CommandLine.h"

#include <QByteArray>
#include <QString>

// Runs --labels: the labels of every live record of the working folder's archive on the sheet
// named, written to the PDF file, with no window. The summary goes to standard output, each block
// too large for its label to standard error; exit 0 once the file is written, 1 when nothing was.
// Needs a QGuiApplication for the fonts.
CommandLineReply runLabels(const QString &sheetName, const QByteArray &pdfFile);
