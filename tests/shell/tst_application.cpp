#include "errors.h"
#include "messagerecorder.h"
#include "testmain.h"

#include <QPushButton>

// Errors that escape an event handler reach the default error handler.
class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void errorsFromHandlersAreShown_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("data layer") << 0 << QStringList{QStringLiteral("Unable to complete network request")};
        QTest::newRow("conversion") << 1 << QStringList{QStringLiteral("'99999999999' is not a valid integer value")};
        QTest::newRow("standard library") << 2 << QStringList{QStringLiteral("vector::_M_range_check")};
        QTest::newRow("silent abort") << 3 << QStringList{};
    }
    void errorsFromHandlersAreShown()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, shown);
        QPushButton button(QStringLiteral("Gravar"));
        connect(&button, &QPushButton::clicked, this, [kind] {
            switch (kind) {
            case 0: throw EDatabaseError(QStringLiteral("Unable to complete network request"));
            case 1: throw EConvertError(QStringLiteral("'99999999999' is not a valid integer value"));
            case 2: throw std::out_of_range("vector::_M_range_check");
            default: Abort();
            }
        });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));

        MessageRecorder recorder;
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(recorder.Texts(), shown);
        for (const MessageRecorder::Message &m : recorder.Messages())
            QCOMPARE(m.kind, MessageKind::Error);

        // The program goes on: the next click is handled again.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(recorder.Texts().size(), shown.size() * 2);
    }
};

PRAVIK_TEST_MAIN(TestApplication)
#include "tst_application.moc"
