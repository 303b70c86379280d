#pragma once

class QFileDevice;

// Why a file could not be opened or written, as data: the system's errno where the system said
// why, else the cause that Qt's file classes tell apart. The window words it for the user.
struct FileFailure
{
    enum class Kind {
        System, // osError says why
        NotARegularFile, // a pipe or a device stands under the file's name
        ReadOnlyFile, // the file's own permissions refuse the write
        FolderTakesNoFile, // no new file can be made in the folder
        NotReplaced, // the new file could not take the old one's name
        WriteFailed, // a write failed and the system did not say why
    };

    Kind kind = Kind::System;
    int osError = 0; // errno, for Kind::System

    static FileFailure system(int osError) { return {Kind::System, osError}; }
    bool operator==(const FileFailure &other) const
    {
        return kind == other.kind && osError == other.osError;
    }
    bool operator!=(const FileFailure &other) const { return !(*this == other); }
};

// Why the file could not be opened or written, from what Qt and the disk say about it.
FileFailure fileFailureOf(const QFileDevice &file);
