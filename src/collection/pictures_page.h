#pragma once

#include <QWidget>

class QLineEdit;

namespace tessarine::collection {

// The Pictures tab of the main window: three picture boxes in their canvases with their
// scroll bars, the pictures data control, the picture date and the picture commands.
class PicturesPage : public QWidget {
    Q_OBJECT
public:
    explicit PicturesPage(QWidget* parent);

    QLineEdit* txtZoomMultiplier() const { return m_txtZoomMultiplier; }

private:
    void addPictureBox(QStringView canvas, QStringView picture, QStringView vertical,
                       QStringView horizontal, bool shown);
    void addDataControl();

    QLineEdit* m_txtZoomMultiplier;
};

}
