/*
 * Checks that a memo and a picture box bound to fields of a cached query show the current row's
 * value and write typed text back into the field. Each test builds its own test database, a
 * connection under a fresh name from Unico and a cached query over a table, then a shown window
 * holding the widgets. A binding object ties one widget to one field of that query. The memo tests
 * move the query through open, row changes, edit, post, cancel, delete and close and compare the
 * memo after each step, and they type real keys to find out when the typing reaches the field. The
 * picture test writes PNG bytes into a blob field and samples pixels of the grabbed widget.
 */
#include "cachedquery.h"
#include "connection.h"
#include "fieldbindings.h"
#include "kvMemo.h"
#include "picturebox.h"
#include "testdatabase.h"
#include "testmain.h"

#include <QBuffer>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Types text as the user would, accented letters included.
void Type(QWidget *w, const QString &text)
{
    // Each character goes out as its own key event carrying that character as text with an unknown
    // key code, so accented letters arrive as typed text; a newline becomes a Return press
    // instead, which breaks the line in the memo.
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(w, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Encodes a solid-colour image of the given size as PNG bytes in memory, the form the picture
// field holds; the buffer writes straight into the returned array.
QByteArray Png(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The loose thresholds accept a near-red pixel instead of demanding an exact colour, so small
// shifts from drawing do not fail the checks.
bool IsRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }

// A window with a memo, a plain field to move the focus to, and a picture.
struct Janela
{
    // The memo is created before the plain edit, so Tab from the memo lands on the edit; the
    // window is shown and activated so that focus and keys behave as on screen.
    Janela()
    {
        auto *layout = new QVBoxLayout(&window);
        memo = new TkvMemo(&window);
        outro = new QLineEdit(&window);
        figura = new TPictureBox(&window);
        layout->addWidget(memo);
        layout->addWidget(outro);
        layout->addWidget(figura);
        window.resize(400, 500);
        window.show();
        window.activateWindow();
    }

    QWidget window;
    TkvMemo *memo;
    QLineEdit *outro;
    TPictureBox *figura;
};

// Each call gives a new name, binding-1, binding-2 and so on, so every connection made in this
// test program gets a name of its own.
QString Unico()
{
    static int n = 0;
    return QStringLiteral("binding-%1").arg(++n);
}

} // namespace

// A memo and a picture bound to fields of a cached dataset, with real
// widgets and real keys.
class TestFieldBindings : public QObject
{
    Q_OBJECT

    struct Notas
    {
        // Seeds three notes with codes 1 to 3; the second holds a line break built with
        // ASCII_CHAR(10) and the third an accented word. The query is left closed, so each test
        // chooses when the bound widget first sees data.
        Notas() : connection(Unico()), q(&connection, QStringLiteral("SELECT * FROM CONSULTAS_PLANO_OBS ORDER BY OBS_COD__"))
        {
            connection.SetParams(db.Params());
            db.Exec(QStringLiteral("INSERT INTO CONSULTAS_PLANO_OBS VALUES (1, 'primeira')"));
            db.Exec(QStringLiteral("INSERT INTO CONSULTAS_PLANO_OBS VALUES (2, 'segunda' || ASCII_CHAR(10) || 'linha')"));
            db.Exec(QStringLiteral("INSERT INTO CONSULTAS_PLANO_OBS VALUES (3, 'Observação')"));
            q.SetKeyField(QStringLiteral("OBS_COD__"));
        }
        // Reads the note through a second connection under its own name, so the check sees what
        // was written to the database rather than the copy cached in q.
        QString Gravada(int codigo) const
        {
            TConnection outra(Unico());
            outra.SetParams(db.Params());
            TQuery t(&outra, QStringLiteral("SELECT OBS_OBS__ FROM CONSULTAS_PLANO_OBS WHERE OBS_COD__ = :C"));
            t.SetParam(QStringLiteral("C"), codigo);
            t.Open();
            return t.FieldAsString(QStringLiteral("OBS_OBS__"));
        }
        TestDatabase db;
        TConnection connection;
        TCachedQuery q;
    };

    // The notes open in a window whose memo is bound to the note text.
    struct MemoLigado
    {
        // The members are declared so that the notes and the window exist before the binding is
        // built and outlive it on destruction. The query opens only after the binding is made, and
        // the memo takes the focus with a Tab reason.
        MemoLigado() : binding(j.memo, &n.q, QStringLiteral("OBS_OBS__"))
        {
            n.q.Open();
            j.memo->setFocus(Qt::TabFocusReason);
        }
        Notas n;
        Janela j;
        TMemoBinding binding;
    };

private slots:
    void memoShowsTheFieldAndFollowsTheRow()
    {
        Notas n;
        Janela j;
        TMemoBinding binding(j.memo, &n.q, QStringLiteral("OBS_OBS__"));
        QCOMPARE(j.memo->toPlainText(), QString());
        n.q.Open();
        QCOMPARE(j.memo->toPlainText(), QStringLiteral("primeira"));
        // SetRecNo counts from zero: 1 selects the second row, whose stored newline shows as a
        // real line break in the memo.
        n.q.SetRecNo(1);
        QCOMPARE(j.memo->toPlainText(), QStringLiteral("segunda\nlinha"));
        n.q.Next();
        QCOMPARE(j.memo->toPlainText(), QStringLiteral("Observação"));

        // A value the program sets shows at once; cancelling shows the row
        // as it was.
        n.q.Edit();
        n.q.SetFieldValue(QStringLiteral("OBS_OBS__"), QStringLiteral("do programa"));
        QCOMPARE(j.memo->toPlainText(), QStringLiteral("do programa"));
        n.q.Cancel();
        QCOMPARE(j.memo->toPlainText(), QStringLiteral("Observação"));

        // Posted, then the whole log cancelled.
        n.q.Edit();
        n.q.SetFieldValue(QStringLiteral("OBS_OBS__"), QStringLiteral("postada"));
        n.q.Post();
        QCOMPARE(j.memo->toPlainText(), QStringLiteral("postada"));
        // CancelUpdates drops the posted but unapplied change, so the memo falls back to the value
        // held before the edit.
        n.q.CancelUpdates();
        QCOMPARE(j.memo->toPlainText(), QStringLiteral("Observação"));

        // A deleted row gives way to the next; closing empties the memo and
        // reopening shows the first row again.
        n.q.SetRecNo(1);
        // Index 1 is the second note; once it is deleted, the third note becomes current and is
        // shown.
        n.q.Delete();
        QCOMPARE(j.memo->toPlainText(), QStringLiteral("Observação"));
        n.q.Close();
        QCOMPARE(j.memo->toPlainText(), QString());
        n.q.Open();
        QCOMPARE(j.memo->toPlainText(), QStringLiteral("primeira"));
    }

    void memoWritesWhenLeft()
    {
        MemoLigado m;
        Notas &n = m.n;
        Janela &j = m.j;
        QVERIFY(QTest::qWaitForWindowActive(&j.window));
        // Ctrl+A selects the seeded text so that the typing replaces it.
        QTest::keyClick(j.memo, Qt::Key_A, Qt::ControlModifier);
        Type(j.memo, QStringLiteral("Nova anotação\nsegunda"));
        // Nothing is written while the user types.
        QCOMPARE(n.q.State(), TDataSetState::Browse);
        QCOMPARE(n.q.FieldAsString(QStringLiteral("OBS_OBS__")), QStringLiteral("primeira"));

        // Tab moves the focus to the plain edit, and leaving the memo is what copies its text into
        // the field.
        QTest::keyClick(j.memo, Qt::Key_Tab);
        QVERIFY(j.outro->hasFocus());
        // Typing into a row being browsed puts it into edit.
        QCOMPARE(n.q.State(), TDataSetState::Edit);
        QCOMPARE(n.q.FieldAsString(QStringLiteral("OBS_OBS__")), QStringLiteral("Nova anotação\nsegunda"));
        n.q.Post();
        QCOMPARE(n.q.ApplyUpdates(), 0);
        QCOMPARE(n.Gravada(1), QStringLiteral("Nova anotação\nsegunda"));
        QCOMPARE(j.memo->toPlainText(), QStringLiteral("Nova anotação\nsegunda"));

        // Leaving without typing writes nothing.
        j.memo->setFocus(Qt::TabFocusReason);
        j.outro->setFocus(Qt::TabFocusReason);
        // Browse with nothing pending shows that focus passing through an unchanged memo neither
        // starts an edit nor queues an update.
        QCOMPARE(n.q.State(), TDataSetState::Browse);
        QCOMPARE(n.q.UpdatesPending(), 0);
    }

    void memoWritesBeforePostAndCancelDiscardsTyping()
    {
        MemoLigado m;
        Notas &n = m.n;
        Janela &j = m.j;
        QVERIFY(QTest::qWaitForWindowActive(&j.window));
        // The query enters edit before any typing; Ctrl+End puts the caret after 'primeira' so
        // that the typed words are appended.
        n.q.Edit();
        QTest::keyClick(j.memo, Qt::Key_End, Qt::ControlModifier);
        Type(j.memo, QStringLiteral(" e mais"));
        n.q.Post(); // the focus never left the memo
        // Column 1 of row 0 holds the note as UTF-8 bytes, which shows that Post took in the
        // memo's text even though the focus never moved.
        QCOMPARE(n.q.Row(0).at(1).toByteArray(), QStringLiteral("primeira e mais").toUtf8());

        n.q.SetRecNo(2);
        n.q.Edit();
        Type(j.memo, QStringLiteral(" perdida"));
        // Cancel discards the typed words and the memo shows the third note again; leaving
        // afterwards must not bring them back.
        n.q.Cancel();
        QCOMPARE(j.memo->toPlainText(), QStringLiteral("Observação"));
        j.outro->setFocus(Qt::TabFocusReason);
        QCOMPARE(n.q.State(), TDataSetState::Browse);
        // The one pending update is the first row's earlier post; the cancelled typing added none.
        QCOMPARE(n.q.UpdatesPending(), 1);
    }

    void pictureFollowsTheFieldFittedWithItsProportions()
    {
        TestDatabase db;
        TConnection connection(Unico());
        connection.SetParams(db.Params());
        TCachedQuery q(&connection, QStringLiteral("SELECT * FROM CONFIGURACOES"));
        q.SetKeyField(QStringLiteral("CON_COD__"));
        Janela j;
        TPictureBinding binding(j.figura, &q, QStringLiteral("CON_LOG__"));
        // With the query closed, the picture box holds no image.
        QVERIFY(j.figura->Image().isNull());
        q.Open();
        const QImage enviado = j.figura->Image();
        QVERIFY(!enviado.isNull()); // the logo the database ships with

        // In a 250 by 250 box, a 200 by 100 picture fits the width and is drawn 250 by 125,
        // centred from about y 62 to 187, so y 40 and 210 stay clear while 70 and 180 are red.
        // Image() keeps the source size.
        j.figura->setFixedSize(250, 250);
        q.Edit();
        q.SetFieldValue(QStringLiteral("CON_LOG__"), Png(200, 100, Qt::red));
        QCOMPARE(j.figura->Image().size(), QSize(200, 100));
        QImage tela = j.figura->grab().toImage();
        QVERIFY(IsRed(tela.pixel(125, 125)));
        QVERIFY(IsRed(tela.pixel(1, 125)) && IsRed(tela.pixel(248, 125))); // the whole width
        QVERIFY(!IsRed(tela.pixel(125, 40)) && !IsRed(tela.pixel(125, 210))); // half the height, centred
        QVERIFY(IsRed(tela.pixel(125, 70)) && IsRed(tela.pixel(125, 180)));

        // The tall 100 by 200 picture fits the height instead: 125 wide, centred from about x 62
        // to 187, so x 40 and 210 fall outside it.
        q.SetFieldValue(QStringLiteral("CON_LOG__"), Png(100, 200, Qt::red));
        tela = j.figura->grab().toImage();
        QVERIFY(IsRed(tela.pixel(125, 1)) && IsRed(tela.pixel(125, 248)));
        QVERIFY(!IsRed(tela.pixel(40, 125)) && !IsRed(tela.pixel(210, 125)));

        // Empty or undecodable bytes draw nothing.
        for (const QByteArray &ruim : {QByteArray(), QByteArray("isto não é uma figura"), Png(10, 10, Qt::red).left(30)}) {
            q.SetFieldValue(QStringLiteral("CON_LOG__"), ruim);
            QVERIFY(j.figura->Image().isNull());
            tela = j.figura->grab().toImage();
            QVERIFY(!IsRed(tela.pixel(125, 125)));
        }
        // Cancel restores the logo that was read on open, compared image for image.
        q.Cancel();
        QCOMPARE(j.figura->Image(), enviado);

        // Another row, another picture.
        q.Append();
        // After Post the binding follows the appended row with key 2, and First and Next move
        // between the two rows' pictures.
        q.SetFieldValue(QStringLiteral("CON_COD__"), 2);
        q.SetFieldValue(QStringLiteral("CON_LOG__"), Png(40, 20, Qt::red));
        q.Post();
        QCOMPARE(j.figura->Image().size(), QSize(40, 20));
        q.First();
        QCOMPARE(j.figura->Image(), enviado);
        q.Next();
        QCOMPARE(j.figura->Image().size(), QSize(40, 20));
    }
};

PRAVIK_TEST_MAIN(TestFieldBindings)
#include "tst_fieldbindings.moc"
