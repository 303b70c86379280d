#pragma once

#include "common/Prompts.h"

// The three message boxes as the user sees them: modal, centred on the screen, OK the default.
class MessageBoxPrompts : public Prompts
{
public:
    void error(const QString &text) override;
    void startUpError(const QString &text) override;
    bool confirm(const QString &text) override;
    void message(const QString &text) override;
};
