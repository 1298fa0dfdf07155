/*
 * Routes every file dialog through choose: a chooser put in by replace answers the request when
 * one is set, else a QFileDialog built from the request is shown and its first chosen path
 * returned.
 */
#include "exchange/file_dialog.h"

#include <QFileDialog>

namespace tessarine::exchange {

namespace {

FileDialog::Chooser& replacement()
{
    // A function-local static, so one chooser is shared by every call and is built on first use.
    static FileDialog::Chooser chooser;
    return chooser;
}

QString showDialog(const FileDialogRequest& request)
{
    const bool save = request.mode == FileDialogRequest::Mode::Save;
    QFileDialog dialog(request.parent, QString(), request.initialFolder, request.filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The callers ask their own question before they replace a file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(request.defaultExtension);
    dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty string when nothing was selected.
    return dialog.selectedFiles().value(0);
}

}

QString FileDialog::choose(const FileDialogRequest& request)
{
    // An empty std::function tests false, so replacing with an empty chooser brings showDialog
    // back.
    return replacement() ? replacement()(request) : showDialog(request);
}

void FileDialog::replace(Chooser chooser)
{
    replacement() = std::move(chooser);
}

}
