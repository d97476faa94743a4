#pragma once

#include "connection.h"
#include "imagebutton.h"
#include "mailtesting.h"
#include "messagerecorder.h"
#include "pdftext.h"
#include "printdialogs.h"
#include "query.h"
#include "testdatabase.h"
#include "untImprimir.h"
#include "untMenu.h"
#include "untModulo.h"
#include "widgetactions.h"
#include "wiring.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>
#include <source_location>

// What the road needs besides the program: finding what the user sees,
// typing as a keyboard does, reading PDFs back and the tables over a
// connection of their own.

// How long a window that holds a whole stretch of the road may stay open:
// everything done inside it, PDFs and mail included.
inline std::chrono::milliseconds LongDeadline() { return ModalDeadline() * 24; }
// A print-options window: an export or two, perhaps a mail.
inline std::chrono::milliseconds PrintDeadline() { return ModalDeadline() * 6; }

// Runs `action` on the window the next click opens, once it is up and
// active; schedule it just before that click. Only another window of the
// same class may follow a window that is still on its way out, so a window
// that follows another one is scheduled inside that one's action, after the
// click that closes it (by then the next modal window to come is the one
// expected). Tells afterwards whether the window came.
template <class Window, class Action>
std::shared_ptr<bool> OnWindow(Action action, std::chrono::milliseconds deadline = ModalDeadline(),
                               std::source_location where = std::source_location::current())
{
    auto came = std::make_shared<bool>(false);
    WhenModal(
        [came, action](QWidget *modal) {
            auto *window = qobject_cast<Window *>(modal);
            QVERIFY2(window, qPrintable(QStringLiteral("another window came: %1 \"%2\"")
                                            .arg(QLatin1String(modal->metaObject()->className()), modal->windowTitle())));
            *came = true;
            // Keys go where the focus is, and the focus needs the window active.
            window->activateWindow();
            QTRY_VERIFY(window->isActiveWindow());
            action(window);
        },
        deadline, where);
    return came;
}

// The one visible button of `window` (not of a window above it) with this
// caption, a picture button's included; nullptr when none or several.
inline QWidget *Button(QWidget *window, const QString &caption)
{
    QWidget *found = nullptr;
    int count = 0;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() != window || !w->isVisible())
            continue;
        QString text;
        if (const auto *button = qobject_cast<QAbstractButton *>(w))
            text = button->text();
        else if (const auto *picture = qobject_cast<TImageButton *>(w))
            text = picture->Caption();
        else
            continue;
        if (text == caption) {
            found = w;
            ++count;
        }
    }
    return count == 1 ? found : nullptr;
}

// Clicks the button with this caption; fails when the window shows none.
inline void Press(QWidget *window, const QString &caption)
{
    QWidget *button = Button(window, caption);
    QVERIFY2(button, qPrintable(QStringLiteral("no button \"%1\" on %2").arg(caption, window->windowTitle())));
    ClickCentre(button);
}

// Clicks into a field and waits until it holds the focus.
inline void Enter(QWidget *field)
{
    ClickCentre(field);
    QTRY_COMPARE(QApplication::focusWidget(), field);
}

// Types into the focused control, one key at a time as a keyboard sends
// it: plain characters with their keys, the others (accents) as text only,
// a line break as Enter.
inline void Type(const QString &text)
{
    for (const QChar c : text) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY2(focus, "nothing has the focus");
        if (c == QLatin1Char('\n'))
            QTest::keyClick(focus, Qt::Key_Return);
        else if (c.unicode() > 0x20 && c.unicode() < 0x7F)
            QTest::keyClick(focus, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, focus, c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
    }
}

inline void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus, "nothing has the focus");
    QTest::keyClick(focus, key, modifiers);
}

// pdfinfo's "Page size" and "Pages" lines, blanks made one.
inline QStringList PdfPages(const QString &path)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    if (!pdfinfo.waitForFinished(60000))
        return {};
    QStringList lines;
    for (const QString &line : QString::fromUtf8(pdfinfo.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Page size:")) || line.startsWith(QLatin1String("Pages:")))
            lines << line.simplified();
    return lines;
}

inline QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program as a user starts it, each time on a fresh copy of the
// shipped database in a folder of its own, its settings file pointed at the
// local mail server. Message boxes are answered by Messages.
class RoadProgram
{
public:
    RoadProgram(const LocalSmtpServers &servers, const QString &folderName) : db(folderName)
    {
        QSettings ini(db.Folder() + QLatin1String(SettingsFileName), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Email"));
        ini.setValue(QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
        ini.setValue(QStringLiteral("Port"), servers.Port(QStringLiteral("seguro")));
        ini.setValue(QStringLiteral("CAFile"), servers.CAFile());
        ini.endGroup();
        ini.sync();
        StartUp(db.ProgramPath());
    }
    ~RoadProgram()
    {
        SetSaveDialogResponder(nullptr);
        Stop();
    }
    RoadProgram(const RoadProgram &) = delete;
    RoadProgram &operator=(const RoadProgram &) = delete;

    // The program ends and starts again on the same folder.
    void Restart()
    {
        Stop();
        StartUp(db.ProgramPath());
    }

    // Rows of a table as the server holds them, read over a connection of
    // their own (only what was committed counts); one list per row.
    QList<QVariantList> Rows(const QString &sql) const
    {
        TConnection connection(QStringLiteral("road-") + QUuid::createUuid().toString());
        connection.SetParams(db.Params());
        QList<QVariantList> rows;
        for (const QVector<QVariant> &row : RunSelect(&connection, sql).Rows)
            rows << QVariantList(row.begin(), row.end());
        connection.Close();
        return rows;
    }
    int Count(const QString &table) const
    {
        return Rows(QStringLiteral("SELECT COUNT(*) FROM ") + table).value(0).value(0).toInt();
    }

    // Declared first: the database outlives the program, the recorder
    // answers every box from the start.
    TestDatabase db;
    MessageRecorder Messages;

private:
    static void Stop()
    {
        delete frmMenu;
        delete frmModulo;
    }
};
