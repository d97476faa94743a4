/*
 * Table-driven checks of the helpers that compute a body mass index, pad text and lay out a
 * decimal number, plus the notice shown when a function is unavailable. Each _data slot lists rows
 * whose names state the rule they pin down. The matching slot fetches those columns and compares
 * one call with the expected value. The notice is caught by a MessageRecorder rather than shown on
 * screen.
 */
#include "messagerecorder.h"
#include "testmain.h"
#include "dialogs.h"
#include "untFuncoes.h"

class TestFuncoes : public QObject
{
    Q_OBJECT

private slots:
    // Weight is divided by the square of height and rounded to two places with ties to even. For
    // example, 70 / 1.75² = 22.857 gives 22.86, and 22.125, exactly a half, goes down to 22.12. A
    // zero, negative or NaN height yields 0 rather than an infinity, while a negative weight keeps
    // its sign.
    void calculaIMC_data()
    {
        QTest::addColumn<double>("peso");
        QTest::addColumn<double>("altura");
        QTest::addColumn<double>("imc");
        QTest::newRow("70/1.75") << 70.0 << 1.75 << 22.86;
        QTest::newRow("80/1.80") << 80.0 << 1.80 << 24.69;
        QTest::newRow("45.5/1.62") << 45.5 << 1.62 << 17.34;
        QTest::newRow("100/2") << 100.0 << 2.0 << 25.0;
        QTest::newRow("half goes down to even") << 22.125 << 1.0 << 22.12;
        QTest::newRow("half goes up to even") << 22.375 << 1.0 << 22.38;
        QTest::newRow("weight 0") << 0.0 << 1.70 << 0.0;
        QTest::newRow("height 0") << 50.0 << 0.0 << 0.0;
        QTest::newRow("negative height") << 60.0 << -1.70 << 0.0;
        QTest::newRow("height NaN") << 60.0 << std::nan("") << 0.0;
        QTest::newRow("negative weight") << -70.0 << 1.75 << -22.86;
    }
    void calculaIMC()
    {
        QFETCH(double, peso);
        QFETCH(double, altura);
        QFETCH(double, imc);
        // QCOMPARE on doubles uses a fuzzy comparison, so 22.86 matches a computed value that is
        // off in its last bits.
        QCOMPARE(CalculaIMC(peso, altura), imc);
    }

    // The text is trimmed of blanks and control characters, then the fill is added whole
    // width-minus-length times, after the text for D and before it for anything else, lower-case d
    // included. So 'x' to width 3 with 'ab' gets two copies, 'xabab'. Text longer than the width
    // is never cut, and an empty fill adds nothing.
    void formataTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("fill");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("result");
        QTest::newRow("right-aligned") << "abc" << " " << 6 << "E" << "   abc";
        QTest::newRow("trimmed, left-aligned") << "  abc " << " " << 6 << "D" << "abc   ";
        QTest::newRow("never cuts") << "abcdefgh" << " " << 5 << "E" << "abcdefgh";
        QTest::newRow("empty text") << "" << "0" << 2 << "E" << "00";
        QTest::newRow("two-character fill") << "x" << "ab" << 3 << "D" << "xabab";
        QTest::newRow("lower-case side") << "abc" << " " << 6 << "d" << "   abc";
        QTest::newRow("width 0") << "abc" << " " << 0 << "D" << "abc";
        QTest::newRow("negative width") << " abc\t" << " " << -4 << "E" << "abc";
        QTest::newRow("control characters trimmed") << "\r\n\tabc\x01" << "." << 5 << "D" << "abc..";
        QTest::newRow("empty fill") << "abc" << "" << 6 << "E" << "abc";
        QTest::newRow("accents count once") << "Feijões" << " " << 9 << "D" << "Feijões  ";
    }
    void formataTexto()
    {
        QFETCH(QString, texto);
        QFETCH(QString, fill);
        QFETCH(int, width);
        QFETCH(QString, side);
        QFETCH(QString, result);
        QCOMPARE(FormataTexto(texto, fill, width, side), result);
    }

    // The text is split at the first comma; the integer part is right-aligned to at least the
    // width, and the decimals are truncated or zero-padded to the count. For example, '12,5' with
    // width 5 and 2 decimals gives '   12' and '50', so '   12,50'. A point is not a separator,
    // and zero or negative decimals drop the comma.
    void formataNumero_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("result");
        QTest::newRow("12,5") << "12,5" << 5 << 2 << "   12,50";
        QTest::newRow("7") << "7" << 3 << 2 << "  7,00";
        QTest::newRow("120") << "120" << 6 << 2 << "   120,00";
        QTest::newRow("truncated, not rounded") << "3,14159" << 4 << 2 << "   3,14";
        QTest::newRow("2,999") << "2,999" << 1 << 2 << "2,99";
        QTest::newRow("0,05") << "0,05" << 3 << 2 << "  0,05";
        QTest::newRow("negative") << "-0,5" << 3 << 2 << " -0,50";
        QTest::newRow("integer part grows") << "12345,6" << 3 << 1 << "12345,6";
        QTest::newRow("no decimals drops them") << "1850,75" << 5 << 0 << " 1850";
        QTest::newRow("no decimals, no comma") << "2000" << 5 << 0 << " 2000";
        QTest::newRow("empty text") << "" << 3 << 2 << "   ,00";
        QTest::newRow("decimal point taken whole") << "12.5" << 5 << 2 << " 12.5,00";
        // Only the first comma splits the number: the decimals '2,3' are cut to two characters,
        // '2,'.
        QTest::newRow("second comma among decimals") << "1,2,3" << 2 << 2 << " 1,2,";
        QTest::newRow("trailing comma") << "12," << 3 << 2 << " 12,00";
        QTest::newRow("negative decimals") << "12,34" << 3 << -1 << " 12";
    }
    void formataNumero()
    {
        QFETCH(QString, numero);
        QFETCH(int, width);
        QFETCH(int, decimals);
        QFETCH(QString, result);
        QCOMPARE(FormataNumero(numero, width, decimals), result);
    }

    // Exactly one information message is expected, with two sentences separated by a carriage
    // return and no line feed anywhere.
    void atualizacaoShowsTheEditionNotice()
    {
        MessageRecorder recorder;
        Atualizacao();
        QCOMPARE(recorder.Messages().size(), 1);
        const MessageRecorder::Message m = recorder.Messages().first();
        QCOMPARE(m.kind, MessageKind::Information);
        const QStringList sentences = m.text.split(QLatin1Char('\r'));
        QCOMPARE(sentences.size(), 2);
        QCOMPARE(sentences[0], QStringLiteral("Essa função está disponível apenas para a versão completa."));
        QVERIFY(!m.text.contains(QLatin1Char('\n')));
        QVERIFY(sentences[1].endsWith(QLatin1Char('.')));
    }
};

PRAVIK_TEST_MAIN(TestFuncoes)
#include "tst_funcoes.moc"
