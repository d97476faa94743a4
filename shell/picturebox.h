#pragma once

#include <QImage>
#include <QWidget>

class QPaintEvent;

// A picture shown whole inside the box: scaled to fit with its proportions
// kept and centred. Bytes that are empty or hold no picture a decoder
// knows draw nothing.
class TPictureBox : public QWidget
{
public:
    explicit TPictureBox(QWidget *parent = nullptr);

    // The bytes of a picture file (PNG, JPEG, BMP, SVG...).
    void SetImageData(const QByteArray &bytes);
    const QImage &Image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};
