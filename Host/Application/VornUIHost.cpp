/*
 * Asks the user questions and for files through modal Qt widgets, and copies the answers back into
 * the caller's dialog object. QtUIHost serves until another host is installed. Its calls first
 * check that widgets can exist, then build a dialog on the stack, run it above the parent window
 * and translate the result.
 */
#include "Host/Application/VornUIHost.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QWindow>

#include <vector>

namespace Vorn {

namespace {

// Qt aborts a process that creates a widget without a QApplication. The cast also gives null when
// there is no application object or only a non-widget one.
bool canShowWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// The parent is a QWindow, which a QDialog cannot take as its parent widget, so the tie is made
// between the two windows. Until the native window exists, windowHandle() is null, hence the
// order.
int execAbove(QDialog& dialog, QWindow* parent)
{
    if (parent) {
        dialog.winId(); // Makes the window that takes the parent.
        dialog.windowHandle()->setTransientParent(parent);
    }
    return dialog.exec();
}

QMessageBox::StandardButtons toQt(VornUIHost::Buttons buttons)
{
    switch (buttons) {
    case VornUIHost::Buttons::YES_NO_CANCEL:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Cancel;
}

void configure(QFileDialog& shown, const FileDialogBase& dialog)
{
    shown.setOption(QFileDialog::DontUseNativeDialog, dialog.options & FileDialogBase::NO_NATIVE_DIALOG);
    // Qt's flag is the inverse of ours: it switches the question off.
    shown.setOption(QFileDialog::DontConfirmOverwrite, !(dialog.options & FileDialogBase::CONFIRM_OVERWRITE));
    // Takes precedence over FILE_MUST_EXIST, as ExistingFiles demands existing files too.
    if (dialog.options & FileDialogBase::MULTIPLE_FILES) {
        shown.setFileMode(QFileDialog::ExistingFiles);
    } else if (dialog.options & FileDialogBase::FILE_MUST_EXIST) {
        shown.setFileMode(QFileDialog::ExistingFile);
    }
    shown.setWindowTitle(QString::fromStdWString(dialog.getTitle()));
    shown.setDirectory(QString::fromStdWString(dialog.getFolder()));

    QStringList filters;
    for (const std::wstring& filter : dialog.getFullFilters()) {
        filters << QString::fromStdWString(filter);
    }
    shown.setNameFilters(filters);
    // Follows setNameFilters, because Qt ignores a selection that is not among the filters.
    shown.selectNameFilter(QString::fromStdWString(dialog.getFullSelectedFilter()));
}

/// The chosen files; none when the user cancels.
std::vector<std::wstring> chooseFiles(QFileDialog& shown, FileDialogBase& dialog)
{
    std::vector<std::wstring> files;
    if (execAbove(shown, dialog.parentWindow) == QDialog::Accepted) {
        // Only an accepted dialog changes the selected filter; after a cancel the caller's choice
        // stays.
        dialog.setSelectedFilter(shown.selectedNameFilter().toStdWString());
        for (const QString& file : shown.selectedFiles()) {
            files.push_back(file.toStdWString());
        }
    }
    return files;
}

/// "Label (*.json)" gives "json".
QString suffixOf(const QString& filter)
{
    // Takes what follows the last "*.", so "Images (*.png *.jpg)" gives "jpg)" and then "jpg".
    return filter.section("*.", -1).chopped(filter.endsWith(')') ? 1 : 0);
}

class QtUIHost : public VornUIHost {
public:
    Answer showMessageBox(QWindow* parent, const std::wstring& title, const std::wstring& text,
                          Buttons buttons) override
    {
        if (!canShowWidgets()) {
            return Answer::CANCEL;
        }
        QMessageBox box(QMessageBox::Question, QString::fromStdWString(title), QString::fromStdWString(text),
                        toQt(buttons));
        // Otherwise Qt guesses the format, and a tool name containing tags would be rendered
        // instead of shown as written.
        box.setTextFormat(Qt::PlainText);
        const int button = execAbove(box, parent);
        return button == QMessageBox::Yes ? Answer::YES : button == QMessageBox::No ? Answer::NO : Answer::CANCEL;
    }

    bool runOpenDialog(OpenFileDialog& dialog) override
    {
        if (!canShowWidgets()) {
            return false;
        }
        QFileDialog shown;
        configure(shown, dialog);
        // A cancel empties the file list, unlike in runSaveDialog, which keeps the suggested name.
        dialog.setFiles(chooseFiles(shown, dialog));
        return !dialog.getFiles().empty();
    }

    bool runSaveDialog(SaveFileDialog& dialog) override
    {
        if (!canShowWidgets()) {
            return false;
        }
        QFileDialog shown;
        shown.setAcceptMode(QFileDialog::AcceptSave);
        configure(shown, dialog);

        const auto followFilter = [&shown](const QString& filter) { shown.setDefaultSuffix(suffixOf(filter)); };
        QObject::connect(&shown, &QFileDialog::filterSelected, followFilter);
        // The signal reports only later changes by the user, so the suffix of the initial filter
        // is set by hand. The name suggested below needs it already.
        followFilter(shown.selectedNameFilter());
        if (!dialog.getFile().empty()) {
            // Qt adds no suffix to a name that has a dot in it, such as "Mills 6.35".
            shown.selectFile(QString::fromStdWString(dialog.getFile()) + '.' + shown.defaultSuffix());
        }

        const std::vector<std::wstring> files = chooseFiles(shown, dialog);
        if (!files.empty()) {
            dialog.setFile(files.front());
        }
        return !files.empty();
    }
};

} // namespace

Setting<std::shared_ptr<VornUIHost>>& VornUIHost::installed()
{
    static Setting<std::shared_ptr<VornUIHost>> host(std::make_shared<QtUIHost>());
    return host;
}

// The returned pointer keeps its host alive even if another one is installed meanwhile.
std::shared_ptr<VornUIHost> VornUIHost::getVornUIHost()
{
    return installed().get();
}

} // namespace Vorn
