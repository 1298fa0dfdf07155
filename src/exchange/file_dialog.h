#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tessarine::exchange {

// What one file dialog is asked to offer.
struct FileDialogRequest {
    enum class Mode { Save, Open };
    Mode mode = Mode::Open;
    QWidget* parent = nullptr;
    QString initialFolder;
    QString fileName;
    QString defaultExtension;
    QString filter;  // a Qt name filter, "Database (*.mdb)"
};

// The file dialogs of the utilities and the export and import; tests put a chooser of
// their own in place of the real dialogs.
class FileDialog {
public:
    // The path chosen, empty when the dialog was cancelled.
    using Chooser = std::function<QString(const FileDialogRequest&)>;

    static QString choose(const FileDialogRequest& request);
    // An empty chooser puts the real dialogs back.
    static void replace(Chooser chooser);
};

}
