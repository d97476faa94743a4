// Times the consultation window: opening it (created, shown, painted,
// closed and freed) beside an empty dialog shown the same way; and the
// consultation sheet, its row made by the server, prepared and written as
// PDF, beside a bare PDF page with the same texts. Works on its own copy of
// the built database. Prints the figures; asserts nothing.

#include "benchmark.h"
#include "numberformat.h"
#include "pdfexport.h"
#include "testdatabase.h"
#include "untConsulta_LocPaciente.h"
#include "untModulo.h"
#include "wiring.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Shows a window, lets it paint, closes and frees it.
template <class Window>
void AbreEFecha(Window *janela)
{
    janela->show();
    QCoreApplication::processEvents();
    janela->grab(); // painted once, as on screen
    janela->close();
    delete janela;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const TValoresFicha Valores{QStringLiteral("06/03/2015"), QStringLiteral("MARIA D'ÁVILA DA CONCEIÇÃO"),
                            QStringLiteral("42"),         QStringLiteral("70,00"),
                            QStringLiteral("1,75"),       QStringLiteral("22,86"),
                            QStringLiteral("65,00"),
                            QStringLiteral("PACIENTE REFERE CANSAÇO.\nSEM ALERGIAS CONHECIDAS.\nRETORNO EM 30 DIAS.")};

// The same texts on one bare page: no dataset, no letterhead, no layout.
void PaginaNua(const QString &arquivo)
{
    QPdfWriter pdf(arquivo);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(1200);
    QPainter painter(&pdf);
    const auto mm = [](double v) { return int(v / 25.4 * 1200); };
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(14);
    fonte.setBold(true);
    painter.setFont(fonte);
    painter.drawText(mm(10), mm(48), QStringLiteral("CONSULTA"));
    painter.drawText(mm(145), mm(48), QStringLiteral("DATA: ") + Valores.Data);
    fonte.setPointSize(12);
    fonte.setBold(false);
    painter.setFont(fonte);
    painter.drawText(mm(10), mm(56), Valores.Paciente);
    fonte.setPointSize(10);
    painter.setFont(fonte);
    painter.drawText(mm(10), mm(63), QStringLiteral("PESO (Kg): %1  ESTATURA (m): %2  IMC (Kg/m2): %3  IDADE: %4")
                                         .arg(Valores.Peso, Valores.Estatura, Valores.IMC, Valores.Idade));
    painter.drawRect(mm(10), mm(67.76), mm(190), mm(178));
    painter.drawText(QRect(mm(11), mm(69), mm(188), mm(175)), Qt::TextWordWrap, Valores.Prontuario);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseDecimalComma();
    const int vezes = 31;

    TestDatabase db(QStringLiteral("bench"));
    WireProgram();
    frmModulo = new TfrmModulo(db.ProgramPath());
    frmModulo->BancoDados.SetParams(db.Params());
    frmModulo->BancoDados.Open();
    QTemporaryDir pasta;
    const QString ficha = pasta.filePath(QStringLiteral("ficha.pdf"));
    const QString nua = pasta.filePath(QStringLiteral("nua.pdf"));

    // One of each first: fonts, styles and the statement are warm after it.
    AbreEFecha(new TfrmConsulta_LocPaciente);
    AbreEFecha(new QDialog);
    auto *consulta = new TfrmConsulta_LocPaciente;
    const auto preparaFicha = [&] {
        consulta->Ficha.Prepara(Valores);
        consulta->Ficha.Relatorio01.PrepareReport();
        ExportPdf(consulta->Ficha.Relatorio01.PreparedPages(), ficha);
    };
    preparaFicha();
    PaginaNua(nua);

    // The machine may be busy with other work: each figure is taken in the
    // same rounds as its baseline, so both meet the same load. The windows
    // and the PDFs are timed apart: writing a PDF leaves the font caches
    // cold for the next window shown, whichever it is.
    TTimings janela, dialogo, folha, pagina;
    for (int i = 0; i < vezes; ++i) {
        janela.Measure([] { AbreEFecha(new TfrmConsulta_LocPaciente); });
        dialogo.Measure([] {
            auto *vazio = new QDialog;
            vazio->resize(1132, 650);
            AbreEFecha(vazio);
        });
    }
    for (int i = 0; i < vezes; ++i) {
        folha.Measure(preparaFicha);
        pagina.Measure([&] { PaginaNua(nua); });
    }
    delete consulta;

    std::printf("%d rounds, medians\n", vezes);
    PrintResult("opening the consultation window / an empty dialog", janela.Median(), dialogo.Median(), {100, 0});
    PrintResult("the sheet: row, preparation, PDF / a bare PDF page", folha.Median(), pagina.Median(), {100, 0});
    delete frmModulo;
    return 0;
}
