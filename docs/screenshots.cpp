// Walks the road of one consultation through the real windows, offscreen,
// on a fresh copy of the built database, and saves a picture of each main
// window on the way as PNG (the README shows them):
//   screenshots FOLDER
// The patient is typed and the buttons are clicked as a user does, so the
// pictures show what the program really shows. Fails (exit 1) when a window
// did not come up or a message box spoke on the way.

#include "application.h"
#include "consultafixture.h"
#include "kvComboBox.h"
#include "kvEdit.h"
#include "kvMemo.h"
#include "messagerecorder.h"
#include "untEscolhaDoPlano.h"
#include "untGraficos.h"
#include "untImprimir.h"
#include "untPlano.h"
#include "untTutorialValorCalorico.h"
#include "widgetactions.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QTimer>

#include <cstdio>

namespace {

QString Pasta;
QStringList Falhas;

void Falha(const QString &texto)
{
    Falhas << texto;
    std::fprintf(stderr, "screenshots: %s\n", qPrintable(texto));
}

// Lets the window lay itself out and paint, then saves it as it is drawn.
void Fotografa(QWidget *janela, const QString &nome)
{
    if (!QTest::qWaitForWindowExposed(janela))
        Falha(nome + QStringLiteral(": window not shown"));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QString arquivo = QDir(Pasta).filePath(nome + QStringLiteral(".png"));
    // Compression at its highest: the pictures live in the repository.
    if (!janela->grab().toImage().convertToFormat(QImage::Format_RGB888).save(arquivo, "PNG", 0))
        Falha(QStringLiteral("cannot write ") + arquivo);
    else
        std::printf("%s\n", qPrintable(arquivo));
}

// A control of the window by its name; a missing one is noted as a failure.
template <class Controle = QWidget>
Controle *Achado(QWidget *janela, const char *nome)
{
    auto *controle = janela->findChild<Controle *>(QLatin1String(nome));
    if (!controle)
        Falha(QStringLiteral("%1 has no %2").arg(QLatin1String(janela->metaObject()->className()), QLatin1String(nome)));
    return controle;
}

void Clica(QWidget *janela, const char *nome)
{
    if (QWidget *botao = Achado(janela, nome))
        ClickCentre(botao);
}

// Clicks a button that opens a modal window of class Window and runs
// `acao` on that window once it is up; notes a window that never came.
template <class Window>
void AbreEAge(QWidget *janela, const char *botao, std::function<void(Window *)> acao)
{
    const auto abriu = WhenModalWindow<Window>(acao);
    Clica(janela, botao);
    if (!*abriu)
        Falha(QStringLiteral("%1 did not open").arg(QLatin1String(Window::staticMetaObject.className())));
}

// Page 1 as the patient came, an activity chosen; page 2 the goal the
// target weight gave, with its months; page 3 the result.
void Calculadora(TfrmTutorialValorCalorico *calculadora)
{
    if (auto *nivel = Achado<QComboBox>(calculadora, "cboNivel"))
        nivel->setCurrentIndex(1);
    Clica(calculadora, "btnAvancar");
    if (auto *meses = Achado<QLineEdit>(calculadora, "txtTempoP"))
        Digita(meses, QStringLiteral("6"));
    Clica(calculadora, "btnAvancar");
    Fotografa(calculadora, QStringLiteral("adult-calculator"));
    Clica(calculadora, "btnFinalizar");
}

void Impressao(TfrmImprimir *imprimir)
{
    Clica(imprimir, "btnEmail");
    if (auto *para = Achado<QLineEdit>(imprimir, "txtPara"))
        Escreve(para, QStringLiteral("juliana.avila@exemplo.com.br"));
    Fotografa(imprimir, QStringLiteral("print-options"));
    Clica(imprimir, "btnFechar");
}

// The standard plan as it opens, the target from the calculator in its
// footer; then printed and abandoned.
void Editor(TfrmPlano *plano, MessageRecorder &mensagens)
{
    AbreEAge<TfrmTutorialValorCalorico>(plano, "btnTutorial", Calculadora);
    Fotografa(plano, QStringLiteral("editor"));
    AbreEAge<TfrmImprimir>(plano, "btnImprimir", Impressao);
    mensagens.QueueAnswer(MessageAnswer::Yes);
    Clica(plano, "btnExcluir");
}

void Consulta(TfrmConsulta_LocPaciente *consulta, MessageRecorder &mensagens)
{
    Escreve(consulta->txtDesPaciente, QStringLiteral("Juliana d'Ávila Santos"));
    consulta->cboSexo->setCurrentIndex(consulta->cboSexo->findText(QStringLiteral("FEMININO")));
    Digita(consulta->txtIdadeC, QStringLiteral("35"));
    Digita(consulta->txtPesoC, QStringLiteral("6850"));
    Digita(consulta->txtEstaturaC, QStringLiteral("164"));
    // Leaving the height shows the body mass index.
    Digita(consulta->txtPesoAlvo, QStringLiteral("6400"));
    ClickCentre(consulta->memProntuario);
    const QStringList linhas{QStringLiteral("Refere cansaço à tarde e pouca ingestão de água."),
                             QStringLiteral("Sem alergias alimentares conhecidas."),
                             QStringLiteral("Objetivo: perder peso aos poucos, sem dietas restritivas."),
                             QStringLiteral("Retorno em 30 dias.")};
    for (const QString &linha : linhas) {
        if (linha != linhas.first())
            QTest::keyClick(consulta->memProntuario, Qt::Key_Return);
        Escreve(consulta->memProntuario, linha);
    }
    Fotografa(consulta, QStringLiteral("consultation"));

    // The editor opens once the choice has closed.
    const auto editorAbriu = WhenModalWindow<TfrmPlano>([&](TfrmPlano *plano) { Editor(plano, mensagens); });
    AbreEAge<TfrmEscolhaDoPlano>(consulta, "btnAddPlanos", [](TfrmEscolhaDoPlano *escolha) {
        Fotografa(escolha, QStringLiteral("plan-start"));
        Clica(escolha, "btnPadrao");
    });
    if (!*editorAbriu)
        Falha(QStringLiteral("the editor did not open"));
    AbreEAge<TfrmGraficos>(consulta, "btnGrafico", [](TfrmGraficos *graficos) {
        Fotografa(graficos, QStringLiteral("growth-chart"));
        Clica(graficos, "btnFechar");
    });
    Clica(consulta, "btnFechar");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshots FOLDER\n");
        return 2;
    }
    Pasta = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(Pasta)) {
        std::fprintf(stderr, "screenshots: cannot make %s\n", argv[1]);
        return 1;
    }

    MessageRecorder mensagens;
    {
        ProgramaDeTeste programa;
        // Nothing may keep the road waiting: past the deadline every modal
        // window is closed, the topmost first.
        QTimer prazo;
        prazo.setSingleShot(true);
        QObject::connect(&prazo, &QTimer::timeout, [] {
            Falha(QStringLiteral("the road took too long"));
            while (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                modal->QDialog::done(QDialog::Rejected);
        });
        prazo.start(120000);

        Fotografa(frmMenu, QStringLiteral("control-panel"));
        AbreEAge<TfrmConsulta_LocPaciente>(frmMenu, "btnConsultas",
                                           [&](TfrmConsulta_LocPaciente *consulta) { Consulta(consulta, mensagens); });
    }
    // The one box of the road: the confirmation of abandoning the plan.
    const QStringList textos = mensagens.Texts();
    if (textos != QStringList{QStringLiteral("Deseja realmente abandonar o plano atual?.")})
        Falha(QStringLiteral("message boxes on the way: ") + textos.join(QStringLiteral(" | ")));
    return Falhas.isEmpty() && TApplication::UnguardedErrors() == 0 ? 0 : 1;
}
