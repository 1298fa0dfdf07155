/*
 * Dialog for entering a new person or business. The constructor builds labelled boxes in two
 * frames, places every named control from the twips table and sets a reading tab order. OK runs
 * confirm. A session that may not change data treats OK as Cancel. Otherwise confirm checks the
 * required fields and looks for a duplicate through findPerson, then calls storeNewPerson. That
 * method reads the largest stored key and appends a row one past it to the shared persons
 * recordset. Every path that rejects the dialog sets m_cancelled, so the caller can tell a stored
 * person from none.
 */
#include "transactions/new_name_dialog.h"

#include "data/databases.h"
#include "data/session.h"
#include "platform/db/recordset.h"
#include "platform/text/blanks.h"
#include "platform/ui/focus_leave.h"
#include "platform/ui/help_service.h"
#include "platform/ui/message_service.h"
#include "platform/ui/named_control.h"
#include "platform/ui/step.h"
#include "platform/ui/tab_order.h"
#include "platform/ui/window_design.h"
#include "transactions/person_lookups.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <array>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {

namespace {

using ui::namedControl;

constexpr double designWidth = 6600;
constexpr double designHeight = 4800;

// Places in twips, each in its parent: the two frames' boxes in their frame.
constexpr std::array places = {
    ui::DesignPlace{u"Label1", 240, 120, 6120, 840},
    ui::DesignPlace{u"Frame1", 240, 1020, 6120, 1440},
    ui::DesignPlace{u"lblFirstName", 120, 300, 2280, 240},
    ui::DesignPlace{u"txtFirstName", 120, 540, 2280, 288},
    ui::DesignPlace{u"lblMI", 2520, 300, 480, 240},
    ui::DesignPlace{u"txtMI", 2520, 540, 480, 288},
    ui::DesignPlace{u"lblLastName", 3120, 300, 2880, 240},
    ui::DesignPlace{u"txtLastName", 3120, 540, 2880, 288},
    ui::DesignPlace{u"lblBusName", 120, 960, 1320, 288},
    ui::DesignPlace{u"txtBusName", 1560, 960, 4440, 288},
    ui::DesignPlace{u"Frame2", 240, 2580, 6120, 1140},
    ui::DesignPlace{u"lblStreet1", 120, 300, 1320, 288},
    ui::DesignPlace{u"txtStreet1", 1560, 300, 4440, 288},
    ui::DesignPlace{u"lblLicNo", 120, 720, 1320, 288},
    ui::DesignPlace{u"txtLicNo", 1560, 720, 4440, 288},
    ui::DesignPlace{u"Label2", 240, 3840, 6120, 255},
    ui::DesignPlace{u"OKButton", 3720, 4245, 1215, 375},
    ui::DesignPlace{u"CancelButton", 5145, 4245, 1215, 375},
};

const QString kErrorTitle = u"TRAVEX Error"_s;

bool isBlank(const QLineEdit* box)
{
    // Whitespace-only text counts as blank, so a box holding only spaces fails the required-field
    // checks.
    return text::trimBlanks(box->text()).isEmpty();
}

QGroupBox* frame(QWidget* parent, QStringView name, const QString& caption)
{
    auto* box = namedControl<QGroupBox>(parent, name, caption);
    // The caption stands on the frame's top edge, the boxes begin right under it.
    box->setStyleSheet(u"QGroupBox { border: 1px solid palette(mid); margin-top: 6px; }"
                       u"QGroupBox::title { subcontrol-origin: margin; left: 6px; "
                       u"padding: 0 2px; }"_s);
    return box;
}

QLineEdit* box(QWidget* parent, QStringView name, QStringView labelName, const QString& caption)
{
    auto* label = namedControl<QLabel>(parent, labelName, caption);
    auto* edit = namedControl<QLineEdit>(parent, name);
    // Ties each label to its edit box for keyboard focus.
    label->setBuddy(edit);
    return edit;
}

// The largest stored key, 0 for no persons; nullopt when it cannot be read.
std::optional<qint64> largestPersonKey(data::Session& session)
{
    std::optional<qint64> largest;
    // A failing query leaves largest empty, which storeNewPerson treats as an unreadable key, not
    // as an empty table.
    ui::step([&] {
        db::Recordset largestKey;
        largestKey.open(session.main(), u"Select Max(seqKey) as maxSeqKey from Person"_s, {}, true);
        // SQL Max over an empty table yields one row holding null; that null counts as 0, so the
        // first person gets key 1.
        if (largestKey.recordCount() > 0) {
            const db::Value stored = largestKey.field(u"maxSeqKey"_s);
            largest = stored.isNull() ? 0 : stored.toInt64();
        }
    });
    return largest;
}

}

