#pragma once

#include <QStringList>
#include <functional>

class CInsLib;
class CKeywordLib;
class CMemLib;
struct DevTypeInfo;

// The three model libraries of the project's model, as the project reloads
// them: emptied and read again as a whole for a change of model and when a
// project file is read.
struct ProjectLibraries {
    CInsLib& insLib;
    CMemLib& memLib;
    CKeywordLib& keywordLib;

    void Clear() const;
};

// Reads the model's libraries into `libraries` (emptied before): the
// instruction library, the device kinds of the model ini, and the keyword list
// of the file the ini names under "KwFile". The messages of files that could
// not be read are appended to `messages`; their libraries stay empty.
using ModelLibraryLoader = std::function<void(
    const DevTypeInfo& model, const ProjectLibraries& libraries, QStringList* messages)>;

// The loader over the model's own files.
void LoadModelLibraries(const DevTypeInfo& model, const ProjectLibraries& libraries,
                        QStringList* messages);
