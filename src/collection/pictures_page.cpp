/*
 * Builds the Pictures page: three picture boxes, each on its own canvas with a pair of scroll
 * bars, the pictures data control with its bound date and path fields, and the picture, zoom,
 * restore and fit commands. Each box's and canvas's geometry lives in the shared TwipsGeometry
 * under the control's name: boxRect and canvasRect read it, and placeBox writes it and moves the
 * widget, so every size calculation sees the last placement. A scroll bar moves its box by placing
 * it at minus the bar's position. Only box 1 starts visible.
 */
#include "collection/pictures_page.h"

#include "platform/ui/data_control.h"
#include "platform/ui/faces.h"
#include "platform/ui/named_control.h"
#include "platform/ui/nullable_date_picker.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/tab_order.h"
#include "platform/ui/up_down.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

using namespace Qt::StringLiterals;

namespace tessarine::collection {

namespace {

using ui::namedControl;

// The 7.5-point face of the picture commands and, in italic, of the zoom caption.
QFont arialBlack(bool italic = false)
{
    return ui::windowFace(u"Arial Black"_s, 7.5, false, italic);
}

// The picture buttons are narrow: a caption wider than the button goes on to a second line.
class PictureButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // The button frame is drawn with its text removed, then the caption is drawn word-wrapped and
    // centred in the contents rectangle, greyed when the button is disabled.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(),
                             text(), QPalette::ButtonText);
    }
};

QPushButton* pictureButton(QWidget* parent, QStringView name, const QString& caption)
{
    auto* button = namedControl<PictureButton>(parent, name, caption);
    button->setFont(arialBlack());
    return button;
}

// Range 0 to 0 and hidden until setScrollBars gives it a range; each click or page step moves the
// box 100 twips.
QScrollBar* pictureScrollBar(QWidget* parent, QStringView name, Qt::Orientation orientation)
{
    auto* bar = namedControl<QScrollBar>(parent, name, orientation);
    bar->setRange(0, 0);
    bar->setSingleStep(100);
    bar->setPageStep(100);
    bar->hide();
    return bar;
}

}

PicturesPage::PicturesPage(QWidget* parent, ui::TwipsGeometry& geometry,
                           const data::Session& session, data::CollectionData& collection)
    : QWidget(parent)
    , m_geometry(geometry)
    , m_session(session)
    , m_data(collection)
{
    // Only box 1 starts shown; boxes 2 and 3 wait for zoom or fit.
    addPictureBox(1, u"picCanvas", u"picPicture", u"vslPicPicture", u"hslPicPicture", true);
    addPictureBox(2, u"picCanvas2", u"picPicture2", u"vslPicPicture2", u"hslPicPicture2", false);
    addPictureBox(3, u"picCanvas3", u"picPicture3", u"vslPicPicture3", u"hslPicPicture3", false);

    m_picturesControl = namedControl<ui::DataControl>(this, u"AdoPictures");
    m_picturesControl->setCaption(u"Pictures"_s);
    // Each completed move shows the picture of the row moved to.
    connect(m_picturesControl, &ui::DataControl::moveComplete, this,
            &PicturesPage::showCurrentPicture);

    auto* dateCaption = namedControl<QLabel>(this, u"Label2", u"Date Picture Taken"_s);
    QFont narrow(u"Arial Narrow"_s, 10);
    narrow.setBold(true);
    dateCaption->setFont(narrow);

    m_pictureDate = namedControl<ui::NullableDatePicker>(this, u"DTPickerDateCaptured");
    m_pictureDate->setToolTip(u"If not checked, there is no date selected."_s);
    // Bound to DateCaptured, the field that addPictureRow fills with the current date and time.
    m_picturesControl->bind(m_pictureDate, u"DateCaptured"_s);

    m_pathBox = namedControl<QLineEdit>(this, u"TxtPath", u"Path"_s);
    m_pathBox->setEnabled(false);
    // Hidden and disabled, but bound to ItemPicture, so removePicture can read the current row's
    // path from it.
    m_pathBox->hide();
    m_picturesControl->bind(m_pathBox, u"ItemPicture"_s);

    addCommands();
}

void PicturesPage::addPictureBox(int box, QStringView canvas, QStringView picture,
                                 QStringView vertical, QStringView horizontal, bool shown)
{
    BoxView& boxView = view(box);
    boxView.canvasName = canvas.toString();
    boxView.boxName = picture.toString();
    boxView.canvas = namedControl<ui::PictureCanvas>(this, canvas);
    // The box is a child of its canvas, so placing it at negative offsets scrolls it inside the
    // canvas.
    boxView.box = namedControl<ui::PictureBox>(boxView.canvas, picture);
    boxView.vertical = pictureScrollBar(this, vertical, Qt::Vertical);
    boxView.horizontal = pictureScrollBar(this, horizontal, Qt::Horizontal);
    boxView.canvas->setVisible(shown);
    boxView.box->setVisible(shown);
    // The box number is captured by value, so each bar scrolls its own box.
    connect(boxView.horizontal, &QScrollBar::valueChanged, this,
            [this, box](int position) { scrollBox(box, Qt::Horizontal, position); });
    connect(boxView.vertical, &QScrollBar::valueChanged, this,
            [this, box](int position) { scrollBox(box, Qt::Vertical, position); });
}

