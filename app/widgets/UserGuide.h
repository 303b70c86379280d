#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QObject;

// The user's guide that HELP opens: LeggimiPrima.pdf in the working folder, else the copy
// installed with the program. Names are kept as the disk holds them, byte for byte, so a folder
// whose name is not UTF-8 reaches the viewer unchanged.
class UserGuide
{
public:
    static constexpr const char *kFileName = "LeggimiPrima.pdf";
    // Hands a document to the desktop's viewer and calls failed, at once or once the desktop has
    // answered, when none could take it; nothing is called once context is gone.
    using Opener
        = std::function<void(const QUrl &, QObject *context, const std::function<void()> &failed)>;

    // installedCopy: the guide installed with the program, empty for none.
    explicit UserGuide(QByteArray installedCopy = {}, Opener opener = defaultOpener());

    // For the program at this executable: the guide in its prefix's doc folder when it runs
    // from the prefix's bin folder, else the one the build wrote beside it.
    static QByteArray installedCopyFor(const QByteArray &executable);
    // Opens the guide; tell gets what to say to the user when there is no guide (at once) or no
    // viewer takes it (once the desktop has answered, while context lives).
    void open(QObject *context, const std::function<void(const QString &)> &tell) const;

private:
    // xdg-open, whose answer tells whether a viewer took the document: Qt starts it and reports
    // success whatever it answers. Where it is missing, Qt's own choice of launcher.
    static Opener defaultOpener();

    QByteArray m_installedCopy;
    Opener m_opener;
};
