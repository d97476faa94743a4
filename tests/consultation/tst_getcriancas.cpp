#include "desenhotabelaget.h"
#include "energiafixture.h"
#include "messagerecorder.h"
#include "testmain.h"
#include "ui_untGetCriancas.h"
#include "untGetFeminino2.h"
#include "untGetMasculino2.h"
#include "widgetactions.h"
#include "windowref.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

// The energy windows for children and adolescents, one per sex, driven
// with real clicks and keys over a plan editor.
class TestGetCriancas : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorDeTeste> m_editor;

    // The window of a sex ("M" boys, "F" girls), created as the editor does.
    static TfrmGetCriancas *Cria(const QString &sexo)
    {
        if (sexo == QLatin1String("M"))
            return CreateWindowIfEmpty(frmGetMasculino2, frmPlano.data());
        return CreateWindowIfEmpty(frmGetFeminino2, frmPlano.data());
    }
    static bool Aberta(const QString &sexo)
    {
        return sexo == QLatin1String("M") ? !frmGetMasculino2.isNull() : !frmGetFeminino2.isNull();
    }
    static void Abre(const QString &sexo)
    {
        if (sexo == QLatin1String("M"))
            AbreGetMasculino2();
        else
            AbreGetFeminino2();
    }

    static QImage Desenho(const TTabelaGet &tabela, QSize tamanho)
    {
        QImage imagem(tamanho, QImage::Format_ARGB32_Premultiplied);
        imagem.fill(Qt::transparent);
        QPainter painter(&imagem);
        DesenhaTabelaGet(painter, tabela, QRectF(QPointF(), tamanho));
        return imagem;
    }

    static QString TextoCelula(const TImagemTabelaGet *imagem, int linha, int coluna)
    {
        for (const TCelulaGet &c : CelulasTabelaGet(*imagem->Tabela(), imagem->rect()))
            if (c.Linha == linha && c.Coluna == coluna)
                return c.Texto;
        return QStringLiteral("?");
    }

