/*
 * Shared base for the project tests: it owns the model libraries and the catalogue, and hands out
 * the context that saving, loading and building need. A load runs the context's loader, which
 * overwrites the fixture's libraries from a cache, so the libraries reflect the last model loaded.
 */
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <map>

#include "ArchiveBytes.h"
#include "SampleProjectBuilder.h"
#include "TestSupport.h"
#include "common/GlobalObject.h"
#include "model/CDevLib.h"
#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "project/CData.h"
#include "project/ProjectFileContext.h"

// The model libraries installed as the globals (device texts are parsed
// against the global table), the catalogue of the sample data and a context
// whose loader hands out copies of libraries read once per model.
class ProjectFileTest : public ::testing::Test {
protected:
    ProjectFileContext Context(QStringList* messages = nullptr) {
        ProjectFileContext context{devLib, {*insLib, *memLib, *keywordLib}};
        // The loader captures this, so a context must not outlive its fixture.
        context.loadLibraries = [this](const DevTypeInfo& model, const ProjectLibraries& libs,
                                       QStringList* out) {
            Cached& cached = cache_[model.name];
            if (!cached.read) {
                // Reading goes into scratch libraries, which are copied into the cache before this
                // scope ends.
                ScopedGlobal<CInsLib> ins;
                ScopedGlobal<CMemLib> mem;
                ScopedGlobal<CKeywordLib> keywords;
                LoadModelLibraries(model, {*ins, *mem, *keywords}, &cached.messages);
                cached.insLib = *ins;
                cached.memLib = *mem;
                cached.keywordLib = *keywords;
                cached.read = true;
            }
            libs.insLib = cached.insLib;
            libs.memLib = cached.memLib;
            libs.keywordLib = cached.keywordLib;
            // Messages are kept with the cache, so a repeated load reports them again.
            if (out) *out += cached.messages;
        };
        context.messages = messages;
        return context;
    }

    static QByteArray SampleFile(const QString& name) {
        return TestSupport::ReadAll(
            QDir(TestSupport::DataDir()).filePath(QStringLiteral("samples/") + name));
    }

    // A sample project built afresh into `data`.
    void BuildSample(CData& data, const QString& model) {
        QString error;
        // A failure here returns from this helper alone; a test body that called it carries on.
        ASSERT_TRUE(SampleProjects::Build(data, model, Context(), &error)) << error.toStdString();
    }

    ScopedGlobal<CMemLib> memLib;
    ScopedGlobal<CInsLib> insLib;
    ScopedGlobal<CKeywordLib> keywordLib;
    CDevLib devLib;

private:
    struct Cached {
        bool read = false;
        CInsLib insLib;
        CMemLib memLib;
        CKeywordLib keywordLib;
        QStringList messages;
    };
    // Keyed by name, so two models of the same name would share one set of libraries.
    std::map<QString, Cached> cache_;
};
