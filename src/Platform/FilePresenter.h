#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace Platform {

struct FileRequest {
    // openFiles: one or more existing files, through presentFiles. An application is an
    // executable file or a desktop entry (".desktop").
    enum class Kind { openFile, saveFile, chooseFolder, openFiles, openApplication };

    Kind kind = Kind::openFile;
    QString title;
    // The folder shown first; empty: the user's home folder.
    QString directory;
    // The name proposed by a save dialog.
    QString suggestedName;
    // Name filters as Qt writes them ("JSON (*.json)"); empty: every file.
    QStringList nameFilters;
    // The suffix (without the dot) a saved name is given when it lacks it: "json" makes
    // "backup" into "backup.json" and leaves "backup.json" alone.
    QString defaultSuffix;
    // The text of the button that confirms; empty: the dialog's own.
    QString prompt;
};

// Open, save and folder pickers over a window. `present` returns at once; the completion runs
// once, later, on the main thread, with the chosen path or none when the user cancelled. A
// picker whose parent is destroyed first closes with it and never completes. The desktop half
// opens a non-modal QFileDialog; the simulated half records the request for a test to answer
// (SimulatedPlatform.h). Main thread.
class FilePresenter {
public:
    using Completion = std::function<void(std::optional<QString> path)>;
    // The chosen paths in the picker's order, or none when the user cancelled.
    using FilesCompletion = std::function<void(std::optional<QStringList> paths)>;

    FilePresenter() = default;
    FilePresenter(const FilePresenter&) = delete;
    FilePresenter& operator=(const FilePresenter&) = delete;

    void present(const FileRequest& request, QWidget* parent, Completion completion);
    // The same for a request that may choose several files.
    void presentFiles(const FileRequest& request, QWidget* parent, FilesCompletion completion);

    // The path a save request ends with: `path` with the request's default suffix added
    // when its file name lacks it. Other kinds keep the path unchanged.
    static QString completedPath(const FileRequest& request, const QString& path);
    // What an application request offers: a desktop entry or an executable file.
    static bool isApplicationFile(const QString& path);
};

} // namespace Platform
