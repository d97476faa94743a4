#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>

class QGraphicsDropShadowEffect;

// A picture with a caption along its bottom edge that acts as a button: a
// click on it acts, and while the pointer is over it the picture casts a
// black shadow (distance 5 at 45 degrees, softness 0.5, opacity 0.7).
//
// Sizes are those of the unscaled control; the scale applies to picture,
// caption and shadow alike, about the top-left corner. The picture is drawn
// at its own pixel size from the control's top-left corner; it is rendered
// when first painted, at the size it shows at, and again only when that
// size changes.
class TImageButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString picture READ Picture WRITE SetPicture)
    Q_PROPERTY(QSize pictureSize READ PictureSize WRITE SetPictureSize)
    Q_PROPERTY(QSize controlSize READ ControlSize WRITE SetControlSize)
    Q_PROPERTY(double scale READ Scale WRITE SetScale)
    Q_PROPERTY(int captionHeight READ CaptionHeight WRITE SetCaptionHeight)
    Q_PROPERTY(int captionFontSize READ CaptionFontSize WRITE SetCaptionFontSize)

public:
    explicit TImageButton(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    // Resource path of the picture (SVG or PNG).
    QString Picture() const { return m_picture; }
    void SetPicture(const QString &resource);
    QSize PictureSize() const { return m_pictureSize; }
    void SetPictureSize(const QSize &size);
    QSize ControlSize() const { return m_controlSize; }
    void SetControlSize(const QSize &size);
    double Scale() const { return m_scale; }
    void SetScale(double scale);
    int CaptionHeight() const { return m_captionHeight; }
    void SetCaptionHeight(int height);
    int CaptionFontSize() const { return m_captionFontSize; }
    void SetCaptionFontSize(int points);

    bool HasShadow() const;

signals:
    void clicked();
    // The pointer entered or left the control (after the shadow changed).
    void mouseEntered();
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void UpdateGeometry();
    const QPixmap &PictureAsShown();

    QString m_caption;
    QString m_picture;
    // The picture at the sizes it has been shown at: resting and hovered.
    struct Rendered
    {
        QSize shown;
        qreal ratio;
        QPixmap pixmap;
    };
    QList<Rendered> m_rendered;
    QSize m_pictureSize{256, 256};
    QSize m_controlSize{256, 289};
    double m_scale = 0.5;
    int m_captionHeight = 42;
    int m_captionFontSize = 36;
    bool m_pressed = false;
};
