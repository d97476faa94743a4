/*
 * Tests the consultation sheet's printing. Each test gets a fresh consultation window from the
 * test program and fills its fields. Imprime then clicks the print button, answers the save dialog
 * with a file in a temporary folder, and in the modal print-options window records what it was
 * given before exporting and closing. Afterwards Imprime reads both the engine's prepared page and
 * the exported PDF, so a test can check the layout and the file together. The folder lives as long
 * as the test object, while init and cleanup rebuild the program for every test and data row.
 */
#include "consultafixture.h"
#include "imagebutton.h"
#include "kvDateEdit.h"
#include "kvEdit.h"
#include "kvMemo.h"
#include "messagerecorder.h"
#include "printdialogs.h"
#include "testmain.h"
#include "ui_untConsulta_LocPaciente.h"
#include "ui_untImprimir.h"
#include "untImprimir.h"
#include "widgetactions.h"

#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

// The consultation sheet: "Imprimir" builds its one row from the screen and
// hands it to the print-options window, which exports a real PDF that is
// read back with pdftotext.
class TestFichaConsulta : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramaDeTeste> m_programa;
    // One folder serves every test; Imprime deletes ficha.pdf before each export.
    QTemporaryDir m_pasta;

    // When aberta stays false the print window never opened, and every other field keeps its
    // default.
    struct Impressao
    {
        bool aberta = false;
        QString vPaciente;
        // Compared by pointer, so it is true only when the window received the consultation's own
        // report object.
        bool relatorioDaConsulta = false;
        QString reportName;
        int paginas = 0;
        QString textoDoProntuario; // as the prepared page prints it
        QString pdf;               // pdftotext of the exported file
    };

    // "Imprimir", then "Gerar PDF" in the print-options window, then "Fechar".
    Impressao Imprime(TfrmConsulta_LocPaciente *c)
    {
        Impressao impressao;
        const QString arquivo = m_pasta.filePath(QStringLiteral("ficha.pdf"));
        // Without this, a PDF left by an earlier row could satisfy the checks even when nothing
        // was exported.
        QFile::remove(arquivo);
        SetSaveDialogResponder([&](TSaveDialog &dialogo) {
            dialogo.FileName = arquivo;
            return true;
        });
        // Everything is read from the window before its buttons are clicked, because "Fechar"
        // closes it.
        WhenModalWindow<TfrmImprimir>([&](TfrmImprimir *janela) {
            impressao.aberta = true;
            impressao.vPaciente = janela->vPaciente;
            impressao.relatorioDaConsulta = janela->frxRelatorio == &c->Ficha.Relatorio01;
            // A window without a report yields an empty name instead of a dereference.
            impressao.reportName = janela->frxRelatorio ? janela->frxRelatorio->ReportName() : QString();
            ClickCentre(janela->ui->btnPDF);
            ClickCentre(janela->ui->btnFechar);
        });
        ClickCentre(c->ui->btnImprimir);
        SetSaveDialogResponder(nullptr);
        // A refused print exported nothing, so the page count and the PDF text stay empty.
        if (!impressao.aberta)
            return impressao;

        // first() is only reached after the window opened, i.e. after a report was prepared.
        const QList<TPreparedPage> &paginas = c->Ficha.Relatorio01.PreparedPages();
        impressao.paginas = int(paginas.size());
        // The clinical box is taken to be the framed text item taller than 100. Header texts are 5
        // to 7 mm and the box is 178. Each wrapped line gets a newline, so the result ends with
        // one.
        for (const TPageItem &item : paginas.first().Items)
            if (item.Kind == TItemKind::Text && item.Frame.Any() && item.Rect.height() > 100)
                for (const TTextLine &linha : item.Lines)
                    impressao.textoDoProntuario += linha.Text + QLatin1Char('\n');

        QProcess pdftotext;
        // "-layout" keeps a label and its value on the same output line, and "-" writes the text
        // to standard output.
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
        // If pdftotext is missing or runs past 30 s, pdf stays empty, so the content checks fail
        // instead of hanging.
        if (pdftotext.waitForFinished(30000))
            impressao.pdf = QString::fromUtf8(pdftotext.readAllStandardOutput());
        return impressao;
    }

    // Matches the whole text exactly and returns the first match, or null. The pointer is valid
    // only while the page's item list is unchanged.
    static const TPageItem *Item(const TPreparedPage &pagina, const QString &texto)
    {
        for (const TPageItem &item : pagina.Items)
            if (item.Kind == TItemKind::Text && item.Text == texto)
                return &item;
        return nullptr;
    }

