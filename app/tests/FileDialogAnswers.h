#pragma once

#include "dialogs/files/FileDialogs.h"

#include <vector>

// File choosers that answer what the test chose (an empty path cancels) and
// keep what they were asked. In force while the object lives.
class FileDialogAnswers : public CFileDialogs
{
public:
    FileDialogAnswers() { SetFileDialogs(this); }
    ~FileDialogAnswers() override { SetFileDialogs(nullptr); }

    bool GetOpenFileName(const SRequest& request, QString& path, int& filterIndex) override
    {
        return Answer(request, path, filterIndex);
    }
    bool GetOpenFileNames(const SRequest& request, QStringList& paths, int& filterIndex) override
    {
        QString chosen;
        if (!Answer(request, chosen, filterIndex))
            return false;
        paths = {chosen};
        return true;
    }
    bool GetSaveFileName(const SRequest& request, QString& path, int& filterIndex) override
    {
        return Answer(request, path, filterIndex);
    }

    QString path;         // the next answer
    int filterIndex = -1; // the filter chosen; -1 keeps the request's
    std::vector<SRequest> requests;

private:
    bool Answer(const SRequest& request, QString& chosen, int& index)
    {
        requests.push_back(request);
        chosen = path;
        index = filterIndex < 0 ? request.filterIndex : filterIndex;
        return !path.isEmpty();
    }
};
