#pragma once

#include "graficoplano.h"
#include "kvComboBox.h"
#include "untPlano.h"
#include "widgetactions.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

// The meal-plan editor as the user reads it: the list of meals and rows,
// the footer, the chart's bars; and the same plan as its report prints it.

// The list's lines as shown.
inline QStringList PlanList(TfrmPlano *p)
{
    QStringList lines;
    const QListWidget *list = p->findChild<QListWidget *>(QStringLiteral("lstGrupos"));
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}
// The footer under the list, and the meal the buttons act on.
inline QString PlanFooter(TfrmPlano *p) { return p->findChild<QLineEdit *>(QStringLiteral("kvEdit1"))->text(); }
inline QString ChosenMeal(TfrmPlano *p) { return p->findChild<TkvComboBox *>(QStringLiteral("txtRefeicao"))->currentText(); }
// The bars of the chart: "label=mark" each.
inline QStringList PlanBars(TfrmPlano *p)
{
    const TGraficoPlano *chart = p->findChild<TGraficoPlano *>();
    QStringList bars;
    for (int i = 0; i < chart->Barras(); ++i)
        bars << chart->Rotulo(i) + QLatin1Char('=') + chart->Marca(i);
    return bars;
}

// The editor's list as it should read: "#meal|total" a meal's header,
// "group|kcal|portions|total" a row under it.
inline QStringList ListLines(const QStringList &spec)
{
    const QString gap(4, QLatin1Char(' '));
    QStringList lines;
    for (const QString &line : spec) {
        const QStringList p = line.split(QLatin1Char('|'));
        if (line.startsWith(QLatin1Char('#'))) {
            const QString meal = p.at(0).mid(1);
            lines << meal + QString(38 - meal.size(), QLatin1Char(' ')) + QStringLiteral("TOTAL DE CALORIAS :")
                         + p.at(1).rightJustified(10);
        } else {
            lines << p.at(0).leftJustified(50) + gap + p.at(1).rightJustified(8) + gap + p.at(2).rightJustified(6)
                         + gap + p.at(3).rightJustified(9);
        }
    }
    return lines;
}
// The footer as it should read.
inline QString FooterLine(const QString &total, const QString &target)
{
    return QString(28, QLatin1Char(' ')) + QStringLiteral("TOTAL DE CALORIAS DO PLANO :") + total.rightJustified(5)
           + QStringLiteral(" de ") + target.rightJustified(5);
}
// The same plan as the plan report prints it: each meal, its rows with
// their portions, its total; then the plan's total.
inline QStringList ReportLines(const QStringList &spec, const QString &total)
{
    QStringList lines;
    QString mealTotal;
    for (const QString &line : spec) {
        const QStringList p = line.split(QLatin1Char('|'));
        if (line.startsWith(QLatin1Char('#'))) {
            if (!mealTotal.isEmpty())
                lines << mealTotal;
            lines << p.at(0).mid(1);
            mealTotal = QStringLiteral("Total de %1 calorias").arg(p.at(1).section(QLatin1Char(','), 0, 0));
        } else {
            QString portions = p.at(2);
            portions.remove(QRegularExpression(QStringLiteral(",?0+$")));
            lines << QStringLiteral("%1 %2 PORÇÃO(ÕES)").arg(p.at(0), portions);
        }
    }
    return lines << mealTotal << QStringLiteral("Total de %1 calorias").arg(total);
}

// The lines of the list under a meal's header, the header included.
inline QStringList MealLines(TfrmPlano *p, const QString &meal)
{
    const QStringList all = PlanList(p);
    QStringList lines;
    for (const QString &line : all) {
        const bool header = line.contains(QStringLiteral("TOTAL DE CALORIAS :"));
        if (header && !lines.isEmpty())
            break;
        if (!lines.isEmpty() || (header && line.startsWith(meal + QLatin1Char(' '))))
            lines << line;
    }
    return lines;
}

// A group's panel button: "Adicionar" or "Remover" under its title.
inline QPushButton *GroupButton(TfrmPlano *p, const QString &group, const QString &caption)
{
    for (QLabel *title : p->findChildren<QLabel *>())
        if (title->text() == group)
            for (QPushButton *button : title->parentWidget()->findChildren<QPushButton *>())
                if (button->text() == caption)
                    return button;
    return nullptr;
}

