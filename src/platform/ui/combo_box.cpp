#include "platform/ui/combo_box.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

namespace tessarine::ui {

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // Entries are chosen from the list, never edited in it.
    view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's combo takes the edit field's editingFinished, sent at every focus loss (to another
    // control, another window, a message box, its own list), for a pick of the entry the text
    // equals; here only a pick from the list chooses.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, &ComboBox::textTyped);
}

void ComboBox::bind(QAbstractItemModel& list)
{
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = &list;
    // Qt's combo selects an entry of a list it is given, of a list put into it when it was
    // empty and in place of a selected entry that goes, and shows the text of an entry that
    // changes. Connected before Qt's own handlers, these keep what the combo showed first.
    connect(&list, &QAbstractItemModel::modelAboutToBeReset, this, &ComboBox::listChanging);
    connect(&list, &QAbstractItemModel::rowsAboutToBeInserted, this, &ComboBox::listChanging);
    connect(&list, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ComboBox::listChanging);
    connect(&list, &QAbstractItemModel::rowsAboutToBeMoved, this, &ComboBox::listChanging);
    connect(&list, &QAbstractItemModel::layoutAboutToBeChanged, this, &ComboBox::listChanging);
    connect(&list, &QAbstractItemModel::dataChanged, this, &ComboBox::listChanging);
    listChanging();
    setModel(&list);
    listChanged();
    connect(&list, &QAbstractItemModel::modelReset, this, &ComboBox::listChanged);
    connect(&list, &QAbstractItemModel::rowsInserted, this, &ComboBox::listChanged);
    connect(&list, &QAbstractItemModel::rowsRemoved, this, &ComboBox::listChanged);
    connect(&list, &QAbstractItemModel::rowsMoved, this, &ComboBox::listChanged);
    connect(&list, &QAbstractItemModel::layoutChanged, this, &ComboBox::listChanged);
    connect(&list, &QAbstractItemModel::dataChanged, this, &ComboBox::listChanged);
}

void ComboBox::listChanging()
{
    if (!m_shown)
        m_shown.emplace(*this);
}

void ComboBox::listChanged()
{
    if (!m_shown)
        return;
    setCurrentIndex(-1);
    setEditText(m_shown->text);
    m_shown.reset();
}

void ComboBox::setShownText(const QString& text)
{
    setCurrentIndex(-1);
    setEditText(text);
}

// Enter would pick an entry that equals the typed text; it goes on to the window instead.
void ComboBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

// A typed text is no entry of the list, even when it starts from one.
void ComboBox::textTyped()
{
    if (currentIndex() < 0)
        return;
    QLineEdit* edit = lineEdit();
    const QString typed = edit->text();
    const int cursor = edit->cursorPosition();
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(-1);
        edit->setText(typed);
        edit->setCursorPosition(cursor);
    }
    emit currentIndexChanged(-1);
}

}
