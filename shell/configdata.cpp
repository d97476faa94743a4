#include "configdata.h"

#include "errors.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

TConfigQuery::TConfigQuery(TConnection *connection)
    : TCachedQuery(connection, QStringLiteral("SELECT * FROM CONFIGURACOES"))
{
    SetName(QStringLiteral("qryConfig"));
    for (const char *field : {"CON_COD__", "CON_CAB__", "CON_ROD__", "CON_LOG__", "CON_OBS_P"})
        AddField(QString::fromLatin1(field));
    SetKeyField(QStringLiteral("CON_COD__"));
}

std::optional<QByteArray> ReadLogoFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists())
        return std::nullopt;
    const QString shown = QDir::toNativeSeparators(fileName);
    const auto notAPicture = [&] {
        return Exception(QStringLiteral("O arquivo \"%1\" não é uma imagem que o programa consiga abrir e não pode ser "
                                        "usado como logotipo. Escolha uma imagem PNG, JPEG, BMP, GIF ou SVG.")
                             .arg(shown));
    };
    // A folder, a device or a pipe is no picture file, and opening a pipe
    // would wait for a writer.
    if (!info.isFile())
        throw notAPicture();
    QFile file(fileName);
    const auto unreadable = [&] {
        return EInOutError(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(shown, file.errorString()));
    };
    if (!file.open(QIODevice::ReadOnly))
        throw unreadable();
    // One byte past the limit tells a file too big, whatever size it
    // reported a moment ago.
    const QByteArray bytes = file.read(MaxLogoBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw unreadable();
    if (bytes.size() > MaxLogoBytes)
        throw Exception(QStringLiteral("O arquivo \"%1\" tem mais de 10 MB e não pode ser usado como logotipo. "
                                       "Escolha uma imagem menor.")
                            .arg(shown));
    // The letterhead decodes the logo the same way.
    if (QImage::fromData(bytes).isNull())
        throw notAPicture();
    return bytes;
}

QImage BlankLogo()
{
    QImage image(30, 35, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QByteArray PngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