NewNameDialog::NewNameDialog(QWidget* parent, data::Session& session,
                             const data::RecordsetPtr& persons)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , m_session(session)
    , m_persons(persons)
{
    setObjectName(u"frmNewName"_s);
    setWindowTitle(u" Tessarine Enter New Name"_s);
    setFont(QFont(u"MS Sans Serif"_s, 8));
    setFixedSize(ui::twipsToPixels(designWidth), ui::twipsToPixels(designHeight));

    auto* note = namedControl<QLabel>(
        this, u"Label1",
        u"Please Note.  In order to help ensure data integrity, first name and last name or "
        u"business name are required.  In addition, either the first line of the address or a "
        u"Federal Firearms License Number is required."_s);
    note->setWordWrap(true);

    QGroupBox* name = frame(this, u"Frame1", u"Name"_s);
    m_firstName = box(name, u"txtFirstName", u"lblFirstName", u"First Name"_s);
    m_middleInitial = box(name, u"txtMI", u"lblMI", u"M. I."_s);
    m_lastName = box(name, u"txtLastName", u"lblLastName", u"Last Name"_s);
    m_businessName = box(name, u"txtBusName", u"lblBusName", u"Business Name"_s);

    QGroupBox* otherId = frame(this, u"Frame2", u"Other ID"_s);
    m_street1 = box(otherId, u"txtStreet1", u"lblStreet1", u"Street Line 1"_s);
    m_licenceNumber = box(otherId, u"txtLicNo", u"lblLicNo", u"FFL Number"_s);

    namedControl<QLabel>(this, u"Label2",
                         u"Please enter the rest of the address on the main form."_s);

    auto* ok = namedControl<QPushButton>(this, u"OKButton", u"OK"_s);
    ok->setDefault(true);
    auto* cancel = namedControl<QPushButton>(this, u"CancelButton", u"Cancel"_s);
    // Cancel never becomes the default button, so Enter in any box always goes to OK.
    cancel->setAutoDefault(false);
    // Leaving a box for the buttons checks nothing: OK checks the whole entry itself.
    ui::setCausesValidation(ok, false);
    ui::setCausesValidation(cancel, false);
    connect(ok, &QPushButton::clicked, this, &NewNameDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &NewNameDialog::reject);

    ui::placeNamedControls(*this, ui::designGeometry(places));
    ui::setReadingTabOrder(*this);

    // Points F1 help at the program's help file.
    ui::HelpService::setHelpFile(data::programFile(u"TARVEX.chm"_s));
}

void NewNameDialog::showEvent(QShowEvent* event)
{
    // Centred on the usable area of the screen the dialog is on, once shown; nothing moves if no
    // screen is known.
    QDialog::showEvent(event);
    if (const QScreen* shown = screen())
        move(shown->availableGeometry().center() - rect().center());
}

void NewNameDialog::reject()
{
    // Escape and the close box also reach this override, so every way out except a stored person
    // reads as cancelled.
    m_cancelled = true;
    QDialog::reject();
}

void NewNameDialog::confirm()
{
    // A session that may not change data cannot store, so OK acts as Cancel.
    if (!m_session.mayChangeData()) {
        reject();
        return;
    }
    // Needs both first and last name, or a business name. First name "Ann" alone fails; business
    // "Acme" alone passes.
    if ((isBlank(m_lastName) || isBlank(m_firstName)) && isBlank(m_businessName)) {
        ui::msgBox(u"First and last name or business name are required."_s, kErrorTitle);
        m_firstName->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (isBlank(m_street1) && isBlank(m_licenceNumber)) {
        ui::msgBox(u"You must enter either the first line of the address or a license number."_s,
                   kErrorTitle);
        m_street1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Any match refuses the entry, and the dialog stays open so the user can change it.
    if (findPerson(m_session, m_persons, m_lastName->text(), m_firstName->text(),
                   m_businessName->text(), m_street1->text(), m_licenceNumber->text(),
                   data::BlankParts::NeverMatch)
        >= 1) {
        ui::msgBox(u"System detected that this person has already been entered."_s, kErrorTitle);
        return;
    }
    // The dialog stays open when storing fails, so the typed entry is not lost.
    if (storeNewPerson())
        accept();
}

bool NewNameDialog::storeNewPerson()
{
    // An empty result means the key could not be read; that falls through to the could-not-save
    // message below.
    const std::optional<qint64> largest = largestPersonKey(m_session);
    // Keys are 16-bit: past the largest one there is no key to give.
    if (largest && *largest >= std::numeric_limits<qint16>::max()) {
        ui::msgBox(u"No more persons can be added."_s, kErrorTitle);
        return false;
    }
    bool stored = false;
    if (largest) {
        stored = ui::step([&] {
            db::Recordset& persons = *m_persons;
            persons.addNew();
            // The new key is one past the largest, so gaps left by removed persons are not reused.
            persons.setField(u"SeqKey"_s, db::Value(*largest + 1));
            persons.setField(u"lastName"_s, db::Value(m_lastName->text()));
            persons.setField(u"firstName"_s, db::Value(m_firstName->text()));
            persons.setField(u"MI"_s, db::Value(m_middleInitial->text()));
            persons.setField(u"LicenseNo"_s, db::Value(m_licenceNumber->text()));
            persons.setField(u"BusName"_s, db::Value(m_businessName->text()));
            persons.setField(u"Street1"_s, db::Value(m_street1->text()));
            persons.update();
        });
        // Cancelling drops the half-added row, so the shared recordset is not left in the middle
        // of an add.
        if (!stored && m_persons)
            ui::step([&] { m_persons->cancelUpdate(); });
    }
    // Also reached when the largest key could not be read, since stored then stays false.
    if (!stored)
        ui::msgBox(u"The new person could not be saved."_s, kErrorTitle);
    return stored;
}

}
