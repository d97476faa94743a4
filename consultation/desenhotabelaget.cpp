#include "desenhotabelaget.h"

#include <QPainter>

#include <cmath>

namespace {

// Shares of the width: three narrow columns for the patient's measures,
// four wide ones for the energies; and of the height: the title row, the
// heads (two lines), the sixteen ages.
constexpr double LarguraColunas[] = {0.11, 0.11, 0.11, 0.1675, 0.1675, 0.1675, 0.1675};
constexpr double AlturaTitulo = 0.085;
constexpr double AlturaCabecas = 0.135;

const char *const Cabecas[] = {"IDADE\n(ANOS)",   "PESO\n(KG)", "ALTURA\n(M)",      "NAF\nSEDENTÁRIO",
                               "NAF\nPOUCO ATIVO", "NAF\nATIVO", "NAF\nMUITO ATIVO"};

// Edges at cumulative shares of a length, on whole units.
QList<double> Bordas(double inicio, double comprimento, const QList<double> &partes)
{
    QList<double> bordas{inicio};
    double soma = 0;
    for (double parte : partes) {
        soma += parte;
        bordas.append(inicio + std::round(comprimento * soma));
    }
    bordas.last() = inicio + comprimento;
    return bordas;
}

QFont FonteNegrito(double pixels)
{
    QFont fonte(QStringLiteral("Arial"));
    fonte.setBold(true);
    fonte.setPixelSize(std::max(1, int(pixels)));
    return fonte;
}

// The decimal comma whatever the process's number format.
QString ComVirgula(double valor, int decimais)
{
    return QString::number(valor, 'f', decimais).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

QList<TCelulaGet> CelulasTabelaGet(const TTabelaGet &tabela, const QRectF &area)
{
    using namespace CoresTabelaGet;
    const QList<double> x = Bordas(area.left(), area.width(), QList<double>(std::begin(LarguraColunas), std::end(LarguraColunas)));
    QList<double> partesY{AlturaTitulo, AlturaCabecas};
    const double linhaDados = (1 - AlturaTitulo - AlturaCabecas) / double(tabela.size());
    for (size_t i = 0; i < tabela.size(); ++i)
        partesY.append(linhaDados);
    const QList<double> y = Bordas(area.top(), area.height(), partesY);

    const double alturaLinha = area.height() * linhaDados;
    const QFont fonteCabecalho = FonteNegrito(std::min(area.height() * AlturaTitulo * 0.45, area.height() * AlturaCabecas * 0.27));
    const QFont fonteDados = FonteNegrito(alturaLinha * 0.6);

    QList<TCelulaGet> celulas;
    auto celula = [&](int linha, int coluna, int colunas, QString texto, const QFont &fonte, QColor fundo,
                      QColor cor, QColor moldura) {
        const QRectF r(QPointF(x[coluna], y[linha]), QPointF(x[coluna + colunas], y[linha + 1]));
        celulas.append({linha, coluna, colunas, r, std::move(texto), fonte, fundo, cor, moldura});
    };

    celula(0, 0, 3, QString(), fonteCabecalho, Vazio, Vazio, Vazio);
    celula(0, 3, 4, QStringLiteral("NECESSIDADE ENERGÉTICA ESTIMADA (KCAL/DIA)"), fonteCabecalho, Cabecalho,
           TextoCabecalho, TextoCabecalho);
    for (int c = 0; c < 7; ++c)
        celula(1, c, 1, QString::fromUtf8(Cabecas[c]), fonteCabecalho, Cabecalho, TextoCabecalho, TextoCabecalho);

    for (size_t i = 0; i < tabela.size(); ++i) {
        const TLinhaGet &l = tabela[i];
        const int linha = 2 + int(i);
        const QStringList textos{QString::number(l.Idade), ComVirgula(l.Peso, 1), ComVirgula(l.Altura, 2),
                                 QString::number(l.Energia[0]), QString::number(l.Energia[1]),
                                 QString::number(l.Energia[2]), QString::number(l.Energia[3])};
        for (int c = 0; c < 7; ++c) {
            // The youngest sedentary figure stands out in red.
            const bool destaque = i == 0 && c == 3;
            celula(linha, c, 1, textos[c], fonteDados, destaque ? Destaque : Celula,
                   destaque ? TextoDestaque : Texto, Moldura);
        }
    }
    return celulas;
}

void DesenhaTabelaGet(QPainter &painter, const TTabelaGet &tabela, const QRectF &area)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false); // sharp frames
    painter.setBrush(Qt::NoBrush);
    for (const TCelulaGet &c : CelulasTabelaGet(tabela, area)) {
        painter.fillRect(c.Area, c.Fundo);
        // One-unit lines along the inside of the right and bottom edges,
        // and of the left and top edges on the table's own border: two
        // neighbours never double a line.
        const QRectF &r = c.Area;
        painter.setPen(QPen(c.Moldura, 0));
        painter.drawLine(QLineF(r.right() - 1, r.top(), r.right() - 1, r.bottom() - 1));
        painter.drawLine(QLineF(r.left(), r.bottom() - 1, r.right() - 1, r.bottom() - 1));
        if (c.Coluna == 0)
            painter.drawLine(QLineF(r.left(), r.top(), r.left(), r.bottom() - 1));
        if (c.Linha == 0)
            painter.drawLine(QLineF(r.left(), r.top(), r.right() - 1, r.top()));
        if (!c.Texto.isEmpty()) {
            painter.setFont(c.Fonte);
            painter.setPen(c.Cor);
            painter.drawText(r, Qt::AlignCenter, c.Texto);
        }
    }
    painter.restore();
}
