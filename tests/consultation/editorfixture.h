#pragma once

#include "graficoplano.h"
#include "imagebutton.h"
#include "kvComboBox.h"
#include "kvEdit.h"
#include "kvEditValue.h"
#include "messagerecorder.h"
#include "planoligacoes.h"
#include "printdialogs.h"
#include "query.h"
#include "testdatabase.h"
#include "ui_untPlano.h"
#include "untImprimir.h"
#include "untModulo.h"
#include "untPlano.h"
#include "widgetactions.h"
#include "windowref.h"
#include "wiring.h"

#include "numberformat.h"

#include <QApplication>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// Acts on the next modal window as soon as it is up, for as long as the
// object lives: made before the click that opens the window, gone when the
// click has returned, so a window that never comes leaves nothing behind.
class AoAbrirModal
{
public:
    explicit AoAbrirModal(std::function<void(QWidget *)> acao) : m_acao(std::move(acao))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                m_timer.stop();
                m_abriu = true;
                m_acao(modal);
            }
        });
        m_timer.start(10);
    }
    bool Abriu() const { return m_abriu; }

private:
    std::function<void(QWidget *)> m_acao;
    QTimer m_timer;
    bool m_abriu = false;
};

// A patient as the consultation window copies it into the editor.
struct PacienteDeTeste
{
    QString Nome = QStringLiteral("MARIA DA SILVA");
    int Sexo = 1; // FEMININO
    QString Idade = QStringLiteral("35");
    QString PesoAlvo = QStringLiteral("60,00");
};

// A modal window left open would hold a test for ever: after the deadline
// every modal window is closed and the test is marked as hung.
class Vigia
{
public:
    explicit Vigia(int segundos = 60)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_disparou = true;
            while (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        m_timer.start(segundos * 1000);
    }
    bool Disparou() const { return m_disparou; }

private:
    QTimer m_timer;
    bool m_disparou = false;
};

// Base of the editor's test classes: the decimal comma, the program's
// wiring (the letterhead's "qryConfig") and a watchdog over every test.
class TesteDoEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        UseDecimalComma();
        WireProgram();
    }
    void init() { m_vigia = std::make_unique<Vigia>(); }
    void cleanup()
    {
        PlanoLigacoes() = TPlanoLigacoes();
        const bool travou = m_vigia->Disparou();
        m_vigia.reset();
        QVERIFY2(!travou, "a modal window was left open");
    }

private:
    std::unique_ptr<Vigia> m_vigia;
};

