#include "widgetactions.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <exception>

std::chrono::milliseconds ModalDeadline()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("PRAVIK_MODAL_DEADLINE_MS", &ok);
    return std::chrono::milliseconds(ok && ms > 0 ? ms : 5000);
}

namespace {

QString Describe(const QWidget *window)
{
    QString text = QString::fromLatin1(window->metaObject()->className());
    if (!window->windowTitle().isEmpty())
        text += QStringLiteral(" \"%1\"").arg(window->windowTitle());
    if (const auto *box = qobject_cast<const QMessageBox *>(window))
        text += QStringLiteral(" saying \"%1\"").arg(box->text());
    return text;
}

// Closes modal windows, the topmost first, until `target` is closed too.
// No handler of the window may run a question of its own here, so a dialog
// is ended with QDialog's own done() (no close event); anything else that
// refuses to close is hidden.
QStringList CloseModalWindowsDownTo(const QPointer<QWidget> &target)
{
    QStringList closed;
    for (int i = 0; i < 16 && target && target->isVisible(); ++i) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            modal = target;
        closed << Describe(modal);
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->QDialog::done(QDialog::Rejected);
        else if (!modal->close())
            modal->hide();
    }
    return closed;
}

class ModalWatch : public QObject
{
public:
    ModalWatch(std::function<void(QWidget *)> action, std::chrono::milliseconds deadline, std::source_location where)
        : QObject(qApp), m_action(std::move(action)), m_deadlineMs(deadline.count()), m_where(where),
          m_test(CurrentTest())
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { Poll(); });
        m_poll.start(10);
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, [this] { Expire(); });
        m_deadline.start(deadline);
    }

private:
    static QByteArray CurrentTest()
    {
        return QByteArray(QTest::currentTestFunction()) + ' ' + QByteArray(QTest::currentDataTag());
    }

    QString Where() const
    {
        return QStringLiteral("WhenModal at %1:%2").arg(QString::fromUtf8(m_where.file_name())).arg(m_where.line());
    }

    void Fail(const QString &text)
    {
        // A test that has ended can no longer fail; its own checks speak.
        if (QTest::currentTestFunction() && CurrentTest() == m_test)
            QTest::qFail(qPrintable(text), m_where.file_name(), int(m_where.line()));
        else
            qWarning("%s (after its test ended)", qPrintable(text));
    }

    void Finish()
    {
        m_poll.stop();
        m_deadline.stop();
        deleteLater();
    }

    void Poll()
    {
        if (CurrentTest() != m_test) {
            Expire();
            return;
        }
        if (m_acted) {
            if (!m_modal || !m_modal->isVisible())
                Finish();
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        m_acted = true;
        m_modal = modal;
        // The deadline may end this watch while the action waits in a
        // window of its own.
        const QPointer<ModalWatch> self(this);
        try {
            m_action(modal);
        } catch (const std::exception &e) {
            Fail(QStringLiteral("%1: the action raised %2").arg(Where(), QString::fromLocal8Bit(e.what())));
        } catch (...) {
            Fail(QStringLiteral("%1: the action raised an exception").arg(Where()));
        }
        if (!self)
            return;
        // A failed check returned from the action before it closed the
        // window: close it now rather than at the deadline.
        if (QTest::currentTestFailed() && m_modal && m_modal->isVisible()) {
            const QStringList closed = CloseModalWindowsDownTo(m_modal);
            qWarning("%s: closed %s, left open by a failed check", qPrintable(Where()),
                     qPrintable(closed.join(QStringLiteral(", "))));
        }
    }

    void Expire()
    {
        if (!m_acted) {
            Fail(QStringLiteral("%1: no modal window opened").arg(Where()));
        } else if (m_modal && m_modal->isVisible()) {
            const QStringList closed = CloseModalWindowsDownTo(m_modal);
            Fail(QStringLiteral("%1: still open %2 ms later, closed: %3")
                     .arg(Where())
                     .arg(m_deadlineMs)
                     .arg(closed.join(QStringLiteral(", "))));
        }
        Finish();
    }

    std::function<void(QWidget *)> m_action;
    qint64 m_deadlineMs;
    std::source_location m_where;
    QByteArray m_test;
    QTimer m_poll;
    QTimer m_deadline;
    QPointer<QWidget> m_modal;
    bool m_acted = false;
};

} // namespace

void WhenModal(std::function<void(QWidget *)> action, std::chrono::milliseconds deadline, std::source_location where)
{
    new ModalWatch(std::move(action), deadline, where);
}
