#pragma once

#include "platform/report/item.h"
#include "platform/report/page_model.h"

#include <QFont>
#include <QHash>

#include <array>
#include <vector>

namespace tessarine::report {

// Breaks texts into lines measured in twips, so a report is laid out without a paint device
// and paints with the very line breaks it was measured with. A text is as wide as the sum of
// its characters' advances, as the report layouts were measured: painting turns kerning off to
// match, and adding up cached advances keeps laying out many thousand rows quick.
class TextShaper {
public:
    // The face sized in twips (one pixel per twip); painting scales twips to the device.
    static QFont qfont(const Font& font);
    static double alignedX(Align align, int width, double naturalWidth);

    // The lines of text wrapped to width and aligned in it, the first at top 0. Lines break
    // after blanks, at CR, LF and CRLF, and inside a word wider than the whole width.
    std::vector<TextLine> shape(const QString& text, const Font& font, int width, Align align);
    double advance(const QString& text, const Font& font);

private:
    class Face {
    public:
        explicit Face(const Font& font);
        const Font& font() const { return m_font; }
        double ascent() const { return m_ascent; }
        double height() const { return m_height; }
        double advance(QChar c);

    private:
        Font m_font;
        QFont m_qfont;
        double m_ascent = 0;
        double m_height = 0;
        std::array<double, 256> m_latin;
        QHash<char16_t, double> m_other;
    };
    Face& face(const Font& font);

    std::vector<Face> m_faces;
};

}
