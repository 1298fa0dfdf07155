#pragma once

#include "platform/report/report.h"

namespace tessarine::reports {

// The seven printed layouts as data, each with its caption, window size, title, paper and
// fonts. The caller sets the orientation, the label margins and the picture.

// The bound book; the licence number shows in its header when there is one.
report::Report rptCR1(const QString& licenseNumber);
report::Report rptCRBlank();
report::Report rptDescription();
report::Report rptDescriptionSingle();
report::Report rptStatistics();
// Avery 2163 and 8163 labels, and Avery 05444 labels.
report::Report rptLabels();
report::Report rptAV05444Labels();

}
