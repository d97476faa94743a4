#include "imagebutton.h"

#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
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
    RenderPicture();
}

void TImageButton::SetPictureSize(const QSize &size)
{
    m_pictureSize = size;
    RenderPicture();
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

void TImageButton::RenderPicture()
{
    m_pixmap = QPixmap();
    if (m_picture.isEmpty())
        return;
    // Drawn at its own pixel size; an SVG is rendered at that size so it
    // stays sharp at every scale.
    if (m_picture.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(m_picture);
        QImage image(m_pictureSize * 2, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        m_pixmap = QPixmap::fromImage(image);
    } else {
        m_pixmap = QPixmap(m_picture);
    }
    update();
}

void TImageButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.scale(m_scale, m_scale);
    if (!m_pixmap.isNull())
        painter.drawPixmap(QRect(QPoint(0, 0), m_pictureSize), m_pixmap);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    // Sizes are device-independent pixels, as the layouts state them.
    font.setPixelSize(m_captionFontSize);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRect captionRect(0, m_controlSize.height() - m_captionHeight, m_controlSize.width(), m_captionHeight);
    painter.drawText(captionRect, Qt::AlignCenter, m_caption);
}

void TImageButton::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void TImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
}

void TImageButton::enterEvent(QEnterEvent *)
{
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, qRound(0.7 * 255)));
    shadow->setBlurRadius(8 * m_scale / 0.5);
    setGraphicsEffect(shadow);
    SetScale(m_scale); // places the shadow for the current scale
    emit mouseEntered();
}

void TImageButton::leaveEvent(QEvent *)
{
    setGraphicsEffect(nullptr);
    emit mouseLeft();
}
