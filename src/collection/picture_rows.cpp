/*
 * Loads, adds and removes an item's pictures through the pictures data control, showing the
 * current one in box 1. showItemPictures points the control at the item's rows and puts box 1 back
 * at its origin. Each move of the control runs showCurrentPicture, which loads the row's file or
 * the placeholder and sizes the scroll bars. Failures are sorted by passOver: a missing file or a
 * drive that is not ready reaches showLoadError, which reports each kind only on alternate
 * failures, and other failures are noted and skipped. addPicture asks for a file, loads it, adds a
 * row and moves to it; removePicture deletes the current row and moves back.
 */
#include "collection/pictures_page.h"

#include "data/databases.h"
#include "data/collection_data.h"
#include "data/session.h"
#include "exchange/file_dialog.h"
#include "platform/db/db_error.h"
#include "platform/text/regional.h"
#include "platform/ui/data_control.h"
#include "platform/ui/message_service.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/picture_file.h"
#include "platform/ui/pointer.h"
#include "platform/ui/step.h"
#include "platform/ui/window_use.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace tessarine::collection {

namespace {

// The open dialog's filters; the first offers the bmp, jpeg and gif types at once.
const QString pictureFilter =
    u"All Graphics Files (*.bmp *.jpg *.jpeg *.gif);;Bitmap files (*.bmp);;"
    u"JPEG files (*.jpg *.jpeg);;GIF Files (*.gif);;All Files (*)"_s;

// These are the only two picture errors that passOver rethrows; showCurrentPicture then hands them
// to showLoadError.
bool isReportedOnMove(int number)
{
    return number == ui::PictureError::FileNotFound || number == ui::PictureError::DiskNotReady;
}

// A step of the move handler: a missing file or a drive that is not ready ends the handler
// in its error handling; any other failure is passed over and the next step runs.
void passOver(const auto& statement)
{
    // Exceptions of any type other than the three caught here propagate to the caller unchanged.
    try {
        statement();
    } catch (const ui::PictureError& error) {
        if (isReportedOnMove(error.number()))
            throw;
        ui::noteSkippedStep(error);
    } catch (const db::DbError& error) {
        ui::noteSkippedStep(error);
    } catch (const files::FileError& error) {
        ui::noteSkippedStep(error);
    }
}

// The number of a picture or database error, 0 for any other exception; reportLoadFailure compares
// it with InvalidPicture.
int errorNumber(const std::exception& error)
{
    if (const auto* picture = dynamic_cast<const ui::PictureError*>(&error))
        return picture->number();
    if (const auto* database = dynamic_cast<const db::DbError*>(&error))
        return database->number();
    return 0;
}

// Text for the message boxes: the error's own description for the two known kinds, what() for any
// other exception.
QString errorDescription(const std::exception& error)
{
    if (const auto* picture = dynamic_cast<const ui::PictureError*>(&error))
        return picture->description();
    if (const auto* database = dynamic_cast<const db::DbError*>(&error))
        return database->description();
    return QString::fromStdString(error.what());
}

}

void PicturesPage::showItemPictures(qint64 itemKey)
{
    ui::step([&] {
        m_picturesControl->setConnectString(m_session.mainPath());
        // In key order, so that a picture just added is the last row.
        m_picturesControl->setRecordSource(
            u"Select * from Picture Where ItemSeqKey = ? Order By seqKey"_s, {db::Value(itemKey)});
        m_picturesControl->refresh();
    });
    ui::step([&] { updatePictureButtons(); });
    // Box 1 goes back to its canvas's top-left corner with its size kept, so a new item's picture
    // is not shown scrolled.
    ui::TwipsRect home = boxRect(1);
    home.left = 0;
    home.top = 0;
    placeBox(1, home);
    // When a bar was elsewhere, its valueChanged runs scrollBox, which places box 1 at 0 along
    // that axis again.
    view(1).horizontal->setValue(0);
    view(1).vertical->setValue(0);
}

void PicturesPage::closePictures()
{
    ui::step([&] { m_picturesControl->close(); });
}

void PicturesPage::showNoPicture(ui::PictureBox& box, const QString& caption)
{
    // Loaded anew on each call; only a box among the three that is the given box receives it, but
    // the caption and box 1's bars change whichever box was given.
    const QImage placeholder = ui::loadPictureFile(data::programFile(u"coyote2a.gif"_s));
    for (int number = 1; number <= 3; ++number) {
        if (view(number).box == &box)
            setBoxPicture(number, placeholder);
    }
    m_picturesControl->setCaption(caption);
    view(1).horizontal->hide();
    view(1).vertical->hide();
}

