#include "PdfSaving.h"

#include "app/texts/PreviewTexts.h"

#include "envelope/PrintError.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

QString DesktopPdfFileChooser::pdfFileName(QWidget *parent, const QString &caption,
                                           const QString &suggested)
{
    return QFileDialog::getSaveFileName(parent, caption, QDir::current().filePath(suggested),
                                        PreviewTexts::kPdfFilter);
}

namespace PdfSaving {

QString suggestedName(const QString &firstNameLine)
{
    QString name = firstNameLine.simplified();
    for (QChar &c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('-');
    }
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1); // no hidden file
    if (name.isEmpty())
        name = PreviewTexts::kPdfDefaultName;
    return name + QStringLiteral(".pdf");
}

void writeFile(const QString &path, const QByteArray &pdf)
{
    const QFileInfo target(path);
    QByteArray temporary
        = QFile::encodeName(target.absoluteDir().filePath(QStringLiteral(".plinaro-pdf-XXXXXX")));
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        throw PrintError::onFile(PrintError::Kind::FileNotOpened, path, errno);
    int failure = 0;
    for (qsizetype done = 0; failure == 0 && done < pdf.size();) {
        const ssize_t written = ::write(fd, pdf.constData() + done, size_t(pdf.size() - done));
        if (written > 0)
            done += written;
        else if (written < 0 && errno != EINTR)
            failure = errno;
    }
    if (failure == 0 && ::fsync(fd) != 0)
        failure = errno;
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    // A file of one's own reads as any new file would: mkstemp gives it to its owner alone.
    if (failure == 0 && ::chmod(temporary.constData(), 0666 & ~currentUmask()) != 0)
        failure = errno;
    if (failure == 0
        && ::rename(temporary.constData(), QFile::encodeName(target.absoluteFilePath()).constData())
            != 0)
        failure = errno;
    if (failure != 0) {
        ::unlink(temporary.constData());
        throw PrintError::onFile(PrintError::Kind::FileNotWritten, path, failure);
    }
}

} // namespace PdfSaving
