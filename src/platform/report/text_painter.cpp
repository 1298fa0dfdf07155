/*
 * Draws each page's laid-out texts either as positioned glyph runs or through the painter's own
 * text drawing. A Face reads its font's OpenType tables once to learn whether shaping can change
 * glyphs, then caches per character the glyph it draws alone, or notAlone. paint walks the texts
 * in order and gathers consecutive lines of one face into a run placed at the layout's advances.
 * It flushes that run before anything is drawn another way, so output keeps the page's order.
 */
#include "platform/report/text_painter.h"

#include <QGlyphRun>
#include <QPainter>
#include <QtEndian>

#include <optional>
#include <span>

namespace tessarine::report {

namespace {

// Marks a cache slot not yet looked up; it differs from notAlone, which is itself a cached answer.
constexpr quint32 unknown = 0xFFFFFFFF;

// The big-endian number at the offset; nullopt past the table's end.
std::optional<quint16> readUInt16(const QByteArray& table, qsizetype at)
{
    if (at < 0 || at + 2 > table.size())
        return std::nullopt;
    return qFromBigEndian<quint16>(table.constData() + at);
}

// Whether shaping can put a glyph in place of another or move one: substitutions of any kind,
// or any positioning but kerning, which the report faces turn off. A table that cannot be read
// counts as one that can.
bool shapingChangesGlyphs(const QRawFont& raw)
{
    if (!raw.fontTable("morx").isEmpty() || !raw.fontTable("mort").isEmpty())
        return true;
    if (const QByteArray gsub = raw.fontTable("GSUB"); !gsub.isEmpty()) {
        // Offset 8 of a GSUB header holds the offset of its lookup list; zero means no lookups,
        // while a list whose count is non-zero or unreadable means substitutions.
        const std::optional<quint16> lookups = readUInt16(gsub, 8);
        if (!lookups)
            return true;
        if (*lookups != 0 && readUInt16(gsub, *lookups).value_or(1) != 0)
            return true;
    }
    if (const QByteArray gpos = raw.fontTable("GPOS"); !gpos.isEmpty()) {
        // Offset 6 of a GPOS header holds the offset of its feature list; zero means no
        // positioning at all.
        const std::optional<quint16> features = readUInt16(gpos, 6);
        if (!features)
            return true;
        if (*features == 0)
            return false;
        const std::optional<quint16> count = readUInt16(gpos, *features);
        if (!count)
            return true;
        for (int i = 0; i < *count; ++i) {
            // Feature records are six bytes, a four-byte tag then an offset; any record tagged
            // other than kern, or cut short, means positioning besides kerning.
            const qsizetype tag = *features + 2 + qsizetype(i) * 6;
            if (tag + 4 > gpos.size() || QByteArrayView(gpos.constData() + tag, 4) != "kern")
                return true;
        }
    }
    return false;
}

// A character that shaping leaves as its own glyph in a left-to-right line.
bool standsAlone(QChar c)
{
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        break;
    }
    // Scripts other than Common and Latin, and right-to-left characters, go to the shaper even
    // when the face itself changes no glyphs.
    if (c.script() != QChar::Script_Common && c.script() != QChar::Script_Latin)
        return false;
    const QChar::Direction direction = c.direction();
    return direction != QChar::DirR && direction != QChar::DirAL && direction != QChar::DirAN;
}

}

TextPainter::Face::Face(const Font& font)
    : m_font(TextShaper::qfont(font))
    , m_raw(QRawFont::fromFont(m_font))
    , m_drawsAlone(m_raw.isValid() && !shapingChangesGlyphs(m_raw))
{
    m_latin.fill(unknown);
}

quint32 TextPainter::Face::lookUp(QChar c) const
{
    if (!m_drawsAlone || !standsAlone(c))
        return notAlone;
    quint32 glyph = notAlone;
    int count = 1;
    // A character the font lacks maps to glyph 0, which equals notAlone, so it is shaped rather
    // than drawn as a box.
    if (!m_raw.glyphIndexesForChars(&c, 1, &glyph, &count) || count != 1)
        return notAlone;
    return glyph;
}

