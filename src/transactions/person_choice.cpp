#include "transactions/person_choice.h"

#include "platform/db/recordset.h"
#include "platform/text/blanks.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/message_service.h"
#include "platform/ui/step.h"
#include "transactions/field_states.h"
#include "transactions/person_lookups.h"
#include "transactions/person_tab_page.h"
#include "transactions/tab_side.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

using namespace Qt::StringLiterals;

namespace tessarine::transactions {

namespace {

// A modal box or dialog of a choice must not start another one.
bool s_choosing = false;

// Makes the person the persons stand on the side's person and reloads the tab.
void linkFoundPerson(const TabSide& side, const QString& missingRow)
{
    int count = 0;
    ui::step([&] { count = openRecordset(side.rows).recordCount(); });
    if (count == 0) {
        ui::msgBox(missingRow);
    } else {
        db::Recordset& rows = *side.rows;
        if (!ui::step([&] {
                const db::Value key = openRecordset(side.persons).field(u"SeqKey"_s);
                rows.requery();
                rows.moveFirst();
                rows.setField(u"PersonSeqKey"_s, key);
                rows.update();
            }))
            ui::step([&] { rows.cancelUpdate(); });
    }
    reloadSide(side);
}

// Whether the key would change the combo's text: a character typed (Space included, with
// Shift or none), Backspace and Delete, and the editing keys that paste, cut or rub out.
// Moves, the menus' Alt keys, the Ctrl shortcuts, a modifier alone and the function keys
// type nothing.
bool typesIntoText(const QKeyEvent& key)
{
    for (const QKeySequence::StandardKey edit :
         {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::DeleteStartOfWord,
          QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine,
          QKeySequence::DeleteCompleteLine})
        if (key.matches(edit))
            return true;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete)
        return true;
    return !key.text().isEmpty() && key.text().front().isPrint();
}

class TypingGuard : public QObject {
public:
    explicit TypingGuard(ui::ComboBox* combo)
        : QObject(combo)
        , m_combo(combo)
    {
        combo->installEventFilter(this);
        combo->lineEdit()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || m_guarding)
            return false;
        if (!typesIntoText(*static_cast<QKeyEvent*>(event)))
            return false;
        const QScopedValueRollback<bool> guarding(m_guarding, true);
        const QString saved = m_combo->shownText();
        ui::msgBox(u"Please do not type in this field.  Select from those already available or "
                   u"add new person using New Person button."_s);
        m_combo->setShownText(saved);
        // The key would change the text put back.
        return true;
    }

private:
    ui::ComboBox* m_combo;
    bool m_guarding = false;
};

}

void choosePersonByName(const TabSide& side, bool receipt, const QString& missingRow)
{
    if (s_choosing)
        return;
    const QScopedValueRollback<bool> choosing(s_choosing, true);
    ui::ComboBox* combo = side.page.nameCombo();
    const QString name = text::trimBlanks(combo->shownText());
    combo->setShownText(name);
    if (name.size() < 2) {
        if (receipt)
            side.page.street2Box()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The list's entries are the last name, ", " and the first name.
    const qsizetype comma = name.indexOf(u',');
    const QString last = comma < 0 ? name : name.left(comma);
    const QString first = comma < 0 ? QString() : name.mid(comma + 2);
    if (findPersonByName(side.page.session(), side.persons, last, first) < 1) {
        showInvalidNameMessage();
        // The row keeps its person, and the combo names it again at once: the leave that
        // would put the name back is no leave while the dialog or the box still holds the
        // window's activation.
        combo->setShownText(side.rememberedName);
    } else {
        linkFoundPerson(side, missingRow);
    }
    ui::step([&] { side.enableFields(); });
    side.page.street2Box()->setFocus(Qt::OtherFocusReason);
}

void choosePersonByBusinessName(const TabSide& side, const QString& missingRow)
{
    if (s_choosing)
        return;
    const QScopedValueRollback<bool> choosing(s_choosing, true);
    ui::ComboBox* combo = side.page.businessNameCombo();
    const QString businessName = combo->shownText();
    if (findPersonByBusinessName(side.page.session(), side.persons, businessName) >= 1) {
        linkFoundPerson(side, missingRow);
        return;
    }
    if (text::trimBlanks(businessName).isEmpty())
        return;
    showInvalidNameMessage();
    combo->setShownText(QString());
}

void guardAgainstTyping(ui::ComboBox* combo)
{
    new TypingGuard(combo);
}

}
