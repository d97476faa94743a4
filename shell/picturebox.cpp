/*
 * Decodes picture bytes into a stored image and paints it scaled to fit, proportions kept, centred
 * in the widget.
 */
#include "picturebox.h"

#include "application.h"

#include <QPaintEvent>
#include <QPainter>

TPictureBox::TPictureBox(QWidget *parent) : QWidget(parent) {}

void TPictureBox::SetImageData(const QByteArray &bytes)
{
    // An undecodable picture gives a null image, which draws nothing.
    m_image = bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
    update();
}

void TPictureBox::paintEvent(QPaintEvent *event)
{
    Guard([&] {
        QWidget::paintEvent(event);
        if (m_image.isNull())
            return;
        // E.g. a 200x100 image in a 100x100 box is drawn 100x50, starting 25 down from the top.
        const QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
        // A box of zero width or height gives an empty size, so nothing is drawn.
        if (fitted.isEmpty())
            return;
        QRect target(QPoint(0, 0), fitted);
        target.moveCenter(rect().center());
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_image);
    });
}
