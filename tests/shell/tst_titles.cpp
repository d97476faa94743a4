#include "application.h"
#include "dialogs.h"
#include "testmain.h"
#include "untAjuda.h"
#include "untImprimir.h"
#include "untMenu.h"
#include "untPreview.h"
#include "widgetactions.h"

#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

namespace {

// What the window system shows as a window's title: the toolkit appends
// the application's display name to every title that does not already end
// in it, once the program has set a display name of its own (without one
// the display name reads as the application name).
QString ShownTitle(QWidget *window)
{
    window->winId();
    const QString title = window->windowHandle()->title();
    const QString display = QGuiApplication::applicationDisplayName();
    if (display == QCoreApplication::applicationName() || title.endsWith(display))
        return title;
    return title.isEmpty() ? display : title + QStringLiteral(" \u2014 ") + display;
}

} // namespace

// Every window's title is its caption and nothing more; the message boxes
// keep their own captions.
class TestTitles : public QObject
{
    Q_OBJECT

private slots:
    void windowTitlesAreTheCaptions_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("control panel") << "TfrmMenu" << "Pravik 2.0 - Painel de Controle  v.2.0.8";
        QTest::newRow("help") << "TfrmAjuda" << "Ajuda";
        QTest::newRow("print options") << "TfrmImprimir" << "Opções de Impressão";
        QTest::newRow("preview") << "TfrmPreview" << "Preview de Impressão";
    }
    void windowTitlesAreTheCaptions()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        std::unique_ptr<QWidget> w;
        if (window == QLatin1String("TfrmMenu"))
            w = std::make_unique<TfrmMenu>();
        else if (window == QLatin1String("TfrmAjuda"))
            w = std::make_unique<TfrmAjuda>();
        else if (window == QLatin1String("TfrmImprimir"))
            w = std::make_unique<TfrmImprimir>();
        else
            w = std::make_unique<TfrmPreview>();
        QCOMPARE(ShownTitle(w.get()), caption);
    }

    void messageBoxCaptions_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::newRow("plain") << int(MessageKind::Plain) << "Pravik 2.0";
        QTest::newRow("information") << int(MessageKind::Information) << "Informação";
        QTest::newRow("error") << int(MessageKind::Error) << "Erro";
        QTest::newRow("confirmation") << int(MessageKind::Confirmation) << "Confirmação";
    }
    void messageBoxCaptions()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QString shown;
        WhenModal([&](QWidget *box) {
            shown = ShownTitle(box);
            ClickCentre(box->findChildren<QPushButton *>().constLast());
        });
        switch (MessageKind(kind)) {
        case MessageKind::Plain: ShowMessage(QStringLiteral("Texto")); break;
        case MessageKind::Information: MessageInformation(QStringLiteral("Texto")); break;
        case MessageKind::Error: MessageError(QStringLiteral("Texto")); break;
        case MessageKind::Confirmation: MessageConfirm(QStringLiteral("Texto")); break;
        }
        QCOMPARE(shown, caption);
    }
};

PRAVIK_TEST_MAIN(TestTitles)
#include "tst_titles.moc"