private slots:
    void init() { m_editor = std::make_unique<EditorDeTeste>(); }

    void cleanup()
    {
        delete frmGetMasculino2;
        delete frmGetFeminino2;
        m_editor.reset();
    }

    void janela_data()
    {
        QTest::addColumn<QString>("sexo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QSize>("tamanho");
        QTest::addColumn<QSize>("tamanhoTabela");
        QTest::addColumn<QStringList>("idade10"); // age, weight, height, sedentary .. very active

        QTest::newRow("boys") << "M" << "Pravik - Gasto Energético Total em Crianças e Adolecentes do sexo Masculino"
                              << QSize(636, 444) << QSize(630, 370)
                              << QStringList{"10", "31,9", "1,39", "1601", "1875", "2149", "2486"};
        QTest::newRow("girls") << "F" << "Pravik - Gasto Energético Total em Crianças e Adolecentes do sexo Feminino"
                               << QSize(637, 444) << QSize(631, 369)
                               << QStringList{"10", "32,9", "1,38", "1470", "1729", "1972", "2376"};
    }
    void janela()
    {
        QFETCH(QString, sexo);
        QFETCH(QString, titulo);
        QFETCH(QSize, tamanho);
        QFETCH(QSize, tamanhoTabela);
        QFETCH(QStringList, idade10);

        TfrmGetCriancas *janela = Cria(sexo);
        QVERIFY(Ativa(janela));
        QCOMPARE(janela->windowTitle(), titulo);
        QCOMPARE(janela->size(), tamanho);
        QCOMPARE(janela->minimumSize(), tamanho);
        QCOMPARE(janela->maximumSize(), tamanho);
        QVERIFY(!(janela->windowFlags() & Qt::WindowCloseButtonHint));

        // The table of the window's sex, the size of its picture, above the
        // bottom panel of two rows.
        const auto &u = *janela->ui;
        QCOMPARE(u.imgTabela->size(), tamanhoTabela);
        QVERIFY(u.imgTabela->geometry().bottom() < u.pnlInferior->geometry().top());
        QCOMPARE(u.pnlInferior->height(), 68);
        QStringList linha;
        for (int coluna = 0; coluna < 7; ++coluna)
            linha << TextoCelula(u.imgTabela, 9, coluna);
        QCOMPARE(linha, idade10);
        QCOMPARE(TextoCelula(u.imgTabela, 0, 3), QStringLiteral("NECESSIDADE ENERGÉTICA ESTIMADA (KCAL/DIA)"));
        // What shows on screen is that table drawn at that size.
        const QImage mostrada = u.imgTabela->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(mostrada, Desenho(*u.imgTabela->Tabela(), tamanhoTabela));
        const TTabelaGet &outra = sexo == QLatin1String("M") ? TabelaGetFeminino : TabelaGetMasculino;
        QVERIFY(mostrada != Desenho(outra, tamanhoTabela));

        QCOMPARE(u.lblNivel->text(), QStringLiteral("O nível de atividade física do seu paciente é:"));
        QCOMPARE(u.lblGet->text(), QStringLiteral("Defina o Valor Calórico do Plano a Utilizar:"));
        QCOMPARE(u.btnConfirmar->text(), QStringLiteral("Confirme o Valor Calórico do Plano"));
        QCOMPARE(u.cboNivel->count(), 4);
        QCOMPARE(u.cboNivel->currentText(), QStringLiteral("SEDENTÁRIO (Caminhada de 0 Km por dia)"));
        QCOMPARE(u.cboNivel->itemText(3), QStringLiteral("MUITO ATIVO (Caminhada de 19,3 Km por dia)"));
        QCOMPARE(u.txtGet->GetDecimalPlaces(), 0);
        QCOMPARE(u.txtGet->width(), 100);
        QVERIFY(u.txtGet->alignment() & Qt::AlignRight);
    }

    // Typed or not, the field's value becomes the editor's energy target
    // and the window goes, its reference emptied.
    void confirma_data()
    {
        QTest::addColumn<QString>("sexo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("vGet");

        QTest::newRow("boys, 1500 typed") << "M" << "1500" << "1500";
        QTest::newRow("girls, 1500 typed") << "F" << "1500" << "1500";
        QTest::newRow("nothing typed") << "M" << "" << "0";
        QTest::newRow("leading zero and a full stop") << "F" << "01.850" << "1850";
        QTest::newRow("largest whole number") << "F" << "2147483647" << "2147483647";
    }
    void confirma()
    {
        QFETCH(QString, sexo);
        QFETCH(QString, digitado);
        QFETCH(QString, vGet);
        frmPlano->vGet = QStringLiteral("2200");

        TfrmGetCriancas *janela = Cria(sexo);
        QVERIFY(Ativa(janela));
        // The field has the focus with its "0" selected: typing replaces it.
        QCOMPARE(QApplication::focusWidget(), janela->ui->txtGet);
        QCOMPARE(janela->ui->txtGet->selectedText(), QStringLiteral("0"));
        QTest::keyClicks(janela->ui->txtGet, digitado);
        ClickCentre(janela->ui->btnConfirmar);

        QTRY_VERIFY(!Aberta(sexo));
        QCOMPARE(frmPlano->vGet, vGet);
    }

    // Whenever the window becomes active again, typing replaces the value.
    void focoACadaAtivacao()
    {
        TfrmGetCriancas *janela = Cria(QStringLiteral("F"));
        QVERIFY(Ativa(janela));
        QTest::keyClicks(janela->ui->txtGet, QStringLiteral("1400"));
        janela->ui->cboNivel->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(janela->ui->cboNivel, Qt::Key_Down);

        QWidget outra;
        QVERIFY(Ativa(&outra));
        QVERIFY(Ativa(janela));
        QCOMPARE(QApplication::focusWidget(), janela->ui->txtGet);
        QCOMPARE(janela->ui->txtGet->selectedText(), QStringLiteral("1400"));
        QTest::keyClicks(janela->ui->txtGet, QStringLiteral("1650"));
        QCOMPARE(janela->ui->txtGet->text(), QStringLiteral("1650"));
        // The activity helps to read the table and nothing else.
        QCOMPARE(janela->ui->cboNivel->currentIndex(), 1);
        ClickCentre(janela->ui->btnConfirmar);
        QTRY_VERIFY(frmGetFeminino2.isNull());
        QCOMPARE(frmPlano->vGet, QStringLiteral("1650"));
    }

    // Only the confirm button leaves the window: Escape does nothing, and
    // Enter confirms only on the button itself.
    void soOBotaoFecha()
    {
        frmPlano->vGet = QStringLiteral("2200");
        TfrmGetCriancas *janela = Cria(QStringLiteral("M"));
        QVERIFY(Ativa(janela));
        QTest::keyClicks(janela->ui->txtGet, QStringLiteral("1300"));
        QTest::keyClick(janela->ui->txtGet, Qt::Key_Escape);
        janela->ui->cboNivel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(janela->ui->cboNivel, Qt::Key_Escape);
        QTest::keyClick(janela->ui->cboNivel, Qt::Key_Return);
        QVERIFY(janela->isVisible());
        QCOMPARE(frmPlano->vGet, QStringLiteral("2200"));

        // Enter in the numeric field moves on, in the window's order.
        janela->ui->txtGet->setFocus(Qt::TabFocusReason);
        QTest::keyClick(janela->ui->txtGet, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), janela->ui->btnConfirmar);
        QCOMPARE(frmPlano->vGet, QStringLiteral("2200"));
        QTest::keyClick(janela->ui->btnConfirmar, Qt::Key_Return);
        QTRY_VERIFY(frmGetMasculino2.isNull());
        QCOMPARE(frmPlano->vGet, QStringLiteral("1300"));
    }

    // A number beyond the field's range is refused with the conversion
    // error, and the window stays until the value fits.
    void valorForaDoLimite()
    {
        MessageRecorder mensagens;
        frmPlano->vGet = QStringLiteral("2200");
        TfrmGetCriancas *janela = Cria(QStringLiteral("M"));
        QVERIFY(Ativa(janela));
        QTest::keyClicks(janela->ui->txtGet, QStringLiteral("2147483648"));
        mensagens.Clear();
        ClickCentre(janela->ui->btnConfirmar);
        QCOMPARE(mensagens.Texts(), QStringList{QStringLiteral("'2147483648' is not a valid integer value")});
        QVERIFY(janela->isVisible());
        QCOMPARE(frmPlano->vGet, QStringLiteral("2200"));
    }

    // The editor's way in: created when the reference is empty, modal, and
    // a fresh window each time.
    void abertaPeloEditor_data()
    {
        QTest::addColumn<QString>("sexo");
        QTest::newRow("boys") << "M";
        QTest::newRow("girls") << "F";
    }
    void abertaPeloEditor()
    {
        QFETCH(QString, sexo);
        QString titulo;
        WhenModal([&](QWidget *janela) {
            // Keys go where the focus is once the window is the active one.
            QVERIFY(QTest::qWaitForWindowActive(janela));
            titulo = janela->windowTitle();
            auto *get = static_cast<TfrmGetCriancas *>(janela);
            QTest::keyClicks(get->ui->txtGet, QStringLiteral("1500"));
            get->ui->cboNivel->setFocus(Qt::TabFocusReason);
            QTest::keyClick(get->ui->cboNivel, Qt::Key_End);
            ClickCentre(get->ui->btnConfirmar);
        });
        Abre(sexo);
        QVERIFY(titulo.endsWith(sexo == QLatin1String("M") ? QStringLiteral("Masculino") : QStringLiteral("Feminino")));
        QVERIFY(!Aberta(sexo));
        QCOMPARE(frmPlano->vGet, QStringLiteral("1500"));

        // Opened again: "0" and the first activity, nothing carried over.
        QString valor;
        int nivel = -1;
        WhenModal([&](QWidget *janela) {
            auto *get = static_cast<TfrmGetCriancas *>(janela);
            valor = get->ui->txtGet->text();
            nivel = get->ui->cboNivel->currentIndex();
            ClickCentre(get->ui->btnConfirmar);
        });
        Abre(sexo);
        QCOMPARE(valor, QStringLiteral("0"));
        QCOMPARE(nivel, 0);
        QCOMPARE(frmPlano->vGet, QStringLiteral("0"));
    }
};

PRAVIK_TEST_MAIN(TestGetCriancas)
#include "tst_getcriancas.moc"
