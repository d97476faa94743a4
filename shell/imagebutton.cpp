#include "imagebutton.h"

#include "application.h"
#include "pictures.h"

#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

TImageButton::TImageButton(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    UpdateGeometry();
}

void TImageButton::SetCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TImageButton::SetPicture(const QString &resource)
{
    m_picture = resource;
    m_rendered.clear();
    update();
}

void TImageButton::SetPictureSize(const QSize &size)
{
    m_pictureSize = size;
    m_rendered.clear();
    update();
}

void TImageButton::SetControlSize(const QSize &size)
{
    m_controlSize = size;
    UpdateGeometry();
}

void TImageButton::SetScale(double scale)
{
    m_scale = scale;
    UpdateGeometry();
    if (auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(graphicsEffect())) {
        const double d = 5.0 * std::cos(M_PI / 4) * m_scale / 0.5;
        shadow->setOffset(d, d);
    }
}

void TImageButton::SetCaptionHeight(int height)
{
    m_captionHeight = height;
    update();
}

void TImageButton::SetCaptionFontSize(int points)
{
    m_captionFontSize = points;
    update();
}

bool TImageButton::HasShadow() const { return graphicsEffect() != nullptr; }

void TImageButton::UpdateGeometry()
{
    resize(qCeil(m_controlSize.width() * m_scale), qCeil(m_controlSize.height() * m_scale));
    update();
}

const QPixmap &TImageButton::PictureAsShown()
{
    const qreal ratio = devicePixelRatioF();
    const QSize shown = (QSizeF(m_pictureSize) * m_scale).toSize();
    for (const Rendered &rendered : std::as_const(m_rendered))
        if (rendered.shown == shown && rendered.ratio == ratio)
            return rendered.pixmap;
    // Two sizes at the most are in use; a third means the scale or the
    // screen changed for good.
    if (m_rendered.size() >= 2)
        m_rendered.removeFirst();
    m_rendered.append({shown, ratio, RenderPicture(m_picture, shown, ratio)});
    return m_rendered.constLast().pixmap;
}

void TImageButton::paintEvent(QPaintEvent *)
{
    Guard([&] {
        QPainter painter(this);
        // The picture was drawn at the size it shows at: copied as it is,
        // without smoothing, it costs one blend (smoothing sends even an
        // unscaled copy through the general path, which shares its rows
        // out to a pool of threads).
        if (!m_picture.isEmpty())
            painter.drawPixmap(QPointF(), PictureAsShown());
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.scale(m_scale, m_scale);
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        // Sizes are device-independent pixels, as the layouts state them.
        font.setPixelSize(m_captionFontSize);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QRect captionRect(0, m_controlSize.height() - m_captionHeight, m_controlSize.width(), m_captionHeight);
        painter.drawText(captionRect, Qt::AlignCenter, m_caption);
    });
}

void TImageButton::mousePressEvent(QMouseEvent *event)
{
    Guard([&] { m_pressed = event->button() == Qt::LeftButton; });
}

void TImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    Guard([&] {
        const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        m_pressed = false;
        if (click)
            emit clicked();
    });
}

void TImageButton::enterEvent(QEnterEvent *)
{
    Guard([&] {
        auto *shadow = new QGraphicsDropShadowEffect(this);
        shadow->setColor(QColor(0, 0, 0, qRound(0.7 * 255)));
        shadow->setBlurRadius(8 * m_scale / 0.5);
        setGraphicsEffect(shadow);
        SetScale(m_scale); // places the shadow for the current scale
        emit mouseEntered();
    });
}

void TImageButton::leaveEvent(QEvent *)
{
    Guard([&] {
        setGraphicsEffect(nullptr);
        emit mouseLeft();
    });
}
