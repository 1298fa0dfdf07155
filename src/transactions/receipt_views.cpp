#include "transactions/receipt_views.h"

#include "data/run_state.h"
#include "platform/db/recordset.h"
#include "platform/text/regional.h"
#include "transactions/disposition_page.h"
#include "transactions/field_states.h"
#include "transactions/person_lookups.h"
#include "transactions/receipt_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <functional>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {

namespace {

// Reopens a view on the item's rows; the key is bound, the views have no qualified names.
db::Recordset& openView(data::RecordsetPtr& view, const QString& sql, qint16 itemKey)
{
    auto& state = data::runState();
    if (!view)
        view = std::make_unique<db::Recordset>();
    if (view->isOpen())
        view->close();
    view->open(state.gdbMain.value(), sql, {db::Value(int(itemKey))});
    return *view;
}

QString text(const db::Recordset& view, const QString& field)
{
    return view.field(field).toString();
}

QString priceText(const db::Value& price)
{
    return price.isNull() ? u"0"_s : price.toString();
}

void showDate(const db::Value& stored, const std::function<void()>& clear,
              const std::function<void(const QDateTime&)>& set)
{
    if (stored.isNull())
        clear();
    else
        set(stored.toDateTime());
}

// A name part that is blank counts as missing.
QString namePart(const db::Value& stored)
{
    const QString part = stored.toString();
    return part.trimmed().isEmpty() ? QString() : part;
}

// Shows the row's person on the tab and remembers what the tab shows; the shared part of
// both sides.
template <class Snapshot>
void fillPersonFields(PersonTabPage& page, const db::Recordset& view, Snapshot& snapshot)
{
    const QString last = namePart(view.field(u"lastName"_s));
    const QString first = namePart(view.field(u"firstName"_s));
    page.comboName()->setEditText(last.isEmpty() && first.isEmpty() ? QString()
                                                                    : last + u", " + first);
    page.txtStreet1()->setText(text(view, u"Street1"_s));
    page.txtStreet2()->setText(text(view, u"Street2"_s));
    page.comboCity()->setEditText(text(view, u"City"_s));
    page.comboState()->setEditText(text(view, u"State"_s));
    page.comboZip()->setEditText(text(view, u"Zip"_s));
    page.txtLic()->setText(text(view, u"LicenseNo"_s));
    page.comboBusName()->setEditText(text(view, u"BusName"_s));

    snapshot.Name = page.comboName()->currentText();
    snapshot.LicenseNo = page.txtLic()->text();
    snapshot.BusName = page.comboBusName()->currentText();
    snapshot.Street1 = page.txtStreet1()->text();
    snapshot.Street2 = page.txtStreet2()->text();
    snapshot.City = page.comboCity()->currentText();
    snapshot.State = page.comboState()->currentText();
    snapshot.Zip = page.comboZip()->currentText();
}

qint16 findShownPerson(QString& nameText, const QString& busName, const QString& street1,
                       const QString& licenseNo)
{
    nameText = nameText.trimmed();
    QString last;
    QString first;
    if (nameText.size() >= 2) {
        // A text without a comma is all last name.
        const qsizetype comma = nameText.indexOf(u',');
        last = comma < 0 ? nameText : nameText.left(comma);
        if (comma >= 0)
            first = nameText.mid(comma + 2);
    }
    return FindPerson(last, first, busName, street1, licenseNo);
}

bool mayChangeData()
{
    return data::runState().gstrAccessLevel.toInt() > 1;
}

}

QDateTime rememberedNoDate()
{
    return QDateTime(QDate(1900, 1, 1), QTime(0, 0));
}

void LoadReceipt(ReceiptPage& page, qint16 itemKey)
{
    auto& state = data::runState();
    db::Recordset& view = openView(state.adoReceiptViewRS,
                                   u"Select * from qryReceipts Where ItemSeqKey = ?"_s, itemKey);
    if (view.recordCount() == 0) {
        ClearReceiptFields(page);
        return;
    }
    if (mayChangeData())
        EnableReceiptFields(page);
    view.moveFirst();
    page.txtPrice()->setText(priceText(view.field(u"purchPrice"_s)));
    showDate(view.field(u"Date"_s), [&] { page.clearDate(); },
             [&](const QDateTime& date) { page.setDate(date); });

    data::ReceiptSnapshot& snapshot = state.RecSnapshot;
    fillPersonFields(page, view, snapshot);
    snapshot.purchPrice = page.txtPrice()->text();
    FindReceiptPerson(snapshot.Name, snapshot.BusName, snapshot.Street1, snapshot.LicenseNo);
    snapshot.Date = page.date().value_or(rememberedNoDate());
}

void LoadDisposition(DispositionPage& page, qint16 itemKey)
{
    auto& state = data::runState();
    db::Recordset& view = openView(state.adoDispositionViewRS,
                                   u"Select * from qryDispositions Where ItemSeqKey = ?"_s, itemKey);
    if (view.recordCount() == 0) {
        ClearDispositionFields(page);
        return;
    }
    if (mayChangeData())
        EnableDispositionFields(page);
    view.moveFirst();
    page.txtPrice()->setText(priceText(view.field(u"salePrice"_s)));
    showDate(view.field(u"Date"_s), [&] { page.clearDate(); },
             [&](const QDateTime& date) { page.setDate(date); });
    showDate(view.field(u"nonLicenseDOB"_s), [&] { page.clearBirthDate(); },
             [&](const QDateTime& date) { page.setBirthDate(date); });

    data::DispositionSnapshot& snapshot = state.DispSnapshot;
    page.comboID()->setEditText(text(view, u"nonlicenseID"_s));
    page.comboAlienRes()->setEditText(text(view, u"AlienResidenceDoc"_s));
    fillPersonFields(page, view, snapshot);
    snapshot.nonlicenseID = page.comboID()->currentText();
    snapshot.salePrice = page.txtPrice()->text();
    FindDispositionPerson(snapshot.Name, snapshot.BusName, snapshot.Street1, snapshot.LicenseNo);
    snapshot.AlienResidenceDoc = page.comboAlienRes()->currentText();
    // The box is never loaded: what it shows is what is remembered.
    snapshot.CheckKnown = page.checkKnown()->checkState() != Qt::Unchecked;
    snapshot.Date = page.date().value_or(rememberedNoDate());
    snapshot.nonLicenseDOB = page.birthDate().value_or(rememberedNoDate());
}

bool HasPersonName(const QString& nameText, const QString& busNameText)
{
    return !nameText.trimmed().isEmpty() || !busNameText.trimmed().isEmpty();
}

void FindReceiptPerson(QString& nameText, const QString& busName, const QString& street1,
                       const QString& licenseNo)
{
    data::runState().gintRecPersonPos = findShownPerson(nameText, busName, street1, licenseNo);
}

void FindDispositionPerson(QString& nameText, const QString& busName, const QString& street1,
                           const QString& licenseNo)
{
    data::runState().gintDispPersonPos = findShownPerson(nameText, busName, street1, licenseNo);
}

}