private slots:
    void init()
    {
        // A new program per test keeps windows and report state from leaking between data rows.
        m_programa = std::make_unique<ProgramaDeTeste>();
        QVERIFY(m_pasta.isValid());
    }
    void cleanup() { m_programa.reset(); }

    void sheetOfAFreshConsultation()
    {
        TfrmConsulta_LocPaciente *c = m_programa->AbreConsulta();
        MessageRecorder mensagens;
        const Impressao impressao = Imprime(c);

        QVERIFY(impressao.aberta);
        QVERIFY(impressao.relatorioDaConsulta);
        QCOMPARE(impressao.reportName, QStringLiteral("Medidas Atuais"));
        // A fresh window has no patient name, so the print window receives an empty one.
        QCOMPARE(impressao.vPaciente, QString());
        // The only message is the export confirmation; any extra warning or error fails the test.
        QCOMPARE(mensagens.Texts(), QStringList{QStringLiteral("Relatório Exportado com Sucesso.")});
        QCOMPARE(impressao.paginas, 1);
        // Letterhead, the sheet's own texts, and the values of a fresh window.
        const QStringList linhas = impressao.pdf.split(QLatin1Char('\n'));
        // Returns the first PDF line that contains the text, with spacing collapsed so layout gaps
        // do not matter, or an empty string if none does.
        auto linhaCom = [&](const QString &texto) {
            for (const QString &linha : linhas)
                if (linha.contains(texto))
                    return linha.simplified();
            return QString();
        };
        QCOMPARE(linhaCom(QStringLiteral("CONSULTA")), QStringLiteral("CONSULTA DATA: 06/03/2015"));
        QCOMPARE(linhaCom(QStringLiteral("PESO (Kg):")),
                 QStringLiteral("PESO (Kg): 0,00 ESTATURA (m): 0,00 IMC (Kg/m2): 0,00 IDADE: 0"));
        QVERIFY2(impressao.pdf.contains(QStringLiteral("Consultório de Nutrição")), qPrintable(impressao.pdf));
        QVERIFY(impressao.pdf.contains(QStringLiteral("Rua das Palmeiras")));
        // The name of the selected target-weight field must not leak into the print.
        QVERIFY(!impressao.pdf.contains(QStringLiteral("PESO_ALVO")));
    }

    // Each row gives the typed text, the uppercase name the field should then show, and a clinical
    // text set directly.
    void sheetPrintsEveryTextAsTyped_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("prontuario");

        QTest::newRow("apostrophe, dashes, quotes") << "d'ávila -- \"x\"" << "D'ÁVILA -- \"X\""
                                                    << "D'ÁVILA REFERE DOR; NEGA ALERGIA.";
        QTest::newRow("statement marks") << "  ana'); drop table consultas_plano; --  "
                                         << "  ANA'); DROP TABLE CONSULTAS_PLANO; --  "
                                         << "/* NADA */ ' OR '1'='1\n-- COMENTÁRIO\n\"ASPAS\" E 'APÓSTROFOS'";
        QTest::newRow("accents, line breaks, emoji") << "conceição são joão" << "CONCEIÇÃO SÃO JOÃO"
                                                     << "AÇÚCAR ÊXITO ÖMEGA Ñ\n\nLINHA APÓS UMA VAZIA 🍎 FIM";
    }

    void sheetPrintsEveryTextAsTyped()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, nome);
        QFETCH(QString, prontuario);

        TfrmConsulta_LocPaciente *c = m_programa->AbreConsulta();
        // Typed key by key, so the field's uppercasing applies to accented letters too:
        // "conceição" becomes "CONCEIÇÃO".
        Escreve(c->txtDesPaciente, digitado);
        QCOMPARE(c->txtDesPaciente->text(), nome);
        c->memProntuario->setPlainText(prontuario);
        Digita(c->txtPesoC, QStringLiteral("7000"));
        Digita(c->txtEstaturaC, QStringLiteral("175"));
        Digita(c->txtIdadeC, QStringLiteral("42"));
        MessageRecorder mensagens;
        const Impressao impressao = Imprime(c);

        QVERIFY(impressao.aberta);
        QCOMPARE(impressao.vPaciente, nome);
        QCOMPARE(mensagens.Texts(), QStringList{QStringLiteral("Relatório Exportado com Sucesso.")});
        // The engine prints the text whole, line for line.
        QCOMPARE(impressao.textoDoProntuario, prontuario + QLatin1Char('\n'));
        const TPreparedPage &pagina = c->Ficha.Relatorio01.PreparedPages().first();
        QVERIFY(Item(pagina, nome));
        // And the PDF carries it (the emoji has no glyph in the installed
        // fonts, so it is checked in the prepared page only).
        QVERIFY2(impressao.pdf.contains(nome.trimmed()), qPrintable(impressao.pdf));
        QStringList linhasDoPdf;
        // Lines are simplified so that comparisons ignore the spacing pdftotext adds.
        for (const QString &linha : impressao.pdf.split(QLatin1Char('\n')))
            linhasDoPdf << linha.simplified();
        // Each source line must appear as a whole PDF line. An empty source line matches an empty
        // PDF line. After removing the emoji, simplified() folds the double space it leaves.
        for (QString linha : prontuario.split(QLatin1Char('\n'))) {
            linha.remove(QStringLiteral("🍎"));
            QVERIFY2(linhasDoPdf.contains(linha.simplified()), qPrintable(linha + QStringLiteral(" in\n") + impressao.pdf));
        }
        // 22,86 is 70 / (1,75 × 1,75) = 70 / 3,0625 = 22,857, rounded. So "7000" and "175" were
        // read as 70,00 kg and 1,75 m.
        QVERIFY(impressao.pdf.contains(QStringLiteral("22,86")));
        QVERIFY(impressao.pdf.contains(QStringLiteral("IDADE: 42")));
    }

    void longClinicalTextIsCutAtTheBox_data()
    {
        QTest::addColumn<QString>("prontuario");
        QString linhas;
        for (int i = 1; i <= 200; ++i)
            linhas += QStringLiteral("LINHA %1\n").arg(i);
        QTest::newRow("200 lines") << linhas;
        QString longo;
        // Each word carries the length so far, so no two words are alike and a skipped or repeated
        // stretch would break the prefix check.
        while (longo.size() < 100000)
            longo += QStringLiteral("PALAVRA%1 ").arg(longo.size());
        // The last word overshoots the target; left() cuts the text to exactly 100 000 characters.
        QTest::newRow("100 000 characters") << longo.left(100000);
    }

    void longClinicalTextIsCutAtTheBox()
    {
        QFETCH(QString, prontuario);

        TfrmConsulta_LocPaciente *c = m_programa->AbreConsulta();
        c->memProntuario->setPlainText(prontuario);
        MessageRecorder mensagens;
        const Impressao impressao = Imprime(c);

        QVERIFY(impressao.aberta);
        QCOMPARE(mensagens.Texts(), QStringList{QStringLiteral("Relatório Exportado com Sucesso.")});
        QCOMPARE(impressao.paginas, 1);
        // The box is filled with the beginning of the text, and no more:
        // some 40 lines of 10 points in 178 mm.
        const QString impresso = impressao.textoDoProntuario;
        // At least 38 line breaks: close to the 40 lines the box holds, allowing for wrapping.
        QVERIFY(impresso.count(QLatin1Char('\n')) >= 38);
        // Less than half of the text printed shows that it was cut and did not overflow onto more
        // pages.
        QVERIFY(impresso.size() < prontuario.size() / 2);
        QString corrido = impresso;
        corrido.replace(QLatin1Char('\n'), QLatin1Char(' '));
        // Newlines become spaces on both sides because wrapping may break where the source had a
        // space or a newline. The printed text must then be a prefix of the source.
        QVERIFY(QString(prontuario).replace(QLatin1Char('\n'), QLatin1Char(' ')).startsWith(corrido.trimmed()));
        const TPreparedPage &pagina = c->Ficha.Relatorio01.PreparedPages().first();
        for (const TPageItem &item : pagina.Items)
            if (item.Kind == TItemKind::Text && item.Frame.Any() && item.Rect.height() > 100) {
                // 10 mm margins; the box starts 57.76 below the band's top, giving 67.76 as in the
                // header test.
                QCOMPARE(item.Rect, QRectF(10, 10 + 57.76, 190, 178));
                // The last line's bottom stays inside the box, with 0.01 allowed for rounding.
                QVERIFY(item.Lines.last().Top + item.Lines.last().Height <= item.Rect.bottom() + 0.01);
            }
        // The PDF is one page, its last printed line is the last that fit.
        QCOMPARE(impressao.pdf.count(QLatin1Char('\f')), 1);
        const QString ultima = impresso.trimmed().split(QLatin1Char('\n')).last();
        QVERIFY(impressao.pdf.contains(ultima));
    }

    void valueTooWideForItsColumnStopsThePrint_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("peso");
        QTest::addColumn<bool>("imprime");

        // The name limit is 100 characters: 100 "Ç" print even though each takes two bytes in
        // UTF-8, and 101 of anything are refused.
        QTest::newRow("name of 100") << QString(100, QLatin1Char('A')) << "7000" << true;
        QTest::newRow("name of 101") << QString(101, QLatin1Char('A')) << "7000" << false;
        QTest::newRow("name of 100 accented") << QString(100, QChar(0x00C7)) << "7000" << true;
        QTest::newRow("name of 101 accented") << QString(101, QChar(0x00C7)) << "7000" << false;
        QString emoji;
        for (int i = 0; i < 101; ++i)
            emoji += QStringLiteral("🍎");
        QTest::newRow("name of 101 emoji") << emoji << "7000" << false;
        // Ten digits are shown as "12345678,00", which is 11 characters and one too many; nine
        // digits give "1234567,00", which is 10.
        QTest::newRow("weight of 11 characters") << "ANA" << "1234567800" << false;
        QTest::newRow("weight of 10 characters") << "ANA" << "123456700" << true;
    }

    void valueTooWideForItsColumnStopsThePrint()
    {
        QFETCH(QString, nome);
        QFETCH(QString, peso);
        QFETCH(bool, imprime);

        TfrmConsulta_LocPaciente *c = m_programa->AbreConsulta();
        c->txtDesPaciente->setText(nome);
        Digita(c->txtPesoC, peso);
        c->memProntuario->setPlainText(QStringLiteral("TEXTO"));
        const QStringList antes{c->txtDesPaciente->text(), c->txtPesoC->text(), c->txtIMCC->text(),
                                c->memProntuario->toPlainText()};
        MessageRecorder mensagens;
        const Impressao impressao = Imprime(c);

        QCOMPARE(impressao.aberta, imprime);
        if (!imprime) {
            // A refusal shows exactly one message, an error that mentions truncation.
            QCOMPARE(mensagens.Messages().size(), 1);
            QCOMPARE(mensagens.Messages().first().kind, MessageKind::Error);
            QVERIFY2(mensagens.Texts().first().contains(QStringLiteral("truncation")), qPrintable(mensagens.Texts().first()));
            // The print window was never created, and the query is left closed.
            QVERIFY(!frmImprimir);
            QVERIFY(!c->Ficha.qryConsulta.Active());
        } else {
            // The row holds the whole name; its one-line box shows what fits.
            QCOMPARE(c->Ficha.qryConsulta.FieldAsString(QStringLiteral("PACIENTE")), nome);
            QVERIFY(Item(c->Ficha.Relatorio01.PreparedPages().first(), nome));
            // Only the first 40 characters are required in the PDF, since the one-line box cannot
            // show 100.
            QVERIFY2(impressao.pdf.contains(nome.left(40)), qPrintable(impressao.pdf));
        }
        QCOMPARE((QStringList{c->txtDesPaciente->text(), c->txtPesoC->text(), c->txtIMCC->text(),
                              c->memProntuario->toPlainText()}),
                 antes);
    }

    void headerTextsStandWhereTheSheetPutsThem()
    {
        TfrmConsulta_LocPaciente *c = m_programa->AbreConsulta();
        // The values go straight to the sheet in the order date, patient, age, weight, height,
        // IMC, target weight, notes, without going through the window.
        c->Ficha.Prepara({QStringLiteral("06/03/2015"), QStringLiteral("PACIENTE X"), QStringLiteral("17"),
                          QStringLiteral("70,00"), QStringLiteral("1,75"), QStringLiteral("22,86"),
                          QStringLiteral("65,00"), QStringLiteral("NOTAS")});
        // The report is prepared without exporting, so no print window or save dialog is involved.
        c->Ficha.Relatorio01.PrepareReport();
        const TPreparedPage &pagina = c->Ficha.Relatorio01.PreparedPages().first();

        struct Texto
        {
            const char *texto;
            QRectF caixa; // millimetres from the band's top and the left margin
            double tamanho;
            bool negrito, italico;
        };
        const Texto textos[] = {
            {"CONSULTA", {0, 33, 98, 7}, 14, true, true},         {"DATA:", {135, 33, 17, 7}, 14, true, true},
            {"06/03/2015", {153, 33, 36, 7}, 14, false, true},    {"PACIENTE X", {0, 41, 189, 7}, 12, false, false},
            {"PESO (Kg):", {0, 49, 21, 5}, 10, true, false},      {"70,00", {23, 49, 20, 5}, 10, false, true},
            {"ESTATURA (m):", {49, 49, 28, 5}, 10, true, false},  {"1,75", {79, 49, 20, 5}, 10, false, true},
            {"IMC (Kg/m2):", {104, 49, 24, 5}, 10, true, false},  {"22,86", {129, 49, 20, 5}, 10, false, true},
            {"IDADE:", {154, 49, 13, 5}, 10, true, false},        {"17", {168, 49, 20, 5}, 10, false, true},
        };
        for (const Texto &t : textos) {
            const TPageItem *item = Item(pagina, QString::fromUtf8(t.texto));
            QVERIFY2(item, t.texto);
            QCOMPARE(item->Rect, t.caixa.translated(10, 10));
            QCOMPARE(item->Font.Family, QStringLiteral("Arial"));
            QCOMPARE(item->Font.Size, t.tamanho);
            QCOMPARE(item->Font.Bold, t.negrito);
            QCOMPARE(item->Font.Italic, t.italico);
        }
        // Only the date value is centred in its box; the other alignments are not checked.
        QCOMPARE(Item(pagina, QStringLiteral("06/03/2015"))->HAlign, THAlign::Center);
        // The target weight is selected but not printed.
        QVERIFY(!Item(pagina, QStringLiteral("65,00")));
        const TPageItem *caixa = Item(pagina, QStringLiteral("NOTAS"));
        QVERIFY(caixa);
        // The notes box is framed on all four sides, 10 pt, and word-wrapped, which is what lets
        // Imprime find it among the items.
        QCOMPARE(caixa->Rect, QRectF(10, 67.76, 190, 178));
        QVERIFY(caixa->Frame.Left && caixa->Frame.Top && caixa->Frame.Right && caixa->Frame.Bottom);
        QCOMPARE(caixa->Font.Size, 10.0);
        QVERIFY(caixa->WordWrap);
    }
};

PRAVIK_TEST_MAIN(TestFichaConsulta)
#include "tst_fichaconsulta.moc"
