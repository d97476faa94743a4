/*
 * Tests CalculaGetAdulto with data-driven rows. calcula compares each row's result exactly with a
 * qint64 in kcal. recusa expects each of its rows to throw ECalculoGet and compares the
 * exception's message. Both data functions first add the eight input columns through colunas() and
 * then their own expected column, so every row streams its inputs in that order before the result.
 * CalculaDaLinha reads the inputs back by column name for whichever test function is running.
 */
#include "testmain.h"
#include "calculoget.h"

#include <limits>

// Lets TObjetivoPeso travel through QVariant, which QTest::addColumn and QFETCH need for the goal
// column.
Q_DECLARE_METATYPE(TObjetivoPeso)

class TestCalculoGet : public QObject
{
    Q_OBJECT

private:
    // Shared by both data functions and called before any other addColumn, so the inputs come
    // first in every row. The names and types here must match the QFETCH lines in CalculaDaLinha
    // exactly.
    static void colunas()
    {
        QTest::addColumn<int>("sexo");
        QTest::addColumn<double>("idade");
        QTest::addColumn<double>("peso");
        QTest::addColumn<double>("estatura");
        QTest::addColumn<int>("nivel");
        QTest::addColumn<TObjetivoPeso>("objetivo");
        QTest::addColumn<double>("quilos");
        QTest::addColumn<double>("meses");
    }

    // The calculation with the entries of the current row.
    static qint64 CalculaDaLinha()
    {
        QFETCH(int, sexo);
        QFETCH(double, idade);
        QFETCH(double, peso);
        QFETCH(double, estatura);
        QFETCH(int, nivel);
        QFETCH(TObjetivoPeso, objetivo);
        QFETCH(double, quilos);
        QFETCH(double, meses);
        // The value is compared as an integer, so a change in how the fraction is dropped (for
        // example -3047 against -3048) fails the row.
        return CalculaGetAdulto(sexo, idade, peso, estatura, nivel, objetivo, quilos, meses);
    }

private slots:
    void calcula_data()
    {
        colunas();
        QTest::addColumn<qint64>("kcal");
        const auto manter = TObjetivoPeso::Manter;
        const auto ganhar = TObjetivoPeso::Ganhar;
        const auto perder = TObjetivoPeso::Perder;
        // The worked examples: 2386.45, 2381.265 - 126.5, 2771.7288 + 126.5,
        // 2012.5 - 5060 (toward zero: -3047, not -3048).
        QTest::newRow("man keeping") << 0 << 35.0 << 70.0 << 1.75 << 0 << manter << 0.0 << 0.0 << qint64(2386);
        QTest::newRow("woman losing 2 kg in 4 months")
            << 1 << 30.0 << 60.0 << 1.65 << 2 << perder << 2.0 << 4.0 << qint64(2254);
        QTest::newRow("man gaining 3 kg in 6 months")
            << 0 << 40.0 << 80.0 << 1.80 << 1 << ganhar << 3.0 << 6.0 << qint64(2898);
        QTest::newRow("negative, truncated toward zero")
            << 1 << 50.0 << 90.0 << 1.60 << 0 << perder << 20.0 << 1.0 << qint64(-3047);

        // One patient of 35 years, 70 kg, 1.75 m at every level for both
        // sexes: the factors differ by sex from "low active" on.
        const qint64 homem[] = {2386, 2612, 2900, 3374};
        const qint64 mulher[] = {2037, 2268, 2557, 2904};
        // Adds eight rows, two per level from 0 to 3, named with the level through addRow's
        // printf-style format.
        for (int nivel = 0; nivel < 4; ++nivel) {
            QTest::addRow("man, level %d", nivel)
                << 0 << 35.0 << 70.0 << 1.75 << nivel << manter << 0.0 << 0.0 << homem[nivel];
            QTest::addRow("woman, level %d", nivel)
                << 1 << 35.0 << 70.0 << 1.75 << nivel << manter << 0.0 << 0.0 << mulher[nivel];
        }
        // Any sex index but 0 takes the female equation; no activity a factor of 0.
        QTest::newRow("no sex selected") << -1 << 35.0 << 70.0 << 1.75 << 1 << manter << 0.0 << 0.0 << qint64(2268);
        QTest::newRow("man, no activity") << 0 << 35.0 << 70.0 << 1.75 << -1 << manter << 0.0 << 0.0 << qint64(328);
        QTest::newRow("woman, no activity") << 1 << 35.0 << 70.0 << 1.75 << -1 << manter << 0.0 << 0.0 << qint64(112);

        // The goal's kilograms and months count only for a gain or a loss.
        QTest::newRow("keeping ignores the entries")
            << 0 << 35.0 << 70.0 << 1.75 << 0 << manter << 5.0 << 0.0 << qint64(2386);
        // A gain of 0 kg over 3 months gives the same 2386 as keeping the weight, so a zero goal
        // adds nothing.
        QTest::newRow("gaining 0 kg") << 0 << 35.0 << 70.0 << 1.75 << 0 << ganhar << 0.0 << 3.0 << qint64(2386);
        // 1e16 kg in one month still gives an accepted result. The 4e16 rows in recusa_data must
        // be refused, so together these rows bracket the range check from both sides.
        QTest::newRow("huge, still in range")
            << 0 << 35.0 << 70.0 << 1.75 << 0 << ganhar << 1e16 << 1.0 << qint64(2530000000000002560);
        QTest::newRow("huge loss, still in range")
            << 0 << 35.0 << 70.0 << 1.75 << 0 << perder << 1e16 << 1.0 << qint64(-2529999999999997440);
    }
    void calcula()
    {
        QFETCH(qint64, kcal);
        QCOMPARE(CalculaDaLinha(), kcal);
    }

