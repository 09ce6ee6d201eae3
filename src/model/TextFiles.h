#pragma once

#include <QCoreApplication>
#include <QString>

// Reading and writing the small text files the user keeps (filter texts,
// target curves, exported measurements): a read refuses files larger than
// such a text can be, and a write never leaves a half-written file or
// destroys the one it replaces. Failures come back as a sentence to show.
class TextFiles
{
    Q_DECLARE_TR_FUNCTIONS(TextFiles)

public:
    struct Read
    {
        QString text;
        QString error; // empty when the text was read
    };
    // tooLarge: the sentence for a file above maxBytes, %1 the file's name.
    static Read read(const QString& path, qint64 maxBytes, const QString& tooLarge);
    // The sentence saying why the write failed; empty when it worked.
    static QString write(const QString& path, const QString& text);
};
