#pragma once

#include "numberformat.h"
#include "printdialogs.h"
#include "testdatabase.h"
#include "untConsulta_LocPaciente.h"
#include "untGraficos.h"
#include "untModulo.h"
#include "wiring.h"

#include <QObject>
#include <QProcess>
#include <QStringList>

#include <memory>

// Base of the growth-chart tests: the program's wiring and decimal comma,
// and for every test a fresh database with the data module on it. Whatever
// window a test left behind goes with the data module.
class TesteDeGraficos : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<TestDatabase> m_db;

    // The text of a PDF, as poppler reads it ("<pdftotext failed>" when it
    // cannot).
    static QString TextoDoPdf(const QString &caminho)
    {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
        if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
            return QStringLiteral("<pdftotext failed>");
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    // The nine percentile curves as the report's legend names them.
    static QStringList Legendas()
    {
        return {QStringLiteral("0,10%"), QStringLiteral("3%"),  QStringLiteral("5%"),
                QStringLiteral("10%"),   QStringLiteral("15%"), QStringLiteral("50%"),
                QStringLiteral("85%"),   QStringLiteral("97%"), QStringLiteral("99,9%")};
    }

private slots:
    void initTestCase()
    {
        UseDecimalComma();
        WireProgram();
    }

    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        frmModulo = new TfrmModulo(m_db->ProgramPath());
        frmModulo->BancoDados.SetParams(m_db->Params());
        frmModulo->qryConfig.Open();
    }

    void cleanup()
    {
        SetSaveDialogResponder(nullptr);
        delete frmGraficos;
        delete frmConsulta_LocPaciente;
        delete frmModulo;
        m_db.reset();
    }
};
