#include "collection/pictures_page.h"

#include "platform/ui/named_control.h"
#include "platform/ui/nullable_date_picker.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace tessarine::collection {

namespace {

using ui::namedControl;

QFont arialBlack(bool italic = false)
{
    QFont font(u"Arial Black"_s);
    font.setPointSizeF(7.5);
    font.setWeight(QFont::Black);
    font.setItalic(italic);
    return font;
}

// The picture buttons are narrow: a caption wider than the button goes on to a second line.
class PictureButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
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

QScrollBar* pictureScrollBar(QWidget* parent, QStringView name, Qt::Orientation orientation)
{
    auto* bar = namedControl<QScrollBar>(parent, name, orientation);
    bar->setSingleStep(100);
    bar->setPageStep(100);
    bar->hide();
    return bar;
}

}

PicturesPage::PicturesPage(QWidget* parent)
    : QWidget(parent)
{
    // Box 1 shows a picture at its natural size; boxes 2 and 3 hold the zoomed and fitted views.
    addPictureBox(u"picCanvas", u"picPicture", u"vslPicPicture", u"hslPicPicture", true);
    addPictureBox(u"picCanvas2", u"picPicture2", u"vslPicPicture2", u"hslPicPicture2", false);
    addPictureBox(u"picCanvas3", u"picPicture3", u"vslPicPicture3", u"hslPicPicture3", false);
    addDataControl();

    auto* label2 = namedControl<QLabel>(this, u"Label2", u"Date Picture Taken"_s);
    QFont narrow(u"Arial Narrow"_s, 10);
    narrow.setBold(true);
    label2->setFont(narrow);

    auto* dateCaptured = namedControl<ui::NullableDatePicker>(this, u"DTPickerDateCaptured");
    dateCaptured->setDisplayFormat(u"M/d/yy"_s);
    dateCaptured->setToolTip(u"If not checked, there is no date selected."_s);

    auto* path = namedControl<QLineEdit>(this, u"TxtPath", u"Path"_s);
    path->setEnabled(false);
    path->hide();

    pictureButton(this, u"cmdLoad", u"Add Picture"_s);
    pictureButton(this, u"CommandDeletePicture", u"Remove Picture"_s)->setEnabled(false);

    auto* multiplier = namedControl<QLabel>(this, u"lblMultiplier", u"Zoom Multiplier"_s);
    multiplier->setFont(arialBlack(true));
    multiplier->setWordWrap(true);
    m_txtZoomMultiplier = namedControl<QLineEdit>(this, u"txtZoomMultiplier");
    auto* upDown = namedControl<QSpinBox>(this, u"UDMultiplier");
    upDown->setRange(0, 200);

    pictureButton(this, u"cmdZoom", u"Zoom"_s);
    pictureButton(this, u"cmdRestore", u"Restore"_s);
    pictureButton(this, u"cmdFitPicture", u"Fit Picture"_s);
}

void PicturesPage::addPictureBox(QStringView canvas, QStringView picture, QStringView vertical,
                                 QStringView horizontal, bool shown)
{
    auto* frame = namedControl<QFrame>(this, canvas);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The picture box lies inside its canvas, which clips it; it has no border of its own.
    auto* box = namedControl<QLabel>(frame, picture);
    box->setVisible(shown);
    frame->setVisible(shown);
    pictureScrollBar(this, vertical, Qt::Vertical);
    pictureScrollBar(this, horizontal, Qt::Horizontal);
}

void PicturesPage::addDataControl()
{
    auto* bar = namedControl<QFrame>(this, u"AdoPictures");
    bar->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const auto navigationButton = [&](QStyle::StandardPixmap icon) {
        auto* button = new QToolButton(bar);
        button->setIcon(style()->standardIcon(icon));
        button->setAutoRaise(true);
        row->addWidget(button);
    };
    navigationButton(QStyle::SP_MediaSkipBackward);
    navigationButton(QStyle::SP_MediaSeekBackward);
    auto* caption = new QLabel(u"Pictures"_s, bar);
    caption->setAlignment(Qt::AlignCenter);
    row->addWidget(caption, 1);
    navigationButton(QStyle::SP_MediaSeekForward);
    navigationButton(QStyle::SP_MediaSkipForward);
}

}
