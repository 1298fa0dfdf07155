#pragma once

#include "platform/report/item.h"

namespace tessarine::reports {

// The display formats the layouts print their fields and totals with.
namespace formats {

// #,##0.00 and "$"#,##0.00; Null prints empty.
QString fixedTwo(const db::Value& value);
QString currency(const db::Value& value);
// 0: a whole number without separators; Null prints empty.
QString whole(const db::Value& value);
// Yes/no: any true or non-zero value "True", anything else (Null included) "False".
QString yesNo(const db::Value& value);
// The bound book's dates: "N/A" for none, else the calendar date in the short form.
QString boundBookDate(const db::Value& value);
// The bound book's names: a line without a person (seven commas) prints empty.
QString boundBookName(const db::Value& value);

}

}
