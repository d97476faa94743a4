#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Reading a written PDF back as its reader sees it (poppler's pdftotext),
// and looking for lines in it.

// The text of a PDF laid out as on the page, pages split by form feeds;
// "" when it cannot be read.
inline QString PdfText(const QString &path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return QString();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// A text's lines with their runs of blanks made one, empty lines left out.
inline QStringList PdfLines(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            lines << simple;
    }
    return lines;
}

// Empty when `expected` appear among `lines` in this order (others may
// stand between them); else which one is missing, and all the lines.
inline QString InOrder(const QStringList &lines, const QStringList &expected)
{
    qsizetype from = 0;
    for (const QString &line : expected) {
        const qsizetype at = lines.indexOf(line, from);
        if (at < 0)
            return QStringLiteral("not found in order: \"%1\" (after line %2)\n%3")
                .arg(line)
                .arg(from)
                .arg(lines.join(QLatin1Char('\n')));
        from = at + 1;
    }
    return QString();
}