quint32 TextPainter::Face::glyph(QChar c)
{
    const char16_t code = c.unicode();
    // Codes below 256 cache in the array and others in the hash; notAlone answers are cached too.
    if (code < m_latin.size()) {
        quint32& cached = m_latin[code];
        if (cached == unknown)
            cached = lookUp(c);
        return cached;
    }
    const auto it = m_other.constFind(code);
    if (it != m_other.cend())
        return *it;
    return *m_other.insert(code, lookUp(c));
}

TextPainter::TextPainter(const std::vector<Font>& fonts)
{
    m_faces.reserve(fonts.size());
    for (const Font& font : fonts) {
        // Each font is registered with m_advances too, whose advances place the run's glyphs where
        // the layout measured them.
        m_faces.emplace_back(font);
        m_advances.faceIndex(font);
    }
}

void TextPainter::paint(QPainter& painter, const Page& page)
{
    m_painterFace = -1;
    for (const PageText& text : page.texts) {
        const std::span<const TextLine> lines = page.linesOf(text);
        if (lines.empty())
            continue;
        const bool overflows = lines.back().rect.bottom() > text.box.y() + text.box.height();
        const bool condensed = text.condensed != 1;
        // A clipped or scaled text is drawn apart: any earlier run is flushed before the clip or
        // transform goes on, and its own glyphs are flushed before they come off.
        const bool apart = overflows || condensed;
        if (apart)
            drawRun(painter);
        if (overflows) {
            painter.save();
            painter.setClipRect(text.box);
        }
        for (const TextLine& line : lines) {
            const QStringView printed = page.textOf(line);
            const QPointF baseline(line.rect.x(), line.rect.y() + line.ascent);
            if (!condensed) {
                if (!addToRun(painter, text.font, printed, baseline)) {
                    drawRun(painter);
                    drawShaped(painter, text.font, printed, baseline);
                }
                continue;
            }
            painter.save();
            painter.translate(baseline);
            painter.scale(text.condensed, 1);
            if (addToRun(painter, text.font, printed, QPointF(0, 0)))
                drawRun(painter);
            else
                drawShaped(painter, text.font, printed, QPointF(0, 0));
            painter.restore();
            // restore puts back the font from before save, so drawShaped must set its own again.
            m_painterFace = -1;
        }
        if (apart)
            drawRun(painter);
        if (overflows) {
            painter.restore();
            m_painterFace = -1;
        }
    }
    drawRun(painter);
}

bool TextPainter::addToRun(QPainter& painter, int face, QStringView text, QPointF origin)
{
    if (face != m_runFace) {
        drawRun(painter);
        m_runFace = face;
    }
    Face& f = m_faces[std::size_t(face)];
    const std::size_t start = m_runGlyphs.size();
    double x = origin.x();
    for (const QChar c : text) {
        const quint32 glyph = f.glyph(c);
        if (glyph == notAlone) {
            m_runGlyphs.resize(start);
            m_runPositions.resize(start);
            return false;
        }
        m_runGlyphs.push_back(glyph);
        m_runPositions.emplace_back(x, origin.y());
        x += m_advances.advance(c, face);
    }
    return true;
}

void TextPainter::drawRun(QPainter& painter)
{
    if (m_runGlyphs.empty())
        return;
    QGlyphRun run;
    run.setRawFont(m_faces[std::size_t(m_runFace)].raw());
    run.setRawData(m_runGlyphs.data(), m_runPositions.data(), int(m_runGlyphs.size()));
    // Positions are absolute, so the run is drawn at the origin with one raw font, which is why
    // addToRun flushes when the face changes.
    painter.drawGlyphRun(QPointF(0, 0), run);
    m_runGlyphs.clear();
    m_runPositions.clear();
}

void TextPainter::drawShaped(QPainter& painter, int face, QStringView text, QPointF origin)
{
    if (face != m_painterFace) {
        painter.setFont(m_faces[std::size_t(face)].font());
        m_painterFace = face;
    }
    // The painter takes a string: one over the page's own characters copies none.
    painter.drawText(origin, QString::fromRawData(text.data(), text.size()));
}

}
