// The instruction-list editor on the longest program (65,535 lines): opening
// its window with the first paint, painting one screen, a keystroke with its
// repaint and a page-down with its repaint, each against the same on a
// 1,000-line program (a step proportional to the length would show as a
// ratio); and find in programs over the largest project (20 main programs,
// 60 function blocks, 6 interrupt programs, among them the 65,535-line one).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "CatalogueLibrary.h"
#include "SampleProjectBuilder.h"
#include "common/GlobalObject.h"
#include "model/CDevLib.h"
#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "output/OutputList.h"
#include "program/CProGro.h"
#include "program/FindInPrograms.h"
#include "program/ui/CAssist.h"
#include "program/ui/CViewIL.h"
#include "project/CData.h"

namespace {

// The application lives until the process ends.
void EnsureApplication() {
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_il";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// One program group with one instruction-list main program of `lines` lines,
// the catalogue as the model's library and keywords.
struct Editor {
    explicit Editor(int lines) {
        EnsureApplication();
        QStringList words;
        for (const InsGroup& group : insLib.Groups())
            for (const InsRecord& record : group.records)
                words.append(record.mnemonic);
        keywords.LoadText(words.join(u'\n'));
        CAssist::FillFromLibraries(keywords, insLib);
        NewProgramSettings settings;
        settings.language = PL_IL;
        program = group.CreateProgram(PK_MAIN, settings, insLib, nullptr);
        QStringList text;
        text.reserve(lines);
        for (int i = 0; i < lines; ++i)
            text.append(i % 4 == 0   ? QStringLiteral("LD\tX%1\t// step %2").arg(i % 64).arg(i)
                        : i % 4 == 1 ? QStringLiteral("AND\tM%1").arg(i % 1000)
                        : i % 4 == 2 ? QStringLiteral("MOV\tD%1\tD%2").arg(i % 500).arg(i % 700)
                                     : QStringLiteral("OUT\tY%1").arg(i % 32));
        CILData& il = program->GetIL();
        il.InitEmpty();
        il.InsertTextAtCaret(text);
        il.SetCaret({0, 0});
        il.SetAnchor({0, 0});
    }

    std::unique_ptr<CViewIL> Open() {
        ProgramViewAccess access;
        access.programs = [this]() -> CProGro& { return group; };
        access.libraries = [this] { return ModelLibraries{memLib, insLib, keywords}; };
        auto view = std::make_unique<CViewIL>(program->GetItemCode(), access);
        view->resize(1280, 900);
        view->show();
        view->setFocus();
        return view;
    }

    CMemLib memLib;
    CInsLib insLib = CatalogueLibrary();
    CKeywordLib keywords;
    CProGro group;
    CProgram* program = nullptr;
};

Editor& EditorOf(int lines) {
    static Editor* small = nullptr;
    static Editor* large = nullptr;
    Editor*& editor = lines > 1000 ? large : small;
    if (!editor) editor = new Editor(lines);
    return *editor;
}

void Paint(CViewIL& view, QImage& image) {
    view.viewport()->render(&image);
}

void Key(QWidget& target, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&target, &press);
}

void BM_OpenAndFirstPaint(benchmark::State& state) {
    Editor& editor = EditorOf(int(state.range(0)));
    QImage image(1280, 900, QImage::Format_RGB32);
    for (auto _ : state) {
        std::unique_ptr<CViewIL> view = editor.Open();
        Paint(*view, image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_OpenAndFirstPaint)->Arg(1000)->Arg(65535)->Unit(benchmark::kMillisecond);

// One screen painted with the caret in the middle of the program.
void BM_PaintScreen(benchmark::State& state) {
    Editor& editor = EditorOf(int(state.range(0)));
    std::unique_ptr<CViewIL> view = editor.Open();
    view->GotoLine(int(state.range(0)) / 2);
    QImage image(1280, 900, QImage::Format_RGB32);
    for (auto _ : state) {
        Paint(*view, image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintScreen)->Arg(1000)->Arg(65535)->Unit(benchmark::kMillisecond);

// A character typed in the middle of the program (each its own undo step,
// with the completion popup's lookup) and the repaint; every other one is a
// Backspace, so that the program keeps its size.
void BM_KeystrokeAndRepaint(benchmark::State& state) {
    Editor& editor = EditorOf(int(state.range(0)));
    std::unique_ptr<CViewIL> view = editor.Open();
    view->GotoLine(int(state.range(0)) / 2);
    QImage image(1280, 900, QImage::Format_RGB32);
    bool type = true;
    for (auto _ : state) {
        if (type)
            Key(*view, Qt::Key_M, QStringLiteral("M"));
        else
            Key(*view, Qt::Key_Backspace);
        type = !type;
        Paint(*view, image);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (CAssist* popup = CAssist::Existing()) popup->HidePopup();
}
BENCHMARK(BM_KeystrokeAndRepaint)->Arg(1000)->Arg(65535)->Unit(benchmark::kMillisecond);

// Page Down through the program with the repaint, wrapping to the top.
void BM_PageDownAndRepaint(benchmark::State& state) {
    Editor& editor = EditorOf(int(state.range(0)));
    std::unique_ptr<CViewIL> view = editor.Open();
    view->GotoLine(0);
    QImage image(1280, 900, QImage::Format_RGB32);
    const int last = int(state.range(0)) - 1;
    for (auto _ : state) {
        if (editor.program->GetIL().GetCaret().line >= last) view->GotoLine(0);
        Key(*view, Qt::Key_PageDown);
        Paint(*view, image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PageDownAndRepaint)->Arg(1000)->Arg(65535)->Unit(benchmark::kMillisecond);

// The largest project, built once through the sample-project builder.
struct MaximalProject {
    MaximalProject() {
        ProjectFileContext context{devLib, {*insLib, *memLib, *keywordLib}};
        context.loadLibraries = LoadModelLibraries;
        QString error;
        if (!SampleProjects::BuildMaximal(data, QStringLiteral("KR2-24T"), context, &error)) {
            std::fprintf(stderr, "cannot build the project: %s\n", qPrintable(error));
            std::exit(1);
        }
    }

    ScopedGlobal<CMemLib> memLib;
    ScopedGlobal<CInsLib> insLib;
    ScopedGlobal<CKeywordLib> keywordLib;
    CDevLib devLib;
    CData data;
};

MaximalProject& Project() {
    // The catalogue is read from the program folder when it is made.
    if (qEnvironmentVariableIsEmpty("KORVANE_PROGRAM_DIR"))
        qputenv("KORVANE_PROGRAM_DIR", KORVANE_BENCH_PROGRAM_DIR);
    static MaximalProject* project = new MaximalProject;
    return *project;
}

void BM_FindInProgramsMaximal(benchmark::State& state) {
    MaximalProject& project = Project();
    const bool wholeWord = state.range(0) != 0;
    OutputList out;
    int hits = 0;
    for (auto _ : state) {
        out.Clear();
        hits = FindInPrograms(project.data.ProGro(), nullptr, QStringLiteral("x1"), false,
                              wholeWord, out);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    state.counters["lines"] = out.Count();
}
BENCHMARK(BM_FindInProgramsMaximal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
