#pragma once

class QCoreApplication;
class QLocale;

// Qt's own texts (a box's context menu, a scroll bar's menu, what a screen reader is told a
// control does) in the language of the given locale, when Qt's translations hold it: the
// program's texts are Italian whatever the desktop's language, and on an Italian desktop Qt's
// must not be English. Returns whether a translation was installed.
bool installQtTranslation(QCoreApplication &app, const QLocale &locale);
