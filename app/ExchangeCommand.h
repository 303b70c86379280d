#pragma once

#include "CommandLine.h"

#include <QByteArray>

// The file's name from the current folder on, taken before the program enters CARTELLA.
QByteArray absoluteFileName(const QByteArray &name);

// Runs --import or --export of file on the archive of the working folder, with no window: the
// summary for standard output, the skipped rows or the failure for standard error. Exit 0 once
// the file was read or written, 1 when it could not be and nothing was stored.
CommandLineReply runExchange(CommandLine::Action action, const QByteArray &file);
