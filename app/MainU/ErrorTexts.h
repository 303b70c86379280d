#pragma once

#include <QString>

#include <exception>

// The Italian text the error box shows for an error that ended a command: what failed, why, and
// what to do about it. Every such text of the program is here.
QString errorText(const std::exception &error);