// A fresh database, the data module on it and the editor opened as the
// consultation window opens it: fields copied, rows opened and filtered to
// day 1, window shown. Message boxes are answered by Mensagens for the
// whole life of the fixture.
class EditorDeTeste
{
public:
    EditorDeTeste()
    {
        frmModulo = new TfrmModulo(db.ProgramPath());
        frmModulo->BancoDados.SetParams(db.Params());
        frmModulo->qryConfig.Open();
    }
    ~EditorDeTeste()
    {
        SetSaveDialogResponder(nullptr);
        while (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
        delete frmImprimir;
        delete frmPlano;
        delete frmModulo;
    }
    EditorDeTeste(const EditorDeTeste &) = delete;
    EditorDeTeste &operator=(const EditorDeTeste &) = delete;

    // Rows "meal|group|portions" written to the table before the editor
    // opens, as a standard plan is.
    void GravaLinhas(const QStringList &linhas, int dia = 1) const
    {
        for (const QString &linha : linhas) {
            const QStringList p = linha.split(QLatin1Char('|'));
            db.Exec(QStringLiteral("INSERT INTO CONSULTAS_PLANO (PLA_COD__, PLA_DIA__, PLA_REF__, PLA_ITE__, PLA_QTD__, "
                                   "PLA_QTD_G) VALUES (GEN_ID(GEN_CONSULTAS_PLANO_ID, 1), %1, '%2', %3, %4, 0)")
                        .arg(dia)
                        .arg(p.at(0), p.at(1), QString(p.at(2)).replace(QLatin1Char(','), QLatin1Char('.'))));
        }
    }

    TfrmPlano *Abre(const PacienteDeTeste &paciente = PacienteDeTeste())
    {
        TfrmPlano *plano = CreateWindowIfEmpty(frmPlano);
        plano->vGet = QStringLiteral("0");
        plano->txtDesPaciente->setText(paciente.Nome);
        plano->cboSexo->setCurrentIndex(paciente.Sexo);
        plano->cboEtnia->setCurrentIndex(1);
        plano->txtIdade->setText(paciente.Idade);
        plano->txtDataC->setDate(QDate(2024, 3, 15));
        plano->txtPesoC->setText(QStringLiteral("72,50"));
        plano->txtPesoAlvo->setText(paciente.PesoAlvo);
        plano->txtEstaturaC->setText(QStringLiteral("1,68"));
        plano->txtIMCC->setText(QStringLiteral("25,69"));
        plano->qryPlano.Open();
        plano->qryPlano.SetFilter(FiltroDia1);
        plano->show();
        plano->activateWindow();
        if (!QTest::qWaitForWindowExposed(plano))
            qWarning("editor not exposed");
        return plano;
    }

    static Ui::TfrmPlano &Ui() { return *frmPlano->ui; }

    // Chooses the meal and the increment as the user does, then presses a
    // panel's button ("A": Adicionar, "R": Remover).
    static void Pressiona(const QString &refeicao, int grupo, double incremento, const QString &botao)
    {
        Ui().txtRefeicao->setCurrentIndex(Ui().txtRefeicao->findText(refeicao));
        Ui().txtIncremento->setValue(incremento);
        const QString nome = QStringLiteral("%1Grupo%2").arg(botao == QLatin1String("A") ? QStringLiteral("btnAdiciona")
                                                                                          : QStringLiteral("btnRemove"))
                                 .arg(grupo - 10, 2, 10, QLatin1Char('0'));
        auto *alvo = Ui().layGrupos->findChild<QPushButton *>(nome);
        QVERIFY2(alvo, qPrintable(nome));
        QCOMPARE(alvo->property("Tag").toInt(), grupo);
        ClickCentre(alvo);
    }

    // The list's lines as shown.
    static QStringList Lista()
    {
        QStringList linhas;
        for (int i = 0; i < Ui().lstGrupos->count(); ++i)
            linhas << Ui().lstGrupos->item(i)->text();
        return linhas;
    }

    // Rows of a table, as "meal|group|portions" in key order.
    QStringList Gravadas() const
    {
        TQuery query(&frmModulo->BancoDados,
                     QStringLiteral("SELECT PLA_REF__, PLA_ITE__, PLA_QTD__ FROM CONSULTAS_PLANO ORDER BY PLA_COD__"));
        query.Open();
        QStringList linhas;
        for (query.First(); !query.Eof(); query.Next())
            linhas << query.FieldAsString(QStringLiteral("PLA_REF__")) + QLatin1Char('|')
                          + query.FieldAsString(QStringLiteral("PLA_ITE__")) + QLatin1Char('|')
                          + FloatToStr(query.FieldByName(QStringLiteral("PLA_QTD__")).toDouble());
        return linhas;
    }
    int Contagem(const QString &tabela) const
    {
        TQuery query(&frmModulo->BancoDados, QStringLiteral("SELECT COUNT(*) AS N FROM ") + tabela);
        query.Open();
        return query.FieldByName(QStringLiteral("N")).toInt();
    }

    // Clicks a bottom-bar button that hands a report over, exports it as
    // PDF from the print-options window and closes that window; returns
    // the PDF's text ("" when no print-options window came up).
    QString ImprimePdf(QPushButton *botao)
    {
        const QString caminho = m_pasta.filePath(QStringLiteral("relatorio-%1.pdf").arg(++m_impressos));
        SetSaveDialogResponder([caminho](TSaveDialog &dialogo) {
            dialogo.FileName = caminho;
            return true;
        });
        bool exportou = false;
        AoAbrirModal quandoAbrir([&](QWidget *modal) {
            auto *pdf = modal->findChild<TImageButton *>(QStringLiteral("btnPDF"));
            if (pdf) {
                ClickCentre(pdf);
                exportou = true;
            }
            if (auto *fechar = modal->findChild<QPushButton *>(QStringLiteral("btnFechar")))
                ClickCentre(fechar);
            else
                modal->close();
        });
        ClickCentre(botao);
        SetSaveDialogResponder(nullptr);
        if (!exportou)
            return QString();
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
        if (!pdftotext.waitForFinished(30000))
            return QStringLiteral("pdftotext did not finish");
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    TestDatabase db;
    MessageRecorder Mensagens;
    // Texts of the boxes shown, without the print-options window's own.
    QStringList Textos() const
    {
        QStringList textos = Mensagens.Texts();
        textos.removeAll(QStringLiteral("Relatório Exportado com Sucesso."));
        return textos;
    }

private:
    QTemporaryDir m_pasta;
    int m_impressos = 0;
};
