/*
 * Draws one dot per page, centred in the widget, and turns clicks and arrow, Home and End keys
 * into page requests through Pede. Pede emits PaginaPedida only for a page in range that is not
 * the current one. SetPaginas and SetAtual keep the current page between 0 and the count minus
 * one. AreaPonto is the geometry that both painting and hit-testing use, so a dot answers the
 * mouse exactly where it is drawn.
 */
#include "indicadorpaginas.h"

#include "application.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int Passo = 18;  // from one dot's centre to the next
constexpr int Raio = 4;
} // namespace

TIndicadorPaginas::TIndicadorPaginas(QWidget *parent) : QWidget(parent)
{
    // Reached with Tab like any page control; a click asks for a page but
    // leaves the focus where the page change puts it.
    setFocusPolicy(Qt::TabFocus);
}

void TIndicadorPaginas::SetPaginas(int paginas)
{
    // At least one page, so m_paginas - 1 is never negative and qBound's bounds stay ordered; the
    // current page is clamped again because the count may have shrunk below it.
    m_paginas = qMax(1, paginas);
    m_atual = qBound(0, m_atual, m_paginas - 1);
    updateGeometry();
    update();
}

void TIndicadorPaginas::SetAtual(int pagina)
{
    m_atual = qBound(0, pagina, m_paginas - 1);
    update();
}

QRect TIndicadorPaginas::AreaPonto(int pagina) const
{
    // The row of dots is centred: with 3 pages in a widget 100 wide, inicio = (100 - 54) / 2 = 23,
    // so the dots' squares start at 23, 41 and 59.
    const int inicio = (width() - m_paginas * Passo) / 2;
    return QRect(inicio + pagina * Passo, (height() - Passo) / 2, Passo, Passo);
}

QSize TIndicadorPaginas::sizeHint() const { return QSize(m_paginas * Passo + 8, Passo); }

void TIndicadorPaginas::paintEvent(QPaintEvent *)
{
    Guard([this] {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor cor = palette().color(QPalette::Highlight);
        for (int i = 0; i < m_paginas; ++i) {
            const QPointF centro = QRectF(AreaPonto(i)).center();
            painter.setPen(QPen(i == m_atual ? cor : palette().color(QPalette::Mid), 1.2));
            painter.setBrush(i == m_atual ? QBrush(cor) : QBrush(Qt::NoBrush));
            painter.drawEllipse(centro, Raio, Raio);
        }
        if (hasFocus()) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            // The focus frame spans the first to the last dot square; the -1 adjustment keeps the
            // one-pixel pen inside those squares.
            painter.drawRect(AreaPonto(0).united(AreaPonto(m_paginas - 1)).adjusted(0, 0, -1, -1));
        }
    });
}

void TIndicadorPaginas::mousePressEvent(QMouseEvent *event)
{
    Guard([&] {
        if (event->button() != Qt::LeftButton)
            return;
        // The squares sit side by side without overlapping, so a click asks for at most one page.
        for (int i = 0; i < m_paginas; ++i)
            if (AreaPonto(i).contains(event->position().toPoint()))
                Pede(i);
    });
}

void TIndicadorPaginas::keyPressEvent(QKeyEvent *event)
{
    Guard([&] {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            // Pede drops requests outside the pages, such as Left on page 0 or End on the page
            // already shown.
            Pede(m_atual - 1);
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            Pede(m_atual + 1);
            break;
        case Qt::Key_Home:
            Pede(0);
            break;
        case Qt::Key_End:
            Pede(m_paginas - 1);
            break;
        default:
            // Other keys stay unaccepted so they go on to the parent widget.
            event->ignore();
            return;
        }
        event->accept();
    });
}

void TIndicadorPaginas::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Repaints so the focus frame appears, or disappears on focus out.
    update();
}

void TIndicadorPaginas::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TIndicadorPaginas::Pede(int pagina)
{
    if (pagina >= 0 && pagina < m_paginas && pagina != m_atual)
        emit PaginaPedida(pagina);
}
