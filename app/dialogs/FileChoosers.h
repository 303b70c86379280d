#pragma once

#include "ExchangeDialogs.h"
#include "PdfSaving.h"

// The file dialogs the window asks through: handed in when it is made, as its Prompts are, so
// that tests answer them at once. main() hands in the desktop's.
struct FileChoosers
{
    PdfFileChooser &pdf;
    ExchangeDialogs &exchange;
};
