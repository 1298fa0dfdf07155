/*
 * Size arithmetic for the picture views, in twips, with every result clamped to 32 bits by
 * toInt32Clamped and no state kept between calls.
 */
#include "collection/picture_sizes.h"

#include "platform/text/regional.h"

namespace tessarine::collection {

using text::toInt32Clamped;

PictureSize zoomedSize(double boxWidth, double boxHeight, int percent)
{
    // Each side is scaled alone: a box of 3000 by 2000 twips at 150 percent gives 4500 by 3000.
    return {toInt32Clamped(boxWidth * percent / 100), toInt32Clamped(boxHeight * percent / 100)};
}

PictureSize fittedSize(double boxWidth, double boxHeight, double canvasWidth, double canvasHeight)
{
    const double pictureRatio = boxWidth / boxHeight;
    const double canvasRatio = canvasWidth / canvasHeight;
    PictureSize size;
    // A box of 4000 by 2000 (ratio 2) in a canvas of 6000 by 4000 (ratio 1.5): the canvas is not
    // relatively wider, so the width is 6000 and the height 2000 times 1.5, which is 3000.
    if (canvasRatio > pictureRatio) {
        size.height = toInt32Clamped(canvasHeight);
        size.width = toInt32Clamped(boxWidth * (size.height / boxHeight));
    } else {
        size.width = toInt32Clamped(canvasWidth);
        size.height = toInt32Clamped(boxHeight * (size.width / boxWidth));
    }
    return size;
}

bool overflowsCanvas(const PictureSize& size, double canvasWidth, double canvasHeight)
{
    // Either side larger than the canvas is enough.
    return size.width > canvasWidth || size.height > canvasHeight;
}

}
