#pragma once

#include <QImage>
#include <QSizeF>
#include <QWidget>

#include <optional>

namespace tessarine::ui {

// A borderless picture box inside a clipping canvas. It shows its picture at natural size
// at its top-left corner and, over it, a kept drawing: a picture scaled into a rectangle
// from the top-left corner. Both are painted on demand for the part on show, so no pixmap
// larger than the visible part is ever made, however large the picture or the scale.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }
    // The picture's natural size in pixels.
    QSize naturalSize() const { return m_picture.size(); }

    // Draws a picture scaled to a size (in pixels) at the top-left corner; it stays until
    // clearDrawing.
    void paintPicture(const QImage& source, const QSizeF& size);
    void clearDrawing();
    bool hasDrawing() const { return m_drawing.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Drawing {
        QImage source;
        QSizeF size;
    };

    QImage m_picture;
    std::optional<Drawing> m_drawing;
};

// The viewing area of a picture box: it clips the box, which lies inside it.
class PictureCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PictureCanvas(QWidget* parent = nullptr);
};

}
