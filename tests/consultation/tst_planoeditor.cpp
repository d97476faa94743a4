#include "editorfixture.h"
#include "messagerecorder.h"
#include "testmain.h"
#include "wiring.h"

// The meal-plan editor window driven with real clicks on a real database.
class TestPlanoEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        UseDecimalComma();
        WireProgram();
    }

    void screenshot()
    {
        EditorDeTeste e;
        e.GravaLinhas({"01 - CAFÉ|11|2", "01 - CAFÉ|13|2", "01 - CAFÉ|15|1", "01 - CAFÉ|17|2", "02 - COLAÇÃO|13|2",
                       "03 - ALMOÇO|11|2", "03 - ALMOÇO|12|4", "03 - ALMOÇO|14|6", "03 - ALMOÇO|16|4"});
        TfrmPlano *p = e.Abre();
        QTest::qWait(200);
        p->grab().save("/tmp/ed/editor.png");
    }
};

PRAVIK_TEST_MAIN(TestPlanoEditor)
#include "tst_planoeditor.moc"
