/*
 * Reports which face a QFont resolves to in two ways, so tests can compare them: as fontconfig's
 * fc-match picks it from a pattern of the font's family, weight and slant, and as Qt draws it,
 * through QFontInfo.
 */
#include "support/face_check.h"

#include <QFontInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tessarine::testing {

namespace {

// Fontconfig's names of the weights, by hundreds of Qt's scale.
QString weightName(int weight)
{
    static const char* const names[] = {"thin",   "thin",     "extralight", "light",     "regular",
                                        "medium", "demibold", "bold",       "extrabold", "black"};
    // Rounds to the nearest hundred: 700 gives index 7, "bold", and 400 gives 4, "regular"; values
    // past either end clamp to "thin" or "black".
    const int hundreds = std::clamp(int(std::lround(weight / 100.0)), 0, 9);
    return QString::fromLatin1(names[hundreds]);
}

QString matched(const QFont& font, const QString& format)
{
    const QString matcher = QStandardPaths::findExecutable(u"fc-match"_s);
    if (matcher.isEmpty())
        return {};
    QProcess match;
    // The pattern reads like "Sans:weight=bold:slant=roman", and the -f format picks which of the
    // match's properties are printed.
    match.start(matcher,
                {u"-f"_s, format,
                 font.family() % u":weight="_s % weightName(font.weight())
                     % (font.italic() ? u":slant=italic"_s : u":slant=roman"_s)});
    // Empty when fc-match is not found or runs past 30 seconds; the output is trimmed of
    // surrounding whitespace.
    if (!match.waitForFinished(30000))
        return {};
    return QString::fromUtf8(match.readAllStandardOutput()).trimmed();
}

}

QString configuredFace(const QFont& font)
{
    return matched(font, u"%{family[0]}:%{style[0]}"_s);
}

QString configuredPostScriptName(const QFont& font)
{
    return matched(font, u"%{postscriptname}"_s);
}

QString drawnFace(const QFont& font)
{
    const QFontInfo info(font);
    return info.family() % u':' % info.styleName();
}

}
