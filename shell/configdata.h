#pragma once

#include "cachedquery.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

class TConnection;

// The settings row as the settings window edits it: "SELECT * FROM
// CONFIGURACOES" with cached updates, a change written as one UPDATE located
// by CON_COD__. The data module's own copy is a different query, read once
// at start-up.
class TConfigQuery : public TCachedQuery
{
public:
    explicit TConfigQuery(TConnection *connection);
};

// The largest logo file taken in. The letterhead prints the logo 39 by 31
// millimetres; a file this size is already far more picture than that.
inline constexpr qint64 MaxLogoBytes = 10 * 1024 * 1024;

// What a chosen file gives the logo: nothing when no file exists under the
// name (symbolic links followed), else the file's bytes exactly as they are.
// A file that cannot be read, is over MaxLogoBytes or holds no picture the
// program can decode raises an Exception whose text tells the user why: such
// bytes would print a blank letterhead on every report.
std::optional<QByteArray> ReadLogoFile(const QString &fileName);

// The blank logo: an opaque white picture of 30 by 35 pixels.
QImage BlankLogo();

// A picture encoded as a PNG file.
QByteArray PngBytes(const QImage &image);
