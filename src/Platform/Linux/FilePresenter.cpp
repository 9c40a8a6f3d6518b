#include "Platform/FilePresenter.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

// A window-modal QFileDialog, opened with open(); the completion runs when it closes.
namespace Platform {
namespace {

// Folders to walk through, desktop entries and executable files; nothing else can be chosen.
class ApplicationFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        const QModelIndex index = files->index(row, 0, parent);
        return files->isDir(index) || FilePresenter::isApplicationFile(files->filePath(index));
    }
};

} // namespace

void FilePresenter::present(const FileRequest& request, QWidget* parent, Completion completion)
{
    presentFiles(request, parent, [completion = std::move(completion)](std::optional<QStringList> paths) {
        if (completion)
            completion(paths ? std::optional<QString>(paths->constFirst()) : std::nullopt);
    });
}

void FilePresenter::presentFiles(const FileRequest& request, QWidget* parent, FilesCompletion completion)
{
    auto* dialog = new QFileDialog(parent, request.title,
                                   request.directory.isEmpty() ? QDir::homePath() : request.directory);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    switch (request.kind) {
    case FileRequest::Kind::openFile:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case FileRequest::Kind::saveFile:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setDefaultSuffix(request.defaultSuffix);
        if (!request.suggestedName.isEmpty())
            dialog->selectFile(request.suggestedName);
        break;
    case FileRequest::Kind::openFiles:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFiles);
        break;
    case FileRequest::Kind::openApplication:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        // The filter needs Qt's own dialog: a native one shows every file.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setProxyModel(new ApplicationFilter(dialog));
        break;
    case FileRequest::Kind::chooseFolder:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (!request.nameFilters.isEmpty())
        dialog->setNameFilters(request.nameFilters);
    if (!request.prompt.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, request.prompt);

    // finished comes once, whether a file was chosen or the dialog was cancelled.
    auto shared = std::make_shared<FilesCompletion>(std::move(completion));
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, request, shared](int result) {
        if (!*shared)
            return;
        QStringList chosen = dialog->selectedFiles();
        for (QString& path : chosen)
            path = completedPath(request, path);
        if (result == QDialog::Accepted && !chosen.isEmpty())
            (*shared)(chosen);
        else
            (*shared)(std::nullopt);
    });
    dialog->open();
}

} // namespace Platform