void PicturesPage::loadIntoBox(int box, const QString& path)
{
    setBoxPicture(box, ui::loadPictureFile(path));
}

void PicturesPage::showCurrentPicture()
{
    // Box 1 is shown, and boxes 2 and 3 are hidden, before the row check, so a control without a
    // current row still leaves box 1 in view.
    showView(2, false, true);
    showView(3, false, true);
    showView(1, true, true);
    if (!m_picturesControl->hasCurrentRow())
        return;
    QString path;
    try {
        db::Value picture;
        // Each statement is its own passOver step, so a skipped failure in one still lets the
        // following ones run.
        passOver([&] { picture = m_picturesControl->recordset().field(u"ItemPicture"_s); });
        if (picture.isNull()) {
            passOver([&] { showNoPicture(naturalSizeBox(), u"No Pictures"_s); });
        } else {
            path = picture.toString();
            passOver([&] { loadIntoBox(1, path); });
            // The caption is the row's path even when that load was skipped.
            m_picturesControl->setCaption(path);
        }
        const ui::TwipsRect box = boxRect(1);
        const ui::TwipsRect canvas = canvasRect(1);
        // setBoxPicture sized box 1 to the picture, so these ranges follow it: a box 20000 twips
        // wide on a canvas 15000 wide gives a horizontal bar of 0 to 5000.
        setScrollBars(1, text::toInt32Clamped(box.width), text::toInt32Clamped(box.height),
                      text::toInt32Clamped(canvas.width), text::toInt32Clamped(canvas.height));
    } catch (const ui::PictureError& error) {
        // The path is still empty when the failing load was the placeholder's for a row without a
        // picture.
        showLoadError(error.number(), error.description(), path);
    }
}

void PicturesPage::showLoadError(int number, const QString& description, const QString& path)
{
    // Only FileNotFound has its own toggle; any other number, DiskNotReady included, shares the
    // second one.
    qint16& toggle =
        number == ui::PictureError::FileNotFound ? m_fileNotFoundToggle : m_diskNotReadyToggle;
    // The file is named: a collection whose pictures moved shows this box for many items.
    if (toggle == 0)
        ui::msgBox(u"Error Code:  "_s + QString::number(number) + u'\n' + description + u'\n'
                       + path,
                   u"TARV Load Picture Error"_s, ui::MsgButtons::Ok);
    // The complement flips 0 to -1 and back, so a kind's box shows at its first, third, fifth
    // failure and so on, until clearLoadErrorToggles resets both.
    toggle = qint16(~toggle);
    const QString caption = u"Error Loading:  "_s + path;
    // The placeholder is itself a file and may fail to load as well.
    try {
        showNoPicture(naturalSizeBox(), caption);
    } catch (const ui::PictureError&) {
        // Without the placeholder itself box 1 stays empty; it is not tried again.
        setBoxPicture(1, QImage());
        m_picturesControl->setCaption(caption);
    }
    // showNoPicture hides these on success; this covers the path where the placeholder failed.
    view(1).horizontal->hide();
    view(1).vertical->hide();
}

void PicturesPage::updatePictureButtons()
{
    // With rows present, Remove is only ever enabled here: a user who may not change data keeps it
    // as it was.
    db::Recordset& rows = m_picturesControl->recordset();
    if (rows.isOpen() && rows.recordCount() > 0) {
        if (m_session.mayChangeData())
            m_removePictureButton->setEnabled(true);
        return;
    }
    // Closed or empty rows disable Remove and show the placeholder with the No Pictures caption.
    m_removePictureButton->setEnabled(false);
    showNoPicture(naturalSizeBox(), u"No Pictures"_s);
}