    void recusa_data()
    {
        colunas();
        QTest::addColumn<QString>("mensagem");
        const QString semTempo =
            "Impossível Continuar. Tempo para Atingir o Objetivo Inválido ou não Informado.";
        const QString foraDosLimites = "Impossível Continuar. O valor calórico calculado está fora "
                                       "dos limites. Verifique o peso e o tempo informados.";
        const double infinito = std::numeric_limits<double>::infinity();
        // Zero months is refused for a gain and for a loss, even with 0 kg to change. Over 3
        // months, 0 kg is accepted.
        QTest::newRow("gain in 0 months")
            << 0 << 35.0 << 70.0 << 1.75 << 0 << TObjetivoPeso::Ganhar << 3.0 << 0.0 << semTempo;
        QTest::newRow("loss in 0 months")
            << 1 << 35.0 << 70.0 << 1.75 << 0 << TObjetivoPeso::Perder << 3.0 << 0.0 << semTempo;
        QTest::newRow("0 kg in 0 months")
            << 1 << 35.0 << 70.0 << 1.75 << 0 << TObjetivoPeso::Perder << 0.0 << 0.0 << semTempo;
        QTest::newRow("gain beyond 64 bits")
            << 0 << 35.0 << 70.0 << 1.75 << 0 << TObjetivoPeso::Ganhar << 4e16 << 1.0 << foraDosLimites;
        QTest::newRow("loss beyond 64 bits")
            << 0 << 35.0 << 70.0 << 1.75 << 0 << TObjetivoPeso::Perder << 4e16 << 1.0 << foraDosLimites;
        // An infinite goal is reported as out of range, not as a time error.
        QTest::newRow("infinite kilograms")
            << 0 << 35.0 << 70.0 << 1.75 << 0 << TObjetivoPeso::Ganhar << infinito << 1.0 << foraDosLimites;
        // Even with Manter and no goal, a huge weight must trip the range check.
        QTest::newRow("weight beyond 64 bits")
            << 1 << 35.0 << 1e300 << 1.75 << 0 << TObjetivoPeso::Manter << 0.0 << 0.0 << foraDosLimites;
    }
    void recusa()
    {
        QFETCH(QString, mensagem);
        // If the call returns normally, QFAIL ends the row. Only ECalculoGet is caught here, and
        // its message must equal the row's text exactly, accents included.
        try {
            CalculaDaLinha();
            QFAIL("no error raised");
        } catch (const ECalculoGet &e) {
            QCOMPARE(e.Message(), mensagem);
        }
    }
};

PRAVIK_TEST_MAIN(TestCalculoGet)
#include "tst_calculoget.moc"
