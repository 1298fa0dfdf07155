#pragma once

#include <QtGlobal>

namespace tessarine::collection {

// A picture's size in whole twips; 32-bit, so camera pictures far beyond 32767 twips fit.
struct PictureSize {
    qint32 width = 0;
    qint32 height = 0;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// The box's size scaled by a percentage, each side rounded halves to even.
PictureSize zoomedSize(double boxWidth, double boxHeight, int percent);
// The box's size fitted into the canvas with its aspect ratio kept: the height decides when
// the canvas is relatively wider, else the width.
PictureSize fittedSize(double boxWidth, double boxHeight, double canvasWidth, double canvasHeight);
// Whether a zoomed picture overflows the canvas and needs the scrolling box.
bool overflowsCanvas(const PictureSize& size, double canvasWidth, double canvasHeight);

}