void PicturesPage::addCommands()
{
    m_addPictureButton = pictureButton(this, u"cmdLoad", u"Add Picture"_s);
    m_removePictureButton = pictureButton(this, u"CommandDeletePicture", u"Remove Picture"_s);
    // Disabled until updatePictureButtons finds rows for a user who may change data.
    m_removePictureButton->setEnabled(false);
    connect(m_addPictureButton, &QPushButton::clicked, this, &PicturesPage::addPicture);
    connect(m_removePictureButton, &QPushButton::clicked, this, &PicturesPage::removePicture);

    auto* multiplier = namedControl<QLabel>(this, u"lblMultiplier", u"Zoom Multiplier"_s);
    multiplier->setFont(arialBlack(true));
    multiplier->setWordWrap(true);
    m_zoomBox = namedControl<QLineEdit>(this, u"txtZoomMultiplier");
    m_zoomUpDown = namedControl<ui::UpDown>(this, u"UDMultiplier");
    // Zero would make the picture vanish.
    m_zoomUpDown->setRange(1, 200);
    // 100 percent is the natural size, at which zoomPicture only restores.
    m_zoomUpDown->setValue(100);
    m_zoomUpDown->setBuddy(m_zoomBox);
    connect(m_zoomBox, &QLineEdit::textChanged, this, &PicturesPage::zoomMultiplierChanged);

    // The zoom, restore and fit buttons are kept by no member; only their clicks are connected.
    connect(pictureButton(this, u"cmdZoom", u"Zoom"_s), &QPushButton::clicked, this,
            &PicturesPage::zoomPicture);
    connect(pictureButton(this, u"cmdRestore", u"Restore"_s), &QPushButton::clicked, this,
            &PicturesPage::restorePicture);
    connect(pictureButton(this, u"cmdFitPicture", u"Fit Picture"_s), &QPushButton::clicked, this,
            &PicturesPage::fitPicture);
}

void PicturesPage::followCommandsWithRowButtons()
{
    // Tab order goes from the Remove button to the data control.
    ui::chainTabOrder({m_removePictureButton, m_picturesControl});
}

std::vector<QWidget*> PicturesPage::readOnlyControls() const
{
    // Zoom, restore and fit are not among the controls returned here.
    return {m_removePictureButton, m_addPictureButton, m_pictureDate};
}

// With withBars false the box's scroll bars keep their visibility.
void PicturesPage::showView(int box, bool shown, bool withBars)
{
    BoxView& boxView = view(box);
    boxView.canvas->setVisible(shown);
    boxView.box->setVisible(shown);
    if (withBars) {
        boxView.horizontal->setVisible(shown);
        boxView.vertical->setVisible(shown);
    }
}

ui::TwipsRect PicturesPage::boxRect(int box) const
{
    // Box numbers 1 to 3 map to entries 0 to 2; the number is not checked here.
    return m_geometry.rect(m_views[size_t(box - 1)].boxName);
}

ui::TwipsRect PicturesPage::canvasRect(int box) const
{
    return m_geometry.rect(m_views[size_t(box - 1)].canvasName);
}

void PicturesPage::placeBox(int box, const ui::TwipsRect& rect)
{
    // The geometry is written first, so a boxRect right after returns the new rectangle.
    m_geometry.set(view(box).boxName, rect);
    ui::placeWidget(view(box).box, rect);
}

void PicturesPage::setBoxPicture(int box, const QImage& picture)
{
    ui::TwipsRect rect = boxRect(box);
    // The box keeps its position and takes the picture's pixel size in twips; an empty image makes
    // it 0 by 0.
    rect.width = float(ui::pixelsToTwips(picture.width()));
    rect.height = float(ui::pixelsToTwips(picture.height()));
    view(box).box->setPicture(picture);
    placeBox(box, rect);
}

void PicturesPage::scrollBox(int box, Qt::Orientation orientation, int position)
{
    ui::TwipsRect rect = boxRect(box);
    // A bar at 500 places the box at -500 twips, showing the part that starts 500 twips in.
    if (orientation == Qt::Horizontal)
        rect.left = float(-position);
    else
        rect.top = float(-position);
    placeBox(box, rect);
}

void PicturesPage::clearLoadErrorToggles()
{
    // Both reset, so the next failure of each kind shows its message box again.
    m_diskNotReadyToggle = 0;
    m_fileNotFoundToggle = 0;
}

}
