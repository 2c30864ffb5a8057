/*
 * Empties a model's three libraries together, or reads them in turn; one that fails does not stop
 * the next.
 */
#include "project/ProjectLibraries.h"

#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "model/DevTypeInfo.h"

void ProjectLibraries::Clear() const {
    insLib.Clear();
    memLib.Clear();
    keywordLib.Clear();
}

void LoadModelLibraries(const DevTypeInfo& model, const ProjectLibraries& libraries,
                        QStringList* messages) {
    QString error;
    if (!libraries.insLib.Load(model, &error) && messages) messages->append(error);
    libraries.memLib.Load(model.GetIniPath());
    // Cleared so that the instruction library's message cannot reappear as the keyword list's.
    error.clear();
    const QString keywordPath = model.GetIniPath(QStringLiteral("KwFile"));
    if (!libraries.keywordLib.Load(keywordPath, &error) && messages) messages->append(error);
}
