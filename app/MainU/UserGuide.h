#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// The user's guide that HELP opens: LeggimiPrima.pdf in the working folder, else the copy
// installed with the program. Names are kept as the disk holds them, byte for byte, so a folder
// whose name is not UTF-8 reaches the viewer unchanged.
class UserGuide
{
public:
    static constexpr const char *kFileName = "LeggimiPrima.pdf";
    // Hands a document to the desktop's viewer; false when none could take it.
    using Opener = std::function<bool(const QUrl &)>;

    // installedCopy: the guide installed with the program, empty for none.
    explicit UserGuide(QByteArray installedCopy = {}, Opener opener = defaultOpener());

    // For the program at this executable: the guide in its prefix's doc folder when it runs
    // from the prefix's bin folder, else the one the build wrote beside it.
    static QByteArray installedCopyFor(const QByteArray &executable);
    static Opener defaultOpener();

    // Opens the guide; gives what to tell the user when there is no guide or no viewer.
    std::optional<QString> open() const;

private:
    QByteArray m_installedCopy;
    Opener m_opener;
};
