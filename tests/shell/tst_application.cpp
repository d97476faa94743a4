#include "errors.h"
#include "kvEdit.h"
#include "messagerecorder.h"
#include "testmain.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

[[noreturn]] void Raise(int kind)
{
    switch (kind) {
    case 0: throw EDatabaseError(QStringLiteral("Unable to complete network request"));
    case 1: throw EConvertError(QStringLiteral("'99999999999' is not a valid integer value"));
    case 2: throw std::out_of_range("vector::_M_range_check");
    default: Abort();
    }
}

// A control whose key handling fails, inside a window that counts the keys
// that reach it.
class FailingControl : public QWidget
{
public:
    int kind = 0;

protected:
    void keyPressEvent(QKeyEvent *) override
    {
        Guard([&] { Raise(kind); });
    }
};

class CountingWindow : public QWidget
{
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent *) override { ++keys; }
};

} // namespace

// Errors raised in handlers reach the default error handler at the
// handler's own boundary, never through the toolkit.
class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(TApplication::UnguardedErrors(), 0); }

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
        connect(&button, &QPushButton::clicked, this, Guarded([kind] { Raise(kind); }));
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

    // A key whose handler failed has been dealt with: the window around
    // the control must not act on it a second time.
    void failedKeyStopsAtTheControl_data() { errorsFromHandlersAreShown_data(); }
    void failedKeyStopsAtTheControl()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, shown);
        CountingWindow window;
        auto *control = new FailingControl;
        control->kind = kind;
        control->setFocusPolicy(Qt::StrongFocus);
        (new QVBoxLayout(&window))->addWidget(control);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        control->setFocus();

        MessageRecorder recorder;
        QTest::keyClick(control, Qt::Key_Return);
        QCOMPARE(recorder.Texts(), shown);
        QCOMPARE(window.keys, 0);
    }

    // The error of a field's exit handler is shown as the focus leaves it,
    // before the next field is entered, and the focus still moves on.
    void errorOnLeavingAFieldComesFirst()
    {
        QWidget window;
        auto *first = new TkvEdit;
        auto *second = new TkvEdit;
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        QStringList events;
        connect(first, &TkvEdit::exited, this, Guarded([] { throw EDatabaseError(QStringLiteral("lost connection")); }));
        connect(second, &TkvEdit::entered, this, Guarded([&events] { events << QStringLiteral("entered second"); }));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus(Qt::TabFocusReason);

        MessageRecorder recorder;
        recorder.OnMessage([&events](const MessageRecorder::Message &m) { events << m.text; });
        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(events, (QStringList{QStringLiteral("lost connection"), QStringLiteral("entered second")}));
        QVERIFY(second->hasFocus());
    }
};

PRAVIK_TEST_MAIN(TestApplication)
#include "tst_application.moc"
