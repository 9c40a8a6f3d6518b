#include "Platform/FilePresenter.h"

#include "Platform/Simulated/SimulatedPlatform.h"

namespace Platform {

void FilePresenter::present(const FileRequest& request, QWidget* parent, Completion completion)
{
    SimulatedFiles::record(request, parent, std::move(completion));
}

void FilePresenter::presentFiles(const FileRequest& request, QWidget* parent, FilesCompletion completion)
{
    SimulatedFiles::recordFiles(request, parent, std::move(completion));
}

} // namespace Platform
