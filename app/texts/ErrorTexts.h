#pragma once

#include <QString>

#include <exception>

// The Italian text the error box shows for an error that ended a command: what failed, why, and
// what to do about it. Every such text of the program is here.
QString errorText(const std::exception &error);

// The same for the command line, where no window goes on without the archive.
QString commandLineErrorText(const std::exception &error);
