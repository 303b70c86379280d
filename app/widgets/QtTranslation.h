#pragma once

class QCoreApplication;

// Qt's own texts (the standard buttons of the program's dialogs, the file dialogs, a box's context
// menu, what a screen reader is told a control does) in Italian whatever the desktop's language:
// the program's texts are Italian, and a dialog that says "Alimentazione" above "Cancel" speaks
// two languages. The design's message boxes set their own button words and keep them. Returns
// whether Qt's Italian texts were found and installed.
bool installQtTranslation(QCoreApplication &app);
