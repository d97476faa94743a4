/*
 * Checks how ExpandText replaces bracketed expressions in printed text, how FindSums lists the
 * sums a text refers to, and how nesting beyond a fixed depth is refused. A fixed Context answers
 * field lookups from one static row of the qry dataset, returns 7 as the page number and returns
 * 1093.5 for a single sum reference. initTestCase switches to a decimal comma first, which is why
 * the expected numbers use a comma.
 */
#include "errors.h"
#include "expressions.h"
#include "numberformat.h"
#include "testmain.h"

#include <QDate>
#include <functional>

// The bracketed expressions of printed texts.
class TestExpressions : public QObject
{
    Q_OBJECT

    class Context : public TExpressionContext
    {
    public:
        // Any dataset other than qry throws, which unknownDatasetRaises relies on; an unknown
        // field gets an invalid QVariant from QMap::value.
        QVariant FieldValue(const QString &dataSet, const QString &field) const override
        {
            if (dataSet != QLatin1String("qry"))
                throw Exception(QStringLiteral("unknown dataset"));
            static const QMap<QString, QVariant> row = {
                {QStringLiteral("NOME"), QStringLiteral("JOÃO")},
                {QStringLiteral("VAZIO"), QVariant()},
                {QStringLiteral("INTEIRO"), 2},
                {QStringLiteral("MEIO"), 1.5},
                {QStringLiteral("DOIS"), 2.0},
                {QStringLiteral("DATA"), QDate(2015, 3, 6)},
                {QStringLiteral("MEMO"), QByteArray("Observação")},
            };
            return row.value(field);
        }
        int PageNumber() const override { return 7; }
        double Sum(const TSumRef &sum) const override
        {
            // Only the exact dataset, field and band triple yields 1093.5; any other reference
            // returns -1, so a wrong reference shows up in the expanded text.
            return sum == TSumRef{QStringLiteral("qry"), QStringLiteral("CAL"), QStringLiteral("MasterData1")} ? 1093.5 : -1;
        }
    };

private slots:
    void initTestCase() { UseDecimalComma(); }

    void expandText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("dateFormat");
        QTest::addColumn<QString>("expected");

