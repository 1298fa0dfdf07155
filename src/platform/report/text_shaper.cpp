/*
 * Measures and breaks report text in twips. Fonts are sized so that one pixel is one twip, with
 * kerning and hinting off, so a line's width is the sum of its characters' cached advances.
 * faceIndex keeps one Face per distinct Font. shape breaks each paragraph greedily at blanks, or
 * inside a word too wide for a line.
 */
#include "platform/report/text_shaper.h"

#include "platform/ui/faces.h"

#include <QFontMetricsF>

#include <cmath>

namespace tessarine::report {

namespace {

constexpr int twipsPerPoint = 20;
constexpr double unmeasured = -1;

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

}

QFont TextShaper::qfont(const Font& font)
{
    QFont f(font.family);
    // One pixel per twip, so a 10.5-point font gets a 210-pixel size.
    f.setPixelSize(int(std::lround(font.points * twipsPerPoint)));
    f.setWeight(ui::faceWeight(font.family, font.bold));
    f.setItalic(font.italic);
    // With no kerning, an advance does not depend on the neighbouring character, which the
    // per-character cache relies on.
    f.setKerning(false);
    // Unhinted outlines scale linearly, so what was measured in twips prints alike at any
    // resolution.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double TextShaper::alignedX(Align align, int width, double naturalWidth)
{
    switch (align) {
    case Align::Left:
        break;
    case Align::Centre:
        // A width of 1440 and a natural width of 1000 give 220; a line wider than its box gets a
        // negative offset.
        return (width - naturalWidth) / 2;
    case Align::Right:
        return width - naturalWidth;
    }
    return 0;
}

TextShaper::Face::Face(const Font& font)
    : m_font(font)
    , m_qfont(qfont(font))
{
    const QFontMetricsF metrics(m_qfont);
    m_ascent = metrics.ascent();
    // Lines are stacked at ascent plus descent, with no leading added.
    m_height = metrics.ascent() + metrics.descent();
    m_latin.fill(unmeasured);
}

double TextShaper::Face::advance(QChar c)
{
    // A soft hyphen inside a word prints as nothing.
    if (c == QChar::SoftHyphen)
        return 0;
    const char16_t code = c.unicode();
    double* cached = code < m_latin.size() ? &m_latin[code] : nullptr;
    if (cached && *cached != unmeasured)
        return *cached;
    if (!cached) {
        const auto it = m_other.constFind(code);
        if (it != m_other.cend())
            return *it;
    }
    const double measured = QFontMetricsF(m_qfont).horizontalAdvance(c);
    if (cached)
        *cached = measured;
    else
        m_other.insert(code, measured);
    return measured;
}

int TextShaper::faceIndex(const Font& font)
{
    for (std::size_t i = 0; i < m_faces.size(); ++i) {
        if (m_faces[i].font() == font)
            return int(i);
    }
    m_faces.emplace_back(font);
    return int(m_faces.size()) - 1;
}

std::vector<Font> TextShaper::fonts() const
{
    std::vector<Font> all;
    all.reserve(m_faces.size());
    for (const Face& f : m_faces)
        all.push_back(f.font());
    return all;
}

double TextShaper::advance(QStringView text, int face)
{
    Face& f = m_faces[std::size_t(face)];
    double width = 0;
    for (const QChar c : text)
        width += f.advance(c);
    return width;
}

void TextShaper::shape(QStringView text, int face, int width, Align align,
                       std::vector<TextLine>& lines, QString& printed)
{
    if (text.isEmpty())
        return;
    Face& f = m_faces[std::size_t(face)];
    double top = 0;
    // Each line's top is the sum of the heights before it, starting at 0.
    const auto addLine = [&](qsizetype from, qsizetype to, double natural) {
        appendLine(lines, printed, text.sliced(from, to - from),
                   QRectF(alignedX(align, width, natural), top, natural, f.height()), f.ascent());
        top += f.height();
    };
    const qsizetype size = text.size();
    qsizetype paragraph = 0;
    for (;;) {
        qsizetype end = paragraph;
        while (end < size && !isLineBreak(text[end]))
            ++end;
        qsizetype start = paragraph;
        do {
            double used = 0;
            double contentWidth = 0;
            qsizetype contentEnd = start;
            // Where the line can end after a word and where the next one then starts.
            qsizetype breakEnd = start;
            qsizetype breakNext = start;
            double breakWidth = 0;
            qsizetype next = end;
            for (qsizetype i = start; i < end; ++i) {
                const QChar c = text[i];
                const double a = f.advance(c);
                if (c == u' ') {
                    // A blank right after content is where the line can end; later blanks of the
                    // same run only move breakNext on.
                    if (contentEnd == i && contentEnd > start) {
                        breakEnd = i;
                        breakWidth = contentWidth;
                    }
                    // Blanks hang past the line's end rather than break it.
                    used += a;
                    breakNext = i + 1;
                    continue;
                }
                // The first non-blank always fits, so each line takes at least one character and
                // the loop advances. With a width of 1000, each a 300 and the blank 100, aa aa
                // overflows at 1300, so the line is aa at 600 and the next one starts after the
                // blank.
                if (used + a > width && contentEnd > start) {
                    if (breakEnd > start) {
                        contentEnd = breakEnd;
                        contentWidth = breakWidth;
                        next = breakNext;
                    } else {
                        // There has been no blank since the line's start, so the word is cut at
                        // the character that does not fit.
                        next = i;
                    }
                    break;
                }
                used += a;
                contentWidth = used;
                contentEnd = i + 1;
            }
            // Trailing blanks are left out of both the text and the width, and an empty paragraph
            // still adds an empty line one height tall.
            addLine(start, contentEnd, contentWidth);
            start = next;
        } while (start < end);
        if (end == size)
            break;
        // A CR LF pair ends one paragraph, not two.
        paragraph = end + (text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n' ? 2 : 1);
    }
}

}
