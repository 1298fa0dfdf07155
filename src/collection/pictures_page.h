#pragma once

#include "platform/ui/twips_geometry.h"

#include <QWidget>

#include <array>
#include <vector>

class QLineEdit;
class QPushButton;
class QScrollBar;

namespace tessarine::ui {
class DataControl;
class NullableDatePicker;
class PictureBox;
class PictureCanvas;
class UpDown;
}

namespace tessarine::data {
class CollectionData;
class Session;
}

namespace tessarine::collection {

// The Pictures tab of the main window: three picture boxes in their canvases with their
// scroll bars (box 1 the picture at natural size, box 2 zoomed beyond the canvas or fitted,
// box 3 zoomed within it), the pictures data control over the current item's Picture rows,
// the picture date and the picture commands. Box places live in the window's twips model.
class PicturesPage : public QWidget {
    Q_OBJECT
public:
    PicturesPage(QWidget* parent, ui::TwipsGeometry& geometry, const data::Session& session,
                 data::CollectionData& collection);

    QLineEdit* zoomBox() const { return m_zoomBox; }
    // AdoPictures: the navigation bar over the shown item's pictures.
    ui::DataControl& picturesControl() const { return *m_picturesControl; }
    // Box 1, which shows the picture at its natural size.
    ui::PictureBox& naturalSizeBox() const { return *m_views[0].box; }
    // The shown picture's date, DTPickerDateCaptured.
    ui::NullableDatePicker& datePicker() const { return *m_pictureDate; }
    // Tab goes from Add and Remove Picture on to the rows' First, Previous, Next and Last
    // buttons; called once the window's reading order is set.
    void followCommandsWithRowButtons();
    // The controls that change the pictures, which a read-only user may not use.
    std::vector<QWidget*> readOnlyControls() const;

    // Points the data control at the item's pictures and shows the first one.
    void showItemPictures(qint64 itemKey);
    // Shows the placeholder picture in a box with a caption on the data control; a
    // placeholder that cannot be loaded raises ui::PictureError.
    void showNoPicture(ui::PictureBox& box, const QString& caption);
    void updatePictureButtons();
    // The set-up clears the two load-error toggles.
    void clearLoadErrorToggles();
    // The close: a changed picture date is stored and the pictures' rows closed.
    void closePictures();

private:
    struct BoxView {
        QString canvasName;
        QString boxName;
        ui::PictureCanvas* canvas = nullptr;
        ui::PictureBox* box = nullptr;
        QScrollBar* horizontal = nullptr;
        QScrollBar* vertical = nullptr;
    };

    void addPictureBox(int box, QStringView canvas, QStringView picture, QStringView vertical,
                       QStringView horizontal, bool shown);
    void addCommands();

    // Picture rows (picture_rows.cpp).
    void showCurrentPicture();
    void addPicture();
    void addPictureRow(const QString& path);
    void removePicture();
    void loadIntoBox(int box, const QString& path);
    void showLoadError(int number, const QString& description, const QString& path);

    // Views and scrolling (picture_viewer.cpp).
    void zoomMultiplierChanged();
    void zoomPicture();
    void restorePicture();
    void fitPicture();
    void setScrollBars(int box, qint32 pictureWidth, qint32 pictureHeight, qint32 canvasWidth,
                       qint32 canvasHeight);
    void scrollBox(int box, Qt::Orientation orientation, int position);

    // Boxes are numbered 1 to 3.
    BoxView& view(int box) { return m_views[size_t(box - 1)]; }
    void showView(int box, bool shown, bool withBars);
    ui::TwipsRect boxRect(int box) const;
    ui::TwipsRect canvasRect(int box) const;
    void placeBox(int box, const ui::TwipsRect& rect);
    // Gives a box a picture; the box takes its natural size where it stands.
    void setBoxPicture(int box, const QImage& picture);

    ui::TwipsGeometry& m_geometry;
    const data::Session& m_session;
    data::CollectionData& m_data;
    std::array<BoxView, 3> m_views;
    ui::DataControl* m_picturesControl = nullptr;
    ui::NullableDatePicker* m_pictureDate = nullptr;
    QLineEdit* m_pathBox = nullptr;
    QPushButton* m_addPictureButton = nullptr;
    QPushButton* m_removePictureButton = nullptr;
    QLineEdit* m_zoomBox = nullptr;
    ui::UpDown* m_zoomUpDown = nullptr;
    // Each load error of its kind flips its toggle; its box shows while the toggle is 0.
    qint16 m_diskNotReadyToggle = 0;
    qint16 m_fileNotFoundToggle = 0;
};

}
