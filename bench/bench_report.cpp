// Times the report engine: preparing a report and writing it as PDF and as
// a spreadsheet, for a report of three pages and one of 200 master rows.
#include "layoutloader.h"
#include "numberformat.h"
#include "pdfexport.h"
#include "report.h"
#include "xlsexport.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>

namespace {

class Rows : public TDataSet
{
public:
    Rows(QStringList fields, QList<QVariantList> rows) : m_fields(std::move(fields)), m_rows(std::move(rows)) {}
    void Open() override { m_active = true; }
    void Close() override { m_active = false; }
    bool Active() const override { return m_active; }
    int RecordCount() const override { return int(m_rows.size()); }
    int RecNo() const override { return m_current; }
    void SetRecNo(int row) override { m_current = row; }
    QVariant FieldByName(const QString &field) const override
    {
        const qsizetype column = m_fields.indexOf(field);
        return m_current < 0 || column < 0 ? QVariant() : m_rows[m_current].value(column);
    }
    QStringList FieldNames() const override { return m_fields; }

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
    int m_current = -1;
    bool m_active = false;
};

double Best(int runs, const std::function<void()> &work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = qMin(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    UseDecimalComma();
    QTextStream out(stdout);

    QImage logo(240, 190, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    Rows config({QStringLiteral("CON_CAB__"), QStringLiteral("CON_ROD__"), QStringLiteral("CON_LOG__")},
                {{QStringLiteral("Consultório de Nutrição\r\nAtendimento Nutricional Individualizado"),
                  QStringLiteral("Rua das Palmeiras, 120 - Centro\r\ncontato@consultorionutricao.com.br"), png}});

    const QString folder = QDir::tempPath() + QStringLiteral("/pravik-bench");
    QDir().mkpath(folder);
    const TReportLayout layout = LoadLayout(QStringLiteral(":/bench/plano.json"));
    for (const int rows : {110, 200}) {
        QList<QVariantList> data;
        const QStringList meals = {QStringLiteral("01 - DESJEJUM"), QStringLiteral("02 - COLAÇÃO"), QStringLiteral("03 - ALMOÇO"),
                                   QStringLiteral("04 - LANCHE"), QStringLiteral("05 - JANTAR")};
        for (int i = 0; i < rows; ++i)
            data << QVariantList{meals[i * meals.size() / rows], 1.5 + i % 3};
        Rows plan({QStringLiteral("PLA_REF__"), QStringLiteral("PLA_QTD__")}, data);
        TReport report(layout);
        report.RegisterDataSet({QStringLiteral("qryConfig"), &config});
        report.RegisterDataSet({QStringLiteral("qryPlano"), &plan});

        const double prepare = Best(10, [&] { report.PrepareReport(); });
        const QString pdf = QStringLiteral("%1/plano-%2.pdf").arg(folder).arg(rows);
        const QString xls = QStringLiteral("%1/plano-%2.xls").arg(folder).arg(rows);
        const double writePdf = Best(5, [&] { ExportPdf(report.PreparedPages(), pdf); });
        const double writeXls = Best(5, [&] { ExportXls(report.PreparedPages(), xls); });
        out << rows << " master rows, " << report.PreparedPages().size() << " pages: prepare " << prepare
            << " ms, PDF " << writePdf << " ms (" << QFileInfo(pdf).size() / 1024 << " KB), XLS " << writeXls
            << " ms; files in " << folder << "\n";
    }
    return 0;
}
