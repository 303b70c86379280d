#pragma once

#include <QString>

// The three kinds of message box the program shows. The window asks the user only through this
// interface, so that tests hand in a fake that answers at once.
class Prompts
{
public:
    virtual ~Prompts() = default;

    // Error box, captioned "Error", with OK alone.
    virtual void error(const QString &text) = 0;
    // Error box captioned with the application title, with OK alone: the window could not start
    // its archive as it was created.
    virtual void startUpError(const QString &text) = 0;
    // Confirmation box, captioned "Confirm": true for OK, false for Cancel, Esc or close.
    virtual bool confirm(const QString &text) = 0;
    // Plain message box captioned with the application title, with OK alone.
    virtual void message(const QString &text) = 0;
};
