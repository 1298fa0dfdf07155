#pragma once

#include <QFont>
#include <QString>

namespace tessarine::testing {

// The face, "family:style", that the font configuration the program runs with resolves a font
// to (family, weight and slant as fontconfig's fc-match reads them); empty when fc-match is
// not installed.
QString configuredFace(const QFont& font);
// The PostScript name of that face, as a PDF names the fonts it embeds.
QString configuredPostScriptName(const QFont& font);
// The face, "family:style", that Qt draws the font with.
QString drawnFace(const QFont& font);

}