// Clicks the first row under a meal's header.
inline void ClickRow(TfrmPlano *p, const QString &meal)
{
    QListWidget *list = p->findChild<QListWidget *>(QStringLiteral("lstGrupos"));
    const int header = int(PlanList(p).indexOf(MealLines(p, meal).value(0)));
    QVERIFY2(header >= 0 && header + 1 < list->count(), qPrintable(meal));
    QListWidgetItem *row = list->item(header + 1);
    list->scrollToItem(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
}

// The adult's standard plan as the list shows it.
inline const QStringList &AdultStandardPlan()
{
    static const QStringList plan{
        "#01 - CAFÉ|414,00",
        "Grupo 01 - Carboidratos|75,00|2,00|150,00",
        "Grupo 03 - Frutas|35,00|2,00|70,00",
        "Grupo 05 - Laticínios|120,00|1,00|120,00",
        "Grupo 07 - Gorduras|37,00|2,00|74,00",
        "#02 - COLAÇÃO|70,00",
        "Grupo 03 - Frutas|35,00|2,00|70,00",
        "#03 - ALMOÇO|630,00",
        "Grupo 01 - Carboidratos|75,00|2,00|150,00",
        "Grupo 02 - Feijões|20,00|4,00|80,00",
        "Grupo 04 - Verduras|8,00|6,00|48,00",
        "Grupo 06 - Carnes|65,00|4,00|260,00",
        "Grupo 08 - Açúcares|55,00|1,00|55,00",
        "Grupo 07 - Gorduras|37,00|1,00|37,00",
        "#04 - LANCHE|182,00",
        "Grupo 01 - Carboidratos|75,00|1,00|75,00",
        "Grupo 03 - Frutas|35,00|2,00|70,00",
        "Grupo 07 - Gorduras|37,00|1,00|37,00",
        "#05 - JANTAR|510,00",
        "Grupo 01 - Carboidratos|75,00|2,00|150,00",
        "Grupo 02 - Feijões|20,00|4,00|80,00",
        "Grupo 04 - Verduras|8,00|6,00|48,00",
        "Grupo 06 - Carnes|65,00|3,00|195,00",
        "Grupo 07 - Gorduras|37,00|1,00|37,00",
        "#06 - CEIA|120,00",
        "Grupo 05 - Laticínios|120,00|1,00|120,00",
    };
    return plan;
}

// The children's standard plan as the list shows it.
inline const QStringList &ChildStandardPlan()
{
    static const QStringList plan{
        "#01 - CAFÉ|269,00",
        "Grupo 01 - Carboidratos|75,00|1,00|75,00",
        "Grupo 05 - Laticínios|120,00|1,00|120,00",
        "Grupo 07 - Gorduras|37,00|2,00|74,00",
        "#02 - COLAÇÃO|70,00",
        "Grupo 03 - Frutas|35,00|2,00|70,00",
        "#03 - ALMOÇO|208,00",
        "Grupo 01 - Carboidratos|75,00|1,00|75,00",
        "Grupo 02 - Feijões|20,00|1,00|20,00",
        "Grupo 04 - Verduras|8,00|6,00|48,00",
        "Grupo 06 - Carnes|65,00|1,00|65,00",
        "#04 - LANCHE|219,00",
        "Grupo 01 - Carboidratos|75,00|1,00|75,00",
        "Grupo 03 - Frutas|35,00|2,00|70,00",
        "Grupo 07 - Gorduras|37,00|2,00|74,00",
        "#05 - JANTAR|208,00",
        "Grupo 01 - Carboidratos|75,00|1,00|75,00",
        "Grupo 02 - Feijões|20,00|1,00|20,00",
        "Grupo 04 - Verduras|8,00|6,00|48,00",
        "Grupo 06 - Carnes|65,00|1,00|65,00",
        "#06 - CEIA|120,00",
        "Grupo 05 - Laticínios|120,00|1,00|120,00",
    };
    return plan;
}
