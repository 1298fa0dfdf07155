/*
 * Builds the FFL data window, fills it from the session's licence data and, on Save, writes the
 * boxes back when the session may change data. The table kTextFields drives the fifteen text
 * boxes: the constructor creates them in table order into m_textBoxes, textBox() finds a box by
 * its index in the table, and showLicenceData and save reach the licence through the table's
 * getter and setter pointers. Every control carries an object name, and kDesign places each one by
 * that name in twips once all of them exist. Save and Cancel both close the window, which deletes
 * itself on close.
 */
#include "core/ffl_data_window.h"

#include "data/licence_data.h"
#include "data/session.h"
#include "platform/ui/window_design.h"
#include "platform/text/regional.h"
#include "platform/ui/named_control.h"
#include "platform/ui/nullable_date_picker.h"
#include "platform/ui/tab_order.h"
#include "platform/ui/window_registry.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace tessarine::core {

namespace {

using data::LicenceData;

// Serves both as the window's object name and as its key in the window registry, so open and
// unload address the same window.
const QString windowName = u"frmFFLDataEntry"_s;

// The window's size in twips, turned into pixels when the constructor resizes it.
constexpr double designWidth = 8810;
constexpr double designHeight = 6040;

// A licence text with its box; the caption label stands right-aligned to the box's left.
struct TextField {
    // The line edit's object name, which is also the key textBox() searches for.
    QStringView box;
    // The caption label's object name; kDesign places it by this name.
    QStringView label;
    QStringView caption;
    // Called on the session's licence to fill the box.
    QString (LicenceData::*get)() const;
    // Called on the session's licence with the box's text on Save.
    void (LicenceData::*set)(const QString&);
};

// The order here is the order of m_textBoxes, since textBox() turns a name into an index into this
// table; box names must be unique, or textBox() returns the first match.
constexpr TextField kTextFields[] = {
    {u"txtLicenseeLastName", u"lblLicenseeLastName", u"Last", &LicenceData::licenseeLastName,
     &LicenceData::setLicenseeLastName},
    {u"txtLicenseeFirstName", u"lblLicenseeFirstName", u"First", &LicenceData::licenseeFirstName,
     &LicenceData::setLicenseeFirstName},
    {u"txtLicenseeMiddleName", u"lblLicenseeMiddleName", u"Middle",
     &LicenceData::licenseeMiddleName, &LicenceData::setLicenseeMiddleName},
    {u"txtLicenseNumber", u"lblLicenseNumber", u"Number", &LicenceData::licenceNumber,
     &LicenceData::setLicenceNumber},
    {u"txtLicenseType", u"lblLicenseType", u"Type", &LicenceData::licenceType,
     &LicenceData::setLicenceType},
    {u"txtPremiseStreet1", u"lblPremiseStreet1", u"Street 1", &LicenceData::premisesStreet1,
     &LicenceData::setPremisesStreet1},
    {u"txtPremiseStreet2", u"lblPremiseStreet2", u"Street 2", &LicenceData::premisesStreet2,
     &LicenceData::setPremisesStreet2},
    {u"txtPremiseCity", u"lblPremiseCity", u"City", &LicenceData::premisesCity,
     &LicenceData::setPremisesCity},
    {u"txtPremiseState", u"lblPremiseState", u"State", &LicenceData::premisesState,
     &LicenceData::setPremisesState},
    {u"txtPremiseZip", u"lblPremiseZip", u"Zip", &LicenceData::premisesZip,
     &LicenceData::setPremisesZip},
    {u"txtMailingStreet1", u"lblMailingStreet1", u"Street 1", &LicenceData::mailingStreet1,
     &LicenceData::setMailingStreet1},
    {u"txtMailingStreet2", u"lblMailingStreet2", u"Street 2", &LicenceData::mailingStreet2,
     &LicenceData::setMailingStreet2},
    {u"txtMailingCity", u"lblMailingCity", u"City", &LicenceData::mailingCity,
     &LicenceData::setMailingCity},
    {u"txtMailingState", u"lblMailingState", u"State", &LicenceData::mailingState,
     &LicenceData::setMailingState},
    {u"txtMailingZip", u"lblMailingZip", u"Zip", &LicenceData::mailingZip,
     &LicenceData::setMailingZip},
};

// clang-format off
constexpr ui::DesignPlace kDesign[] = {
    {u"lblHeading",                      240,  120, 8300,  375},
    {u"lblNameHeading",                  240,  600, 4080,  255},
    {u"lblLicenseeLastName",             240,  900, 1080,  255},
    {u"txtLicenseeLastName",            1440,  900, 2880,  285},
    {u"lblLicenseeFirstName",            240, 1260, 1080,  255},
    {u"txtLicenseeFirstName",           1440, 1260, 2880,  285},
    {u"lblLicenseeMiddleName",           240, 1620, 1080,  255},
    {u"txtLicenseeMiddleName",          1440, 1620, 2880,  285},
    {u"lblLicenseHeading",              4560,  600, 3960,  255},
    {u"lblLicenseNumber",               4560,  900, 1080,  255},
    {u"txtLicenseNumber",               5760,  900, 2760,  285},
    {u"lblExpirationDate",              4560, 1260, 1080,  255},
    {u"dtExpirationDate",               5760, 1260, 1695,  315},
    {u"lblLicenseType",                 4560, 1620, 1080,  255},
    {u"txtLicenseType",                 5760, 1620, 2760,  285},
    {u"lblExpWarning",                   240, 2040, 3960,  255},
    {u"chkExpWarning",                  4320, 2040,  255,  255},
    {u"lblExpirationWarningPeriod",     4680, 2040, 2400,  255},
    {u"txtExpirationWarningPeriod",     7200, 2040,  600,  285},
    {u"lblPremisesHeading",              240, 2520, 4080,  255},
    {u"lblPremiseStreet1",               240, 2820, 1080,  255},
    {u"txtPremiseStreet1",              1440, 2820, 2880,  285},
    {u"lblPremiseStreet2",               240, 3180, 1080,  255},
    {u"txtPremiseStreet2",              1440, 3180, 2880,  285},
    {u"lblPremiseCity",                  240, 3540, 1080,  255},
    {u"txtPremiseCity",                 1440, 3540, 2880,  285},
    {u"lblPremiseState",                 240, 3900, 1080,  255},
    {u"txtPremiseState",                1440, 3900, 2880,  285},
    {u"lblPremiseZip",                   240, 4260, 1080,  255},
    {u"txtPremiseZip",                  1440, 4260, 2880,  285},
    {u"lblMailingHeading",              4560, 2520, 3960,  255},
    {u"lblMailingStreet1",              4560, 2820, 1080,  255},
    {u"txtMailingStreet1",              5760, 2820, 2760,  285},
    {u"lblMailingStreet2",              4560, 3180, 1080,  255},
    {u"txtMailingStreet2",              5760, 3180, 2760,  285},
    {u"lblMailingCity",                 4560, 3540, 1080,  255},
    {u"txtMailingCity",                 5760, 3540, 2760,  285},
    {u"lblMailingState",                4560, 3900, 1080,  255},
    {u"txtMailingState",                5760, 3900, 2760,  285},
    {u"lblMailingZip",                  4560, 4260, 1080,  255},
    {u"txtMailingZip",                  5760, 4260, 2760,  285},
    {u"lblInstruction",                  240, 5040, 5640,  495},
    {u"cmdSave",                        6000, 5040, 1215,  375},
    {u"cmdCancel",                      7320, 5040, 1215,  375},
};
// clang-format on

QLabel* caption(QWidget* window, QStringView name, const QString& text)
{
    // Right-aligned and vertically centred, so the caption ends against the box that kDesign
    // places to its right.
    auto* label = ui::namedControl<QLabel>(window, name, text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

}

FFLDataWindow::FFLDataWindow(data::Session& session)
    : QWidget(nullptr, Qt::Window)
    , m_session(session)
{
    setObjectName(windowName);
    setWindowTitle(u" Tessarine FFL Data"_s);
    // Each close deletes the window, so the next open builds a new one that reads the licence data
    // afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    // 8810 by 6040 twips, matching the design table's extent.
    resize(ui::twipsToPixels(designWidth), ui::twipsToPixels(designHeight));

    auto* heading = ui::namedControl<QLabel>(
        this, u"lblHeading", u"Please enter and maintain your personal FFL data here.  "_s);
    QFont larger = heading->font();
    // Only the heading is enlarged, to 11.5 points; the other controls keep the window's font.
    larger.setPointSizeF(11.5);
    heading->setFont(larger);
    ui::namedControl<QLabel>(this, u"lblNameHeading", u"NAME"_s);
    ui::namedControl<QLabel>(this, u"lblLicenseHeading", u"LICENSE"_s);
    ui::namedControl<QLabel>(this, u"lblPremisesHeading", u"PREMISES ADDRESS"_s);
    ui::namedControl<QLabel>(this, u"lblMailingHeading", u"LICENSEE MAILING ADDRESS"_s);

    for (const TextField& field : kTextFields) {
        caption(this, field.label, field.caption.toString());
        // Pushed in table order, which textBox() relies on to map a name to its box.
        m_textBoxes.push_back(ui::namedControl<QLineEdit>(this, field.box));
    }
    caption(this, u"lblExpirationDate", u"Expiration"_s);
    // The picker can hold no date; its value is then empty, which save treats as keeping the old
    // expiration.
    m_expirationPicker = ui::namedControl<ui::NullableDatePicker>(this, u"dtExpirationDate");
    m_expirationPicker->setToolTip(u"If not checked, there is no date selected."_s);

    caption(this, u"lblExpWarning", u"Perform Expiration Warning Check on startup?"_s);
    m_warningBox = ui::namedControl<QCheckBox>(this, u"chkExpWarning");
    caption(this, u"lblExpirationWarningPeriod", u"How many days warning?"_s);
    m_warningDaysBox = ui::namedControl<QLineEdit>(this, u"txtExpirationWarningPeriod");

    auto* instruction = ui::namedControl<QLabel>(
        this, u"lblInstruction",
        u"Click Save to exit and save your changes or Cancel to exit without saving."_s);
    instruction->setWordWrap(true);
    m_saveButton = ui::namedControl<QPushButton>(this, u"cmdSave", u"Save"_s);
    m_cancelButton = ui::namedControl<QPushButton>(this, u"cmdCancel", u"Cancel"_s);
    // A focused button takes Enter itself; elsewhere Enter is Save and Esc is Cancel.
    m_saveButton->setAutoDefault(true);
    m_cancelButton->setAutoDefault(true);

    // clicked fires only on a user's toggle, not on setChecked, so showLicenceData sets the period
    // box's state itself.
    connect(m_warningBox, &QCheckBox::clicked, this, &FFLDataWindow::followWarningBox);
    connect(m_saveButton, &QPushButton::clicked, this, &FFLDataWindow::save);
    connect(m_cancelButton, &QPushButton::clicked, this, &FFLDataWindow::cancel);

    // Placed only after every named control exists, because placement looks controls up by the
    // names in kDesign.
    ui::placeNamedControls(*this, ui::designGeometry(kDesign));
    // Tab fills one block, then the next: the name, the licence, the warning, the premises
    // address, the mailing address, and on to the buttons.
    ui::chainTabOrder({textBox(u"txtLicenseeLastName"),
                       textBox(u"txtLicenseeFirstName"),
                       textBox(u"txtLicenseeMiddleName"),
                       textBox(u"txtLicenseNumber"),
                       m_expirationPicker,
                       textBox(u"txtLicenseType"),
                       m_warningBox,
                       m_warningDaysBox,
                       textBox(u"txtPremiseStreet1"),
                       textBox(u"txtPremiseStreet2"),
                       textBox(u"txtPremiseCity"),
                       textBox(u"txtPremiseState"),
                       textBox(u"txtPremiseZip"),
                       textBox(u"txtMailingStreet1"),
                       textBox(u"txtMailingStreet2"),
                       textBox(u"txtMailingCity"),
                       textBox(u"txtMailingState"),
                       textBox(u"txtMailingZip"),
                       m_saveButton,
                       m_cancelButton});
    // Run last, once every box and the picker have been created.
    showLicenceData();
}

void FFLDataWindow::open(data::Session& session)
{
    // The registry is given the window's name and a factory that builds a window for this session.
    QWidget* window =
        ui::WindowRegistry::window(windowName, [&session] { return new FFLDataWindow(session); });
    // Shown, raised and activated, so a window already open comes to the front.
    window->show();
    window->raise();
    window->activateWindow();
}

void FFLDataWindow::unload()
{
    // Goes through the registry by name, as open does.
    ui::WindowRegistry::unload(windowName);
}

QLineEdit* FFLDataWindow::textBox(QStringView name) const
{
    // A name missing from the table leaves field at the end, index 15, and at() then throws
    // std::out_of_range.
    const auto* field = std::find_if(std::begin(kTextFields), std::end(kTextFields),
                                     [name](const TextField& f) { return f.box == name; });
    // For example, txtLicenseNumber is the fourth entry, so it maps to m_textBoxes[3].
    return m_textBoxes.at(std::size_t(field - std::begin(kTextFields)));
}

void FFLDataWindow::showLicenceData()
{
    // A reference to the session's licence, so the boxes show its current values.
    const LicenceData& licence = m_session.licence();
    for (const TextField& field : kTextFields)
        textBox(field.box)->setText((licence.*field.get)());
    m_expirationPicker->setValue(licence.expirationDate());
    m_warningBox->setChecked(licence.expirationWarning());
    m_warningDaysBox->setText(QString::number(licence.warningDays()));
    // The period box is editable only while the warning is on, the same rule followWarningBox
    // keeps after each click.
    m_warningDaysBox->setEnabled(m_warningBox->isChecked());
}

void FFLDataWindow::followWarningBox()
{
    m_warningDaysBox->setEnabled(m_warningBox->isChecked());
}

void FFLDataWindow::save()
{
    // A session that may not change data makes Save close the window without writing, like Cancel.
    if (m_session.mayChangeData()) {
        LicenceData& licence = m_session.licence();
        for (const TextField& field : kTextFields)
            (licence.*field.set)(textBox(field.box)->text());
        // An emptied picker keeps the expiration saved before: the licence always has one.
        if (const auto expiration = m_expirationPicker->value())
            licence.setExpirationDate(*expiration);
        // The period is read below even when its box is disabled, so the period saved before can
        // change while the warning is off.
        licence.setExpirationWarning(m_warningBox->isChecked());
        // A period that is no whole 16-bit number keeps the one saved before.
        if (const auto number = text::Regional::parseNumber(m_warningDaysBox->text()))
            if (const auto period = text::toInt16(*number))
                licence.setWarningDays(*period);
    }
    // With WA_DeleteOnClose set, this close also deletes the window.
    close();
}

void FFLDataWindow::cancel()
{
    close();
}

// Reaches this window only for keys its focused child did not take, such as Enter when a focused
// button does not take it itself.
void FFLDataWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // click() emits clicked, so Enter runs the same slot as a mouse click on Save.
        m_saveButton->click();
        return;
    case Qt::Key_Escape:
        m_cancelButton->click();
        return;
    default:
        // Other keys go on to QWidget's own handling.
        QWidget::keyPressEvent(event);
    }
}

}
