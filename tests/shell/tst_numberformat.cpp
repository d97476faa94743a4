/*
 * Checks the program's conversions between numbers and text once UseDecimalComma has switched the
 * process to the decimal comma. Data-driven rows feed FloatToStr and FormatFloat a value and the
 * exact text expected. StrToInt and StrToFloat are checked both on text they accept and for the
 * EConvertError they throw on text they refuse.
 */
#include "errors.h"
#include "numberformat.h"
#include "testmain.h"

// Number-to-text conversions once the process uses the decimal comma.
class TestNumberFormat : public QObject
{
    Q_OBJECT

private slots:
    // This runs before any test function, which matters because every expected text below uses the
    // comma.
    void initTestCase() { UseDecimalComma(); }

    void floatToStr_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 75.0 << "75";
        QTest::newRow("one and a half") << 1.5 << "1,5";
        QTest::newRow("112,5") << 112.5 << "112,5";
        QTest::newRow("zero") << 0.0 << "0";
        // Negative zero compares equal to zero but could print with a sign, and this row requires
        // a plain 0.
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("negative") << -0.25 << "-0,25";
        // In binary, 0.1 + 0.2 is slightly above 0.3, so getting 0,3 requires the text to be
        // rounded to 15 significant digits.
        QTest::newRow("15 significant digits") << 0.1 + 0.2 << "0,3";
        // FloatToStr groups no digits, unlike the #,##0 patterns of FormatFloat below.
        QTest::newRow("no thousands separator") << 1234567.0 << "1234567";
    }
    void floatToStr()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(FloatToStr(value), text);
    }

    void formatFloat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("grams") << "#,##0.00" << 100.0 << "100,00";
        // In the pattern a comma marks grouping and a dot marks the decimals, while the output
        // uses the dot for thousands and the comma for decimals: 1234.5 becomes 1.234,50.
        QTest::newRow("thousands") << "#,##0.00" << 1234.5 << "1.234,50";
        QTest::newRow("millions") << "#,##0.00" << 1234567.891 << "1.234.567,89";
        QTest::newRow("plain") << "0.00" << 3.14159 << "3,14";
        // With no decimal places, 2.6 rounds up to 3 rather than being cut to 2.
        QTest::newRow("no decimals") << "0" << 2.6 << "3";
        // -0.001 rounds to zero at two places, and the zero must carry no minus sign.
        QTest::newRow("tiny negative is zero") << "0.00" << -0.001 << "0,00";
        QTest::newRow("negative") << "#,##0.00" << -1500.0 << "-1.500,00";
    }
    void formatFloat()
    {
        QFETCH(QString, format);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(FormatFloat(format, value), text);
    }

    void strToInt()
    {
        QCOMPARE(StrToInt(QStringLiteral("2147483647")), 2147483647);
        QCOMPARE(StrToInt(QStringLiteral("-12")), -12);
        try {
            // This is one above the maximum accepted just above, so the range check is hit exactly
            // at its edge.
            StrToInt(QStringLiteral("2147483648"));
            QFAIL("no error");
        } catch (const EConvertError &e) {
            QCOMPARE(e.Message(), QStringLiteral("'2147483648' is not a valid integer value"));
        }
        QVERIFY_THROWS_EXCEPTION(EConvertError, StrToInt(QStringLiteral("12a")));
        // An empty string is refused rather than read as 0.
        QVERIFY_THROWS_EXCEPTION(EConvertError, StrToInt(QString()));
    }

    void strToFloat()
    {
        QCOMPARE(StrToFloat(QStringLiteral("1,5")), 1.5);
        QCOMPARE(StrToFloat(QStringLiteral("-112,25")), -112.25);
        // With the comma in force, a dot is not taken as the decimal point.
        QVERIFY_THROWS_EXCEPTION(EConvertError, StrToFloat(QStringLiteral("1.5")));
        QVERIFY_THROWS_EXCEPTION(EConvertError, StrToFloat(QStringLiteral("abc")));
    }
};

PRAVIK_TEST_MAIN(TestNumberFormat)
#include "tst_numberformat.moc"
