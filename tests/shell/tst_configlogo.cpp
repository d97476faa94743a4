/*
 * Covers taking the logo from a file while the settings are being edited. Each table row writes a
 * file, link or folder into a temporary folder, and a responder answers the file dialog with it.
 * The test then checks the message, the picture shown and the exact bytes stored after Confirmar.
 * A second slot checks that Remover stores a 30 × 35 all-white PNG. The helpers make pictures in
 * memory and encode them, so every accepted case can be compared byte for byte.
 */
#include "configfixture.h"
#include "testmain.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Encodes the image in memory with Qt's writer for format. The result gives the bytes that a row
// writes to disk and later expects to find stored.
QByteArray Encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A flat-colour picture; only its size and encoding matter to the tests.
QImage Picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0, 90, 160));
    return image;
}

// One 1 x 1 picture: Qt reads GIF but does not write it.
const QByteArray Gif = QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c000000000100010000020244"
                                           "01003b");

// Declares a size of 80 × 40, so it decodes to a picture that isn't null.
const QByteArray Svg = QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"80\" height=\"40\">"
                                         "<rect width=\"80\" height=\"40\" fill=\"#0a5\"/></svg>");

// A picture that decodes, made up to `size` bytes after its end.
QByteArray PaddedPng(qint64 size)
{
    // A 40 × 20 PNG padded with zero bytes up to exactly size. size must be at least the encoded
    // length, because the padding count is size minus that length. With MaxLogoBytes the file sits
    // right at the limit, and one byte more puts it just past it. Both still decode, so only the
    // size decides the refusal.
    QByteArray bytes = Encoded(Picture(40, 20), "PNG");
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

} // namespace

// The logo: a picture file taken in byte for byte, files refused with a
// message, and the blank picture of "Remover".
class TestConfigLogo : public QObject
{
    Q_OBJECT

private slots:
    // The file column has its own syntax. "a -> b" makes a link a to b, a trailing "/" makes a
    // folder, and "<cancel>" makes the dialog report a cancel. Any other non-empty name is a plain
    // file, written only when the row expects a refusal or an acceptance.
    void pictureFromAFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");      // written under that name, when not empty
        QTest::addColumn<QString>("refusal");       // the message's start; none when empty
        QTest::addColumn<bool>("taken");

        QTest::newRow("PNG") << "logo.png" << Encoded(Picture(300, 120), "PNG") << QString() << true;
        QTest::newRow("JPEG") << "logo.jpg" << Encoded(Picture(64, 64), "JPEG") << QString() << true;
        QTest::newRow("BMP") << "logo.bmp" << Encoded(Picture(16, 24), "BMP") << QString() << true;
        QTest::newRow("GIF") << "logo.gif" << Gif << QString() << true;
        QTest::newRow("SVG") << "logo.svg" << Svg << QString() << true;
        QTest::newRow("no extension") << "logotipo" << Encoded(Picture(50, 50), "PNG") << QString() << true;
        QTest::newRow("symbolic link") << "link -> logo.png" << Encoded(Picture(70, 30), "PNG") << QString() << true;
        QTest::newRow("exactly 10 MB") << "grande.png" << PaddedPng(MaxLogoBytes) << QString() << true;

        const QString tooBig = QStringLiteral("tem mais de 10 MB");
        const QString noPicture = QStringLiteral("não é uma imagem");
        QTest::newRow("one byte over 10 MB") << "enorme.png" << PaddedPng(MaxLogoBytes + 1) << tooBig << false;
        QTest::newRow("text") << "logo.png" << QByteArray("Consultório de Nutrição\n") << noPicture << false;
        QTest::newRow("PDF") << "logo.pdf" << QByteArray("%PDF-1.4\n%\xe2\xe3\n1 0 obj\n") << noPicture << false;
        QTest::newRow("empty file") << "vazio.png" << QByteArray() << noPicture << false;
        QTest::newRow("folder") << "pasta/" << QByteArray() << noPicture << false;

