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

    // Faces are named by index, each font taking the next one the first time it is asked for.
    int faceIndex(const Font& font);
    // Every face asked for so far, in the order of their indices.
    std::vector<Font> fonts() const;

    // Appends the lines of text wrapped to width and aligned in it, the first at top 0, to
    // lines and their characters to printed. Lines break after blanks, at CR, LF and CRLF, and
    // inside a word wider than the whole width.
    void shape(QStringView text, int face, int width, Align align, std::vector<TextLine>& lines,
               QString& printed);
    double advance(QStringView text, int face);
    double advance(QChar c, int face) { return m_faces[std::size_t(face)].advance(c); }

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
    std::vector<Face> m_faces;
};

}
