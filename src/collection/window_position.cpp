#include "collection/window_position.h"

#include "platform/files/line_file.h"
#include "platform/files/program_folder.h"
#include "platform/text/regional.h"
#include "platform/ui/step.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace tessarine::collection {

namespace {

QString startupFile()
{
    return files::ProgramFolder::file(u"Startup.ini"_s);
}

// The value of a line is the text after its first "=", or the whole line without one.
std::optional<qint16> lineValue(const QString& line)
{
    const qsizetype equals = line.indexOf(u'=');
    const QString text = equals < 0 ? line : line.mid(equals + 1);
    const std::optional<double> number = text::Regional::parseNumber(text.trimmed());
    if (!number)
        return std::nullopt;
    return text::toInt16(*number);
}

// A window value is single precision: it is written with the seven significant digits such a
// value holds, so 2957.39990234375 is written as 2957.4.
QString singleText(float value)
{
    return text::Regional::generalNumber(QString::number(double(value), 'g', 7).toDouble());
}

}

void loadWindowPosition(PositionedWindow& window)
{
    QStringList lines;
    if (!ui::step([&] { lines = files::readLinesIfPresent(startupFile()); }))
        return;

    constexpr std::size_t stateLine = 4;
    const std::array<std::function<void(qint16)>, 5> apply = {
        [&](qint16 v) { window.setOuterHeight(v); }, [&](qint16 v) { window.setOuterWidth(v); },
        [&](qint16 v) { window.setLeft(v); },        [&](qint16 v) { window.setTop(v); },
        [&](qint16 v) { window.setWindowState(v); },
    };
    // The first line is the section line whatever it holds; no key name is ever compared.
    for (qsizetype i = 0; i < qsizetype(apply.size()) && i + 1 < lines.size(); ++i) {
        const std::optional<qint16> value = lineValue(lines.at(i + 1));
        if (!value || *value <= 0)
            continue;
        // A state the window does not know applies nothing.
        if (std::size_t(i) == stateLine && *value > maximizedState)
            continue;
        apply[std::size_t(i)](*value);
    }
}

void saveWindowPosition(const PositionedWindow& window)
{
    ui::step([&] {
        const QStringList lines = {
            u"[Window Position]"_s,
            u"Height="_s + singleText(window.outerHeight()),
            u"Width="_s + singleText(window.outerWidth()),
            u"Left="_s + singleText(window.left()),
            u"Top="_s + singleText(window.top()),
            u"Window State="_s + QString::number(window.windowState()),
        };
        files::writeLines(startupFile(), lines);
    });
}

}
