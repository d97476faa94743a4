#pragma once

#include <QWidget>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

// The page indicator of a paged area: one dot per page, the current one
// filled. It never turns the page itself: a click on a dot, or an arrow,
// Home or End key while it has the focus, only asks for a page, and the
// window decides whether the user may go there (a calculator checks the
// pages it would pass). The window then sets the current dot.
class TIndicadorPaginas : public QWidget
{
    Q_OBJECT

public:
    explicit TIndicadorPaginas(QWidget *parent = nullptr);

    int Paginas() const { return m_paginas; }
    void SetPaginas(int paginas);
    // The current page, counted from 0.
    int Atual() const { return m_atual; }
    void SetAtual(int pagina);

    // Where the dot of a page answers the mouse.
    QRect AreaPonto(int pagina) const;

    QSize sizeHint() const override;

signals:
    // The user asked for another page; nothing has changed yet.
    void PaginaPedida(int pagina);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void Pede(int pagina);

    int m_paginas = 3;
    int m_atual = 0;
};
