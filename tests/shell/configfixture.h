#pragma once

#include "connection.h"
#include "imagebutton.h"
#include "messagerecorder.h"
#include "query.h"
#include "testdatabase.h"
#include "ui_untConfig.h"
#include "untConfig.h"
#include "untMenu.h"
#include "untModulo.h"
#include "widgetactions.h"
#include "wiring.h"

#include <QApplication>
#include <QUuid>

// The program started on a fresh copy of the database, the settings window
// one click away on the control panel.
struct ConfigFixture
{
    ConfigFixture()
    {
        WireProgram();
        StartUp(db.ProgramPath());
    }
    ~ConfigFixture()
    {
        SetOpenDialogResponder(nullptr);
        delete frmMenu;
        delete frmModulo;
    }
    ConfigFixture(const ConfigFixture &) = delete;
    ConfigFixture &operator=(const ConfigFixture &) = delete;

    // A new start of the program on the same database.
    void Restart()
    {
        delete frmMenu;
        delete frmModulo;
        StartUp(db.ProgramPath());
    }

    // Clicks "Configurações" and runs `action` on the settings window once it
    // is up; true when it came up. A window the action leaves open is
    // cancelled and closed.
    bool Open(const std::function<void(TfrmConfig *)> &action)
    {
        bool opened = false;
        WhenModal([&](QWidget *modal) {
            QPointer<TfrmConfig> window = qobject_cast<TfrmConfig *>(modal);
            if (!window) {
                modal->close();
                return;
            }
            // Keys go where the focus is, and the focus needs the window active.
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            opened = true;
            action(window);
            if (window && window->isVisible() && window->ui->btnCancelar->isEnabled())
                ClickCentre(window->ui->btnCancelar);
            if (window && window->isVisible())
                ClickCentre(window->ui->btnFechar);
        });
        ClickCentre(frmMenu->Button(QStringLiteral("btnConfig")));
        return opened;
    }

    // The settings row as the table holds it, read over a connection of its
    // own: CON_COD__, CON_CAB__, CON_ROD__, CON_LOG__, CON_OBS_P; one list per row.
    QList<QVariantList> Stored() const
    {
        TConnection connection(QStringLiteral("stored-") + QUuid::createUuid().toString());
        connection.SetParams(db.Params());
        const TResult result = RunSelect(
            &connection, QStringLiteral("SELECT CON_COD__, CON_CAB__, CON_ROD__, CON_LOG__, CON_OBS_P FROM CONFIGURACOES"));
        QList<QVariantList> rows;
        for (const QVector<QVariant> &row : result.Rows)
            rows << QVariantList(row.begin(), row.end());
        return rows;
    }
    QString StoredText(int column) const { return QString::fromUtf8(Stored().value(0).value(column).toByteArray()); }
    QByteArray StoredLogo() const { return Stored().value(0).value(3).toByteArray(); }

    // Types into the focused control as the user would, accents and line
    // breaks included.
    static void Type(const QString &text)
    {
        for (const QChar c : text) {
            QWidget *focus = QApplication::focusWidget();
            if (c == QLatin1Char('\n'))
                QTest::keyClick(focus, Qt::Key_Return);
            else
                QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // Replaces the focused memo's text by typing.
    static void Retype(const QString &text)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        Type(text);
    }
    static void Tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

    // The controls of the window that can be used, by name.
    static QStringList Enabled(TfrmConfig *window)
    {
        const Ui::TfrmConfig &ui = *window->ui;
        QStringList names;
        for (QWidget *w : std::initializer_list<QWidget *>{ui.txtCabecalho, ui.txtRodape, ui.txtObservacoesPlano,
                                                           ui.btnAdicionarLogo, ui.btnRemoverLogo, ui.btnAlterar,
                                                           ui.btnConfirmar, ui.btnCancelar, ui.btnFechar})
            if (w->isEnabled())
                names << w->objectName();
        return names;
    }
    static QStringList Viewing() { return {QStringLiteral("btnAlterar"), QStringLiteral("btnFechar")}; }
    static QStringList Editing()
    {
        return {QStringLiteral("txtCabecalho"),     QStringLiteral("txtRodape"),      QStringLiteral("txtObservacoesPlano"),
                QStringLiteral("btnAdicionarLogo"), QStringLiteral("btnRemoverLogo"), QStringLiteral("btnConfirmar"),
                QStringLiteral("btnCancelar")};
    }

    // Stored texts keep CR LF line ends; a memo shows LF.
    static QString AsShown(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

    // What the window shows: header, footer, note and the logo's picture.
    static QVariantList Shown(TfrmConfig *window)
    {
        const Ui::TfrmConfig &ui = *window->ui;
        return {ui.txtCabecalho->toPlainText(), ui.txtRodape->toPlainText(), ui.txtObservacoesPlano->toPlainText(),
                ui.imgLogotipo->Image()};
    }
    // The same of the stored row, as the window should show it.
    QVariantList StoredAsShown() const
    {
        return {AsShown(StoredText(1)), AsShown(StoredText(2)), AsShown(StoredText(4)), QImage::fromData(StoredLogo())};
    }

    // Declared first: the database outlives the program, the recorder
    // answers every box from the start.
    TestDatabase db;
    MessageRecorder messages;
};
