#pragma once

#include "platform/report/page_model.h"
#include "platform/report/text_shaper.h"

#include <QFont>
#include <QHash>
#include <QPointF>
#include <QRawFont>
#include <QStringView>

#include <array>
#include <vector>

class QPainter;

namespace tessarine::report {

// Draws the texts of a page model's pages. A face whose font puts no glyph in place of another
// draws each character with its own glyph at the advances the texts were laid out with, so no
// text is shaped again to be drawn, and texts of that face that follow one another go out as
// one glyph run. Texts of other faces, and characters such a face does not draw alone (marks,
// controls, right-to-left and other scripts), are shaped as the painter shapes any text.
class TextPainter {
public:
    explicit TextPainter(const std::vector<Font>& fonts);

    // The painter's coordinates must be twips from the paper's corner.
    void paint(QPainter& painter, const Page& page);

private:
    // Glyph 0 draws a missing character's box, never a character.
    static constexpr quint32 notAlone = 0;

    class Face {
    public:
        explicit Face(const Font& font);
        const QFont& font() const { return m_font; }
        const QRawFont& raw() const { return m_raw; }
        // The glyph the character draws with on its own, or notAlone.
        quint32 glyph(QChar c);

    private:
        quint32 lookUp(QChar c) const;

        QFont m_font;
        QRawFont m_raw;
        bool m_drawsAlone = false;
        std::array<quint32, 256> m_latin;
        QHash<char16_t, quint32> m_other;
    };

    // Adds the glyphs of a line's text, its baseline at origin, to the run; false when a character
    // of it does not draw alone.
    bool addToRun(QPainter& painter, int face, QStringView text, QPointF origin);
    void drawRun(QPainter& painter);
    void drawShaped(QPainter& painter, int face, QStringView text, QPointF origin);

    std::vector<Face> m_faces;
    // The layout's own measure of every character.
    TextShaper m_advances;
    int m_runFace = -1;
    std::vector<quint32> m_runGlyphs;
    std::vector<QPointF> m_runPositions;
    int m_painterFace = -1;
};

}
