#pragma once

#include "platform/report/page_model.h"
#include "platform/report/report.h"
#include "platform/report/rows.h"

#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace tessarine::report::testing {

using namespace Qt::StringLiterals;

inline Item label(QRect rect, const QString& text, Align align = Align::Left)
{
    return Item{.kind = Item::Kind::Label, .rect = rect, .text = text, .align = align};
}

inline Item field(QRect rect, const QString& column)
{
    return Item{.kind = Item::Kind::Field, .rect = rect, .column = column};
}

// A portrait report with 1440 margins, so a page's body runs from 1440 to 14400: a
// 1000-high report header, 720-high page header and footer, a 1000-high detail band kept
// together showing `Name`, and a 500-high report footer.
inline Report framedReport()
{
    Report r;
    r.name = u"rptTest"_s;
    r.band(BandKind::ReportHeader).height = 1000;
    r.band(BandKind::ReportHeader).items.push_back(label({0, 0, 4000, 300}, u"Title"_s));
    r.band(BandKind::PageHeader).height = 720;
    r.band(BandKind::PageHeader).items.push_back(label({0, 0, 4000, 300}, u"Heads"_s));
    r.band(BandKind::Detail).height = 1000;
    r.band(BandKind::Detail).keepTogether = true;
    r.band(BandKind::Detail).items.push_back(field({0, 0, 4000, 300}, u"Name"_s));
    r.band(BandKind::PageFooter).height = 720;
    r.band(BandKind::PageFooter)
        .items.push_back(label({6000, 100, 3000, 300}, u"Page %p of %P"_s, Align::Right));
    r.band(BandKind::ReportFooter).height = 500;
    r.band(BandKind::ReportFooter).items.push_back(label({0, 0, 4000, 300}, u"End"_s));
    return r;
}

// Where the framed report's page puts things: its first page's rows start below the report
// and page headers, later pages' below the page header; the page footer starts at 13680.
constexpr int footerTop = 13680;
constexpr int firstContentTop = 1440 + 1000 + 720;
constexpr int contentTop = 1440 + 720;

// Rows of one text column, "Row 1" to "Row n".
inline Rows namedRows(int count, const QString& column = u"Name"_s)
{
    std::vector<std::vector<db::Value>> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({db::Value(u"Row "_s + QString::number(i))});
    return Rows({column}, std::move(rows));
}

inline QString joined(const Page& page, const PageText& text)
{
    QStringList lines;
    for (const TextLine& line : page.linesOf(text))
        lines.append(page.textOf(line).toString());
    return lines.join(u'\n');
}

inline QStringList textsOf(const Page& page)
{
    QStringList texts;
    for (const PageText& text : page.texts)
        texts.append(joined(page, text));
    return texts;
}

// The first text of the page that reads `text`; nullptr when none does.
inline const PageText* find(const Page& page, const QString& text)
{
    for (const PageText& t : page.texts) {
        if (joined(page, t) == text)
            return &t;
    }
    return nullptr;
}

}