        // Nothing chosen: nothing happens, and nothing is said.
        QTest::newRow("dialog cancelled") << "<cancel>" << QByteArray() << QString() << false;
        QTest::newRow("empty name") << "" << QByteArray() << QString() << false;
        // Missing and dangling files give no message and keep the old picture, just like a cancel.
        QTest::newRow("missing file") << "nao-existe.png" << QByteArray() << QString() << false;
        QTest::newRow("dangling link") << "link -> apagado.png" << QByteArray() << QString() << false;
    }
    void pictureFromAFile()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        QFETCH(bool, taken);

        ConfigFixture f;
        QTemporaryDir folder;
        QString chosen;
        if (file.contains(QLatin1String(" -> "))) {
            const QStringList parts = file.split(QStringLiteral(" -> "));
            chosen = folder.filePath(parts[0]);
            if (!bytes.isEmpty()) {
                QFile target(folder.filePath(parts[1]));
                QVERIFY(target.open(QIODevice::WriteOnly) && target.write(bytes) == bytes.size());
            }
            // The link is made even when its target wasn't written, which gives the dangling-link
            // row.
            QVERIFY(QFile::link(folder.filePath(parts[1]), chosen));
        } else if (file.endsWith(QLatin1Char('/'))) {
            chosen = folder.filePath(file.chopped(1));
            QVERIFY(QDir(folder.path()).mkdir(file.chopped(1)));
        } else if (!file.isEmpty() && file != QLatin1String("<cancel>")) {
            chosen = folder.filePath(file);
            // The missing-file row is neither refused nor taken, so its name is never created.
            if (!refusal.isEmpty() || taken) {
                QFile out(chosen);
                QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
            }
        }
        const QByteArray stored = f.StoredLogo();
        const bool cancel = file == QLatin1String("<cancel>");

        QVERIFY(f.Open([&](TfrmConfig *w) {
            ClickCentre(w->ui->btnAlterar);
            bool asked = false;
            // Answers the next open dialog: it records that the dialog was shown, fills FileName,
            // and returns false only for the cancel row.
            SetOpenDialogResponder([&](TOpenDialog &dialog) {
                asked = true;
                dialog.FileName = chosen;
                return !cancel;
            });
            ClickCentre(w->ui->btnAdicionarLogo);
            QVERIFY(asked);
            if (refusal.isEmpty()) {
                QCOMPARE(f.messages.Texts(), QStringList());
            } else {
                QCOMPARE(f.messages.Messages().size(), 1);
                QCOMPARE(f.messages.Messages().first().kind, MessageKind::Error);
                QVERIFY2(f.messages.Texts().first().contains(refusal), qPrintable(f.messages.Texts().first()));
                f.messages.Clear();
            }
            // The picture shows what "Confirmar" will store.
            QCOMPARE(w->ui->imgLogotipo->Image(), QImage::fromData(taken ? bytes : stored));
            QVERIFY(!w->ui->imgLogotipo->Image().isNull());
            QCOMPARE(ConfigFixture::Enabled(w), ConfigFixture::Editing());
            // Confirmar runs in every row, so refused rows also prove that the old bytes are
            // written back unchanged.
            ClickCentre(w->ui->btnConfirmar);
            QCOMPARE(f.messages.Texts(), QStringList{MensagemReiniciar});
        }));
        QCOMPARE(f.StoredLogo(), taken ? bytes : stored);
    }

    void removerStoresAWhitePicture()
    {
        ConfigFixture f;
        QVERIFY(f.Open([&](TfrmConfig *w) {
            ClickCentre(w->ui->btnAlterar);
            ClickCentre(w->ui->btnRemoverLogo);
            QCOMPARE(w->ui->imgLogotipo->Image().size(), QSize(30, 35));
            ClickCentre(w->ui->btnConfirmar);
            QCOMPARE(f.messages.Texts(), QStringList{MensagemReiniciar});
            QCOMPARE(ConfigFixture::Enabled(w), ConfigFixture::Viewing());
            QCOMPARE(w->ui->imgLogotipo->Image().size(), QSize(30, 35));
        }));
        const QByteArray stored = f.StoredLogo();
        // The first eight bytes must be the standard PNG signature, so the blank picture is stored
        // as PNG whatever the old logo's format was.
        QVERIFY(stored.startsWith("\x89PNG\r\n\x1a\n"));
        const QImage blank = QImage::fromData(stored, "PNG");
        QCOMPARE(blank.size(), QSize(30, 35));
        for (int y = 0; y < blank.height(); ++y)
            for (int x = 0; x < blank.width(); ++x)
                QCOMPARE(blank.pixel(x, y), qRgba(255, 255, 255, 255));
    }
};

PRAVIK_TEST_MAIN(TestConfigLogo)
#include "tst_configlogo.moc"