void PicturesPage::addPicture()
{
    if (!m_session.mayChangeData())
        return;
    // Undoes the hidden box 1 and the hourglass pointer; run on each failure and after a
    // successful load.
    const auto restoreView = [this] {
        showView(1, true, true);
        ui::Pointer::normal();
    };
    QString path;
    {
        // The dialog is a child of this page: the window must outlast it.
        const ui::WindowUse use(window());
        const bool chosen = ui::onRunTimeError(
            [&] {
                path = exchange::FileDialog::choose(
                    {exchange::FileDialogRequest::Mode::Open, this, {}, {}, {}, pictureFilter});
            },
            [&](const std::exception& error) {
                // A failure of the dialog shows its description once the view is back.
                restoreView();
                ui::msgBox(errorDescription(error), u"TARVEX Load Error"_s, ui::MsgButtons::Ok,
                           ui::MsgIcon::Warning);
            });
        if (!chosen)
            return;
        // Closed meanwhile: the close-down has released the item rows.
        if (use.closed())
            return;
    }
    ui::Pointer::hourglass();
    showView(1, false, true);
    const auto loadPicture = [&] {
        // An empty path adds no row: box 1 is cleared, then the control goes to its first row when
        // it has any, else the placeholder is shown.
        if (path.isEmpty()) {
            setBoxPicture(1, QImage());
            if (m_picturesControl->recordset().isOpen()
                && m_picturesControl->recordset().recordCount() > 0)
                m_picturesControl->moveFirst();
            else
                setBoxPicture(1, ui::loadPictureFile(data::programFile(u"coyote2a.gif"_s)));
        } else {
            // A file that is no picture adds no row.
            loadIntoBox(1, path);
            // Runs only when the load above did not throw.
            addPictureRow(path);
            ui::step([&] {
                // The requery brings the new row into the control's rows, and moveLast then
                // selects it.
                m_picturesControl->requery();
                m_picturesControl->moveLast();
                m_removePictureButton->setEnabled(true);
            });
        }
    };
    const auto reportLoadFailure = [&](const std::exception& error) {
        restoreView();
        // A file that is no picture gets its own short prompt; every other failure shows its
        // number and description.
        if (errorNumber(error) == ui::PictureError::InvalidPicture)
            ui::msgBox(u"Please select a picture next time!"_s);
        else
            ui::msgBox(QString::number(errorNumber(error)) + u"   "_s + errorDescription(error),
                       u"TARVEX Load Picture Error"_s, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
    };
    // restoreView also runs after a successful load, putting box 1 back in view and the pointer
    // back to normal.
    if (ui::onRunTimeError(loadPicture, reportLoadFailure))
        restoreView();
}

void PicturesPage::addPictureRow(const QString& path)
{
    db::Recordset& rows = m_picturesControl->recordset();
    // Starts the new row that the three fields below fill.
    m_picturesControl->addNew();
    // A row left half filled would be stored by the next move: it goes at any failure.
    try {
        rows.setField(u"DateCaptured"_s, db::Value(text::currentDateTime()));
        // Links the picture to the current item row through the same key that showItemPictures
        // filters on.
        rows.setField(u"ItemSeqKey"_s, m_data.items->field(u"SeqKey"_s));
        rows.setField(u"ItemPicture"_s, db::Value(path));
    } catch (...) {
        rows.cancelUpdate();
        throw;
    }
    // A database failure of the update does not propagate: it is noted, the new row is dropped,
    // and addPicture goes on with its requery.
    try {
        rows.update();
    } catch (const db::DbError& error) {
        ui::noteSkippedStep(error);
        rows.cancelUpdate();
    }
}

void PicturesPage::removePicture()
{
    if (!m_session.mayChangeData())
        return;
    db::Recordset& rows = m_picturesControl->recordset();
    // Closed or empty rows leave nothing to delete: the user is told and nothing changes.
    if (!rows.isOpen() || rows.recordCount() == 0) {
        ui::msgBox(u"No more pictures to delete for this item"_s);
        return;
    }
    const auto deletePicture = [&] {
        rows.deleteCurrent();
        // With no row left there is nothing to move to: the buttons' update shows the placeholder.
        if (rows.recordCount() > 0) {
            // After the delete the control steps back one row; stepping before the first row moves
            // to the first instead.
            m_picturesControl->movePrevious();
            if (rows.bof())
                m_picturesControl->moveFirst();
        }
        // The path box is bound to ItemPicture, so empty text means the row now current has no
        // picture path.
        if (m_pathBox->text().isEmpty())
            showNoPicture(naturalSizeBox(), u"No Pictures"_s);
        updatePictureButtons();
    };
    // Any failure of the delete or the moves is shown with its number and description.
    ui::onRunTimeError(deletePicture, [](const std::exception& error) {
        ui::msgBox(QString::number(errorNumber(error)) + u'\n' + errorDescription(error),
                   u"TARVEX Delete Error"_s, ui::MsgButtons::Ok);
    });
}

}
