/*
 * Zoom, restore and fit for the Pictures page's three boxes. Box 1 holds the picture at its
 * natural size and is the only source for the others; box 2 shows a zoom that overflows the
 * canvas, with scroll bars, or the fitted picture; box 3 shows a zoom that fits. Each command
 * shows one box and hides the other two, and setScrollBars sets a box's bar ranges from the
 * picture and canvas sizes.
 */
#include "collection/picture_sizes.h"
#include "collection/pictures_page.h"

#include "platform/text/regional.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/up_down.h"

#include <QLineEdit>
#include <QScrollBar>

namespace tessarine::collection {

namespace {

// paintPicture takes pixels, so the twips sizes are divided by ui::twipsPerPixel.
QSizeF pixelsOf(const PictureSize& size)
{
    return {size.width / double(ui::twipsPerPixel), size.height / double(ui::twipsPerPixel)};
}

}

void PicturesPage::zoomMultiplierChanged()
{
    const std::optional<double> number = text::Regional::parseNumber(m_zoomBox->text());
    // A text that is no number, or a number outside 16 bits, leaves the percent empty.
    const std::optional<qint16> percent = number ? text::toInt16(*number) : std::nullopt;
    // A text the up-down refuses gives way to its value; setting it runs this handler again.
    if (!percent || !m_zoomUpDown->setValue(*percent))
        m_zoomBox->setText(QString::number(m_zoomUpDown->value()));
}

void PicturesPage::zoomPicture()
{
    const int percent = m_zoomUpDown->value();
    // At 100 percent nothing is repainted: box 1 already shows the natural size.
    if (percent == 100) {
        restorePicture();
        return;
    }
    const ui::TwipsRect natural = boxRect(1);
    const ui::TwipsRect canvas = canvasRect(1);
    const PictureSize size = zoomedSize(natural.width, natural.height, percent);
    const QImage& picture = naturalSizeBox().picture();
    // A natural box of 10000 by 8000 twips at 150 percent is 15000 by 12000; on a canvas of 12000
    // by 9000 it overflows, so box 2 takes it.
    const int box = overflowsCanvas(size, canvas.width, canvas.height) ? 2 : 3;
    // Cleared first, so an earlier, larger zoom leaves nothing behind.
    view(box).box->clearDrawing();
    showView(box, true, true);
    showView(box == 2 ? 3 : 2, false, true);
    // The box keeps its scroll position; box 3 is sized too, so nothing is cut off.
    ui::TwipsRect rect = boxRect(box);
    rect.width = float(size.width);
    rect.height = float(size.height);
    placeBox(box, rect);
    // Always painted from box 1's picture, so zooms never compound.
    view(box).box->paintPicture(picture, pixelsOf(size));
    const ui::TwipsRect boxCanvas = canvasRect(box);
    setScrollBars(box, size.width, size.height, text::toInt32Clamped(boxCanvas.width),
                  text::toInt32Clamped(boxCanvas.height));
    showView(1, false, true);
}

void PicturesPage::restorePicture()
{
    const ui::TwipsRect natural = boxRect(1);
    const ui::TwipsRect canvas = canvasRect(1);
    setScrollBars(1, text::toInt32Clamped(natural.width), text::toInt32Clamped(natural.height),
                  text::toInt32Clamped(canvas.width), text::toInt32Clamped(canvas.height));
    showView(2, false, true);
    showView(3, false, true);
    // Box 1's bars are not touched by showView here; they keep the ranges just set.
    showView(1, true, false);
}

void PicturesPage::fitPicture()
{
    const ui::TwipsRect natural = boxRect(1);
    const ui::TwipsRect canvas = canvasRect(1);
    const PictureSize size = fittedSize(natural.width, natural.height, canvas.width, canvas.height);
    // Loads the natural picture into box 2; placeBox then resizes the box to the fitted size.
    setBoxPicture(2, naturalSizeBox().picture());
    // The fitted box sits at the canvas's top-left corner and never exceeds the canvas, so all six
    // bars are hidden.
    placeBox(2, ui::TwipsRect::of(0, 0, size.width, size.height));
    view(2).box->paintPicture(view(2).box->picture(), pixelsOf(size));
    showView(2, true, false);
    showView(1, false, false);
    showView(3, false, false);
    for (BoxView& boxView : m_views) {
        boxView.horizontal->hide();
        boxView.vertical->hide();
    }
}

void PicturesPage::setScrollBars(int box, qint32 pictureWidth, qint32 pictureHeight,
                                 qint32 canvasWidth, qint32 canvasHeight)
{
    // Box numbers outside 1 to 3 are ignored.
    if (box < 1 || box > 3)
        return;
    const auto setBar = [](QScrollBar* bar, qint64 difference) {
        bar->setMinimum(0);
        bar->setMaximum(difference > 0 ? int(difference) : 0);
        bar->setVisible(difference > 0);
    };
    // The difference is taken in 64 bits so two 32-bit sizes cannot overflow it; a picture no
    // larger than the canvas gets a range of 0 and a hidden bar.
    setBar(view(box).horizontal, qint64(pictureWidth) - canvasWidth);
    setBar(view(box).vertical, qint64(pictureHeight) - canvasHeight);
}

}