        QTest::newRow("plain text") << QStringLiteral("PORÇÃO(ÕES)   ") << QString() << QStringLiteral("PORÇÃO(ÕES)   ");
        QTest::newRow("field") << QStringLiteral("PACIENTE: [qry.\"NOME\"]") << QString() << QStringLiteral("PACIENTE: JOÃO");
        QTest::newRow("no value prints nothing") << QStringLiteral("<[qry.\"VAZIO\"]>") << QString() << QStringLiteral("<>");
        QTest::newRow("whole number") << QStringLiteral("[qry.\"INTEIRO\"]") << QString() << QStringLiteral("2");
        // 1.5 prints as 1,5 because the decimal comma is in force; the 2.0 in the next row prints
        // with no fraction.
        QTest::newRow("decimal comma") << QStringLiteral("[qry.\"MEIO\"]") << QString() << QStringLiteral("1,5");
        QTest::newRow("no comma without decimals") << QStringLiteral("[qry.\"DOIS\"]") << QString() << QStringLiteral("2");
        // The date format's mm gives the month here: 6 March 2015 becomes 06/03/2015.
        QTest::newRow("date") << QStringLiteral("[qry.\"DATA\"]") << QStringLiteral("dd/mm/yyyy") << QStringLiteral("06/03/2015");
        QTest::newRow("memo bytes") << QStringLiteral("[qry.\"MEMO\"]") << QString() << QStringLiteral("Observação");
        QTest::newRow("page") << QStringLiteral("Página [Page#]") << QString() << QStringLiteral("Página 7");
        // Int keeps the whole part of the sum: 1093.5 becomes 1093.
        QTest::newRow("whole part of a sum") << QStringLiteral("Total de [Int(SUM(<qry.\"CAL\">,MasterData1))] calorias")
                                             << QString() << QStringLiteral("Total de 1093 calorias");
        QTest::newRow("sum without Int") << QStringLiteral("[SUM(<qry.\"CAL\">,MasterData1)]") << QString() << QStringLiteral("1093,5");
        // Brackets that hold no valid expression are printed as written, spaces included.
        QTest::newRow("brackets that are no expression") << QStringLiteral("[nota] e [ ]") << QString() << QStringLiteral("[nota] e [ ]");
        QTest::newRow("several") << QStringLiteral("[qry.\"NOME\"] - [qry.\"MEIO\"]") << QString() << QStringLiteral("JOÃO - 1,5");
    }

    void expandText()
    {
        QFETCH(QString, text);
        QFETCH(QString, dateFormat);
        QFETCH(QString, expected);
        QCOMPARE(ExpandText(text, Context(), dateFormat), expected);
    }

    void findsTheSumsATextAsksFor()
    {
        // Only the SUM reference counts; the plain field in the second bracket adds nothing, so
        // there is exactly one entry.
        const QList<TSumRef> sums = FindSums(QStringLiteral("a [Int(SUM(<qryPlano.\"PLA_CAL__\">,MasterData1))] b [qry.\"X\"]"));
        QCOMPARE(sums.size(), 1);
        QCOMPARE(sums.first(), (TSumRef{QStringLiteral("qryPlano"), QStringLiteral("PLA_CAL__"), QStringLiteral("MasterData1")}));
    }

    void deepNestingIsRefused_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("close");
        QTest::addColumn<int>("levels");
        QTest::addColumn<bool>("refused");

        QTest::newRow("marks, 100000 levels") << "<" << ">" << 100000 << true;
        QTest::newRow("Int, 100000 levels") << "Int(" << ")" << 100000 << true;
        // The limit is 100 levels: 100 nested marks still evaluate, while 101, and far deeper
        // nesting, are refused.
        QTest::newRow("marks, one over the limit") << "<" << ">" << 101 << true;
        QTest::newRow("marks, at the limit") << "<" << ">" << 100 << false;
    }

    void deepNestingIsRefused()
    {
        QFETCH(QString, open);
        QFETCH(QString, close);
        QFETCH(int, levels);
        QFETCH(bool, refused);

        // Wraps the field in levels copies of the opening and closing token; for example, 2 levels
        // of marks give <<qry."INTEIRO">>.
        const QString expression = open.repeated(levels) + QStringLiteral("qry.\"INTEIRO\"") + close.repeated(levels);
        const QString text = QStringLiteral("[") + expression + QStringLiteral("]");
        if (!refused) {
            QCOMPARE(ExpandText(text, Context()), QStringLiteral("2"));
            return;
        }
        // Refused everywhere an expression is read, never printed as text.
        auto message = [](const std::function<void()> &read) {
            // Returns the message of a thrown Exception, or an empty string when nothing is
            // thrown, and an empty string then fails the prefix check below.
            try {
                read();
            } catch (const Exception &e) {
                return e.Message();
            }
            return QString();
        };
        // All three readers, expanding the text, evaluating the bare expression and finding sums,
        // must throw the same nesting message.
        for (const QString &error : {message([&] { ExpandText(text, Context()); }),
                                     message([&] { EvaluateExpression(expression, Context()); }),
                                     message([&] { FindSums(text); })})
            QVERIFY2(error.startsWith(QStringLiteral("Expressão aninhada demais (mais de 100 níveis): [")), qPrintable(error));
    }

    void unknownDatasetRaises()
    {
        // The exception from Context::FieldValue propagates out of ExpandText instead of being
        // printed.
        QVERIFY_THROWS_EXCEPTION(Exception, ExpandText(QStringLiteral("[outro.\"X\"]"), Context()));
    }
};

PRAVIK_TEST_MAIN(TestExpressions)
#include "tst_expressions.moc"
