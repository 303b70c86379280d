/*
 * Copies the name out of the buffer getcwd allocates, then frees it.
 */
#include "WorkingFolder.h"

#include <cstdlib>
#include <unistd.h>

QByteArray workingFolderName()
{
    char *folder = ::getcwd(nullptr, 0);
    if (!folder)
        return {};
    QByteArray name(folder);
    std::free(folder);
    return name;
}
