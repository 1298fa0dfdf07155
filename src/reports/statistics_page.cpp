#include "reports/statistics_page.h"

#include "platform/ui/named_control.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace tessarine::reports {

namespace {

using ui::namedControl;

void heading(QWidget* parent, QStringView label, QStringView line, const QString& text)
{
    namedControl<QLabel>(parent, label, text);
    auto* underline = namedControl<QFrame>(parent, line);
    underline->setFrameShape(QFrame::HLine);
    underline->setFrameShadow(QFrame::Plain);
}

// The totals are shown, never typed.
QLineEdit* totalBox(QWidget* parent, QStringView label, const QString& caption, QStringView box)
{
    namedControl<QLabel>(parent, label, caption);
    auto* total = namedControl<QLineEdit>(parent, box);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total->setEnabled(false);
    return total;
}

}

StatisticsPage::StatisticsPage(QWidget* parent)
    : QWidget(parent)
{
    namedControl<QPushButton>(this, u"cmdCriteria", u"Criteria"_s);
    namedControl<QPushButton>(this, u"cmdRefresh", u"Refresh"_s);
    // The frame only surrounds the Go To Item controls, which lie on the page above it.
    namedControl<QGroupBox>(this, u"Frame4", u"Go To Item"_s);
    m_comboItemSelection = namedControl<QComboBox>(this, u"comboItemSelection");
    m_comboItemSelection->addItems(
        {u"Pictures"_s, u"Description"_s, u"Receipt"_s, u"Disposition"_s});
    m_comboItemSelection->setCurrentIndex(-1);
    namedControl<QPushButton>(this, u"Command3", u"Go"_s);
    namedControl<QPushButton>(this, u"cmdPrintRpt", u"Report"_s);

    heading(this, u"lblCumulative", u"Line5", u"Cumulative"_s);
    ui::setBold(totalBox(this, u"lblItemCount", u"Count:"_s, u"txtItemCount"));
    totalBox(this, u"lblTotalCost", u"Cost:"_s, u"txtTotalCost");
    totalBox(this, u"lblTotCumValue", u"Value:"_s, u"txtTotCumValue");
    totalBox(this, u"lblTotCumNetValue", u"Net Value:"_s, u"txtTotCumNetValue");

    heading(this, u"lblCurrentValues", u"Line6", u"Current Values"_s);
    totalBox(this, u"lblTotalValue", u"Total:"_s, u"txtTotalValue");
    totalBox(this, u"lblNetValue", u"Net:"_s, u"txtNetValue");

    heading(this, u"lblDispositionedValues", u"Line7", u"Dispositioned Values"_s);
    totalBox(this, u"lblTotalProceeds", u"Total:"_s, u"txtTotalProceeds");
    totalBox(this, u"lblNetProceeds", u"Net:"_s, u"txtNetProceeds");

    namedControl<QTableView>(this, u"DataGridStatistics");
}

}
