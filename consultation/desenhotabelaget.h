#pragma once

#include "tabelaget.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

// The energy table of the children's windows, drawn by our own code on any
// paint device (the window, an image, a page). Seven columns: age, weight,
// height and the energy of the four activity levels. On top, a title cell
// over the four energy columns (grey and empty above the other three), then
// the column heads in two lines; then one row per age.

// Colours of the table.
namespace CoresTabelaGet {
inline const QColor Cabecalho{0x1F, 0x38, 0x64};  // dark blue, header cells
inline const QColor TextoCabecalho{Qt::white};
inline const QColor Vazio{0xD9, 0xD9, 0xD9};      // grey, above the first three heads
inline const QColor Celula{0xDD, 0xEB, 0xF7};     // very light blue, figures
inline const QColor Moldura{0x8E, 0xA9, 0xC8};    // frame of the figure cells
inline const QColor Texto{0x20, 0x20, 0x20};      // dark figures
inline const QColor Destaque{Qt::red};            // sedentary at 3 years
inline const QColor TextoDestaque{Qt::white};
} // namespace CoresTabelaGet

// One cell as it is drawn. Rows: 0 the title row, 1 the column heads, 2 to
// 17 the ages 3 to 18. Texts in two lines hold a '\n'.
struct TCelulaGet
{
    int Linha;
    int Coluna;
    int Colunas; // columns the cell spans
    QRectF Area;
    QString Texto;
    QFont Fonte;
    QColor Fundo;
    QColor Cor;     // of the text
    QColor Moldura; // of the frame
};

// The cells of the table laid out over `area`, which they fill exactly.
// Cell edges fall on whole device units, so frames stay sharp at any size.
QList<TCelulaGet> CelulasTabelaGet(const TTabelaGet &tabela, const QRectF &area);

// Draws those cells with `painter`; leaves the painter's state as it was.
void DesenhaTabelaGet(QPainter &painter, const TTabelaGet &tabela, const QRectF &area);
