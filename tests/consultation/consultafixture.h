#pragma once

#include "connection.h"
#include "kvEditValue.h"
#include "query.h"
#include "testdatabase.h"
#include "untConsulta_LocPaciente.h"
#include "untMenu.h"
#include "untModulo.h"
#include "windowref.h"
#include "wiring.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <memory>

// Watches started by WhenModalWindow and not yet ended.
inline QObject &ModalWatches()
{
    static QObject watches;
    return watches;
}

// Ends every watch still waiting, so none outlives the test that started
// it and acts on a window of the next one.
inline void EndModalWatches() { qDeleteAll(ModalWatches().children()); }

// Runs `action` with the first visible modal window of class Window, once it
// is up: windows that are modal beneath it (the consultation window itself)
// are passed over. Schedule it before the click that opens the window. Gives
// up after `deadline` milliseconds; the returned flag tells whether it ran.
template <class Window, class Action>
std::shared_ptr<bool> WhenModalWindow(Action action, int deadline = 15000)
{
    auto ran = std::make_shared<bool>(false);
    auto *timer = new QTimer(&ModalWatches());
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
        if (window && window->isVisible()) {
            timer->stop();
            timer->deleteLater();
            *ran = true;
            action(window);
        } else if (clock->elapsed() > deadline) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
    return ran;
}

// The program on a fresh copy of the shipped database: wired, with its data
// module and control panel, as a user starts it.
class ProgramaDeTeste
{
public:
    ProgramaDeTeste()
    {
        WireProgram();
        StartUp(db.ProgramPath());
    }
    ~ProgramaDeTeste()
    {
        EndModalWatches();
        delete frmConsulta_LocPaciente;
        delete frmMenu;
        delete frmModulo;
    }
    ProgramaDeTeste(const ProgramaDeTeste &) = delete;
    ProgramaDeTeste &operator=(const ProgramaDeTeste &) = delete;

    // The consultation window, shown without a modal loop of its own so the
    // test can drive it directly.
    TfrmConsulta_LocPaciente *AbreConsulta() const
    {
        TfrmConsulta_LocPaciente *consulta = CreateWindowIfEmpty(frmConsulta_LocPaciente, frmMenu);
        consulta->show();
        consulta->activateWindow();
        // qWaitForWindowActive counts a window whose parent is active.
        if (!QTest::qWaitFor([consulta] { return QApplication::activeWindow() == consulta; }))
            qWarning("consultation window not active");
        return consulta;
    }

    // Reads through a connection of its own, so only committed rows count.
    QList<QVariantList> Consulta(const QString &sql) const
    {
        TConnection leitura(QStringLiteral("leitura-") + QUuid::createUuid().toString());
        leitura.SetParams(db.Params());
        QList<QVariantList> linhas;
        {
            TQuery query(&leitura, sql);
            query.Open();
            for (query.First(); !query.Eof(); query.Next()) {
                QVariantList linha;
                for (const QString &campo : query.FieldNames())
                    linha << query.FieldByName(campo);
                linhas << linha;
            }
        }
        leitura.Close();
        return linhas;
    }

    int Gerador() const
    {
        return Consulta(QStringLiteral("SELECT GEN_ID(GEN_CONSULTAS_PLANO_ID, 0) FROM RDB$DATABASE")).first().first().toInt();
    }

    TestDatabase db;
};

// Types text into the focused control of a widget's window, one key per
// character as a keyboard sends it (QTest's own typing knows only ASCII).
inline void Escreve(QWidget *widget, const QString &texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const qsizetype n = texto.at(i).isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, texto.mid(i, n), Qt::NoModifier);
        i += n - 1;
    }
}

// Types a number into a numeric field as the user does: a click in it,
// Backspace until only zeros are left, then the digits (the field keeps
// the focus).
inline void Digita(QLineEdit *campo, const QString &digitos)
{
    QTest::mouseClick(campo, Qt::LeftButton, {}, campo->rect().center());
    QTest::keyClick(campo, Qt::Key_End);
    for (qsizetype i = campo->text().size(); i > 0; --i)
        QTest::keyClick(campo, Qt::Key_Backspace);
    Escreve(campo, digitos);
}
