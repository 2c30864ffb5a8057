#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "model/DevTypeInfo.h"
#include "model/ModelLibraries.h"

class CDevLib;
class CInsLib;
class CKeywordLib;
class CMemLib;
struct ProjectFileContext;

// What the readers under the fuzzer read besides their input: the sample
// model catalogue and the libraries of one sample controller (with its
// G-code definitions), read once from the program directory and installed as
// the global objects; and a scratch file for readers that take a path.
class FuzzWorld {
public:
    static FuzzWorld& Get();

    const CDevLib& DevLib() const;
    const DevTypeInfo& Model() const { return model_; }
    ModelLibraries Libraries() const;
    // A context whose loader hands out copies of the libraries read once.
    ProjectFileContext ProjectContext();

    // Writes `bytes` to this process's scratch file with the given
    // extension and returns its path.
    QString ScratchFile(const QByteArray& bytes, const QString& extension);

    FuzzWorld(const FuzzWorld&) = delete;
    FuzzWorld& operator=(const FuzzWorld&) = delete;

private:
    FuzzWorld();
    struct Globals;

    std::unique_ptr<Globals> globals_;
    DevTypeInfo model_;
    QString scratchDir_;
};

inline QByteArray FuzzBytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}
