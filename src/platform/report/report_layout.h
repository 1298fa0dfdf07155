#pragma once

#include "platform/report/page_model.h"
#include "platform/report/report.h"
#include "platform/report/rows.h"

#include <QDate>

namespace tessarine::report {

// Lays a report out once into pages: the report header opens the first page, the page
// header and footer frame every page, the detail band prints once per row and the report
// footer once after the last row. %p and %P are filled in once the page count is known.
class ReportLayout {
public:
    // Throws std::invalid_argument when a field or total names a column the rows lack or the
    // headers and footers leave no room on a page, and db::DbError when a summed value is no
    // number.
    static PageModel layOut(const Report& report, const Rows& rows,
                            const QDate& today = QDate::currentDate());
};

}
