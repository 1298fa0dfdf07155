/*
 * Paints a picture box only for the exposed rectangle of each paint event: first the picture at
 * natural size, then the kept scaled drawing over it. Each setter stores its state and calls
 * update() to schedule the repaint.
 */
#include "platform/ui/picture_box.h"

#include <QPaintEvent>
#include <QPainter>

namespace tessarine::ui {

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent)
{
}

void PictureBox::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void PictureBox::paintPicture(const QImage& source, const QSizeF& size)
{
    m_drawing = Drawing{source, size};
    update();
}

void PictureBox::clearDrawing()
{
    m_drawing.reset();
    update();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    // The picture sits at the box's origin, so the exposed rectangle clipped to the image is both
    // where it is drawn and which pixels are read.
    if (!m_picture.isNull()) {
        const QRect part = exposed & m_picture.rect();
        if (!part.isEmpty())
            painter.drawImage(part.topLeft(), m_picture, part);
    }
    // An empty size is also what would make the scale below divide by zero.
    if (!m_drawing || m_drawing->source.isNull() || m_drawing->size.isEmpty())
        return;
    // Only the exposed part of the scaled picture is drawn, from the matching part of the source.
    const QRectF target = QRectF(exposed) & QRectF(QPointF(0, 0), m_drawing->size);
    if (target.isEmpty())
        return;
    // This is the number of source pixels per drawn pixel. For a source 1000 wide drawn 250 wide,
    // scaleX is 4, so target x 10 to 20 reads source x 40 to 80.
    const double scaleX = m_drawing->source.width() / m_drawing->size.width();
    const double scaleY = m_drawing->source.height() / m_drawing->size.height();
    const QRectF source(target.x() * scaleX, target.y() * scaleY, target.width() * scaleX,
                        target.height() * scaleY);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_drawing->source, source);
}

PictureCanvas::PictureCanvas(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Mid);
}

}
