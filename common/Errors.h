#pragma once

#include <QString>

#include <stdexcept>
#include <string>

// Base of every error the program raises. Each kind carries what its message needs; the
// window's error handler turns it into the Italian text the user reads.
class PlinaroError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A text that should be an integer is not one (alignment boxes, list identifiers).
class ConversionError : public PlinaroError
{
public:
    enum class Source { AlignmentValue, RecordIdentifier };

    ConversionError(Source source, const QString &text)
        : PlinaroError(("'" + text + "' is not a valid integer value").toStdString()),
          m_source(source), m_text(text)
    {
    }
    Source source() const { return m_source; }
    const QString &text() const { return m_text; }

private:
    Source m_source;
    QString m_text;
};

// A character that the Windows-1252 code page cannot hold was about to be stored.
class EncodingError : public PlinaroError
{
public:
    explicit EncodingError(const QString &character)
        : PlinaroError(("character '" + character + "' cannot be stored").toStdString()),
          m_character(character)
    {
    }
    const QString &character() const { return m_character; }

private:
    QString m_character;
};

// A list line was asked for at an index the list does not have (-1: no line is selected).
class ListIndexError : public PlinaroError
{
public:
    explicit ListIndexError(int index)
        : PlinaroError("List index out of bounds (" + std::to_string(index) + ")"), m_index(index)
    {
    }
    int index() const { return m_index; }

private:
    int m_index;
};
