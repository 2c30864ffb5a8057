#pragma once

#include <QStringList>

#include "../compile/CompileFixture.h"
#include "ladder/CLadder.h"
#include "ladder/LadderCode.h"
#include "ladder/LdWalk.h"

// A ladder program over the sample model, networks built by hand from
// instruction texts, and the compiled lists as readable texts.
class LadderCompileTest : public CompileTest {
protected:
    LadderCompileTest() : program_(NewProgram(PK_MAIN, 0)) { program_->language = PL_LADDER; }

public:
    // One network under construction: nodes are owned by the graph once an
    // element ends at them.
    struct Graph {
        const CInsLib* insLib;
        std::unique_ptr<LdNetwork> network = std::make_unique<LdNetwork>();
        LdNode* root = nullptr;

        explicit Graph(const CInsLib& lib) : insLib(&lib) {
            network->root.reset(new LdNode);
            root = network->root.get();
        }
        static LdNode* Node() { return new LdNode; }
        // An element from `start` to `end` (null: the right rail), last in
        // both lists.
        LdElement* Put(LdNode* start, LdNode* end, const QString& text) const {
            std::unique_ptr<LdElement> element = CLadder::ParseInstructionText(text, *insLib);
            EXPECT_TRUE(element) << text.toStdString();
            LdElement* raw = element.get();
            raw->startNode = start;
            raw->endNode = end;
            start->outgoing.push_back(std::move(element));
            if (end) end->incoming.push_back(raw);
            return raw;
        }
    };

protected:
    Graph NewGraph() const { return Graph(insLib_); }

    // A network of contacts in series ending in one output (or, for a single
    // text, that element alone from the rail).
    LdNetwork& Rung(const QStringList& texts) {
        Graph graph = NewGraph();
        LdNode* at = graph.root;
        for (qsizetype i = 0; i + 1 < texts.size(); ++i) {
            LdNode* next = Graph::Node();
            graph.Put(at, next, texts[i]);
            at = next;
        }
        graph.Put(at, nullptr, texts.back());
        return Add(std::move(graph));
    }

    // Lays the network out and appends it to the program.
    LdNetwork& Add(Graph&& graph) {
        CLadder::LayoutNetwork(*graph.network, Ladder().Metrics(), true);
        Ladder().Networks().push_back(std::move(graph.network));
        return *Ladder().Networks().back();
    }

    CLadder& Ladder() { return program_->GetLadder(); }

    // "MNEMONIC op op" per instruction of a compiled list.
    static QStringList Texts(const std::vector<LdElement>& list) {
        QStringList texts;
        for (const LdElement& element : list) {
            QString text = element.mnemonic;
            for (const LdOperand& operand : element.operands)
                text += u' ' + operand.text;
            texts.append(text);
        }
        return texts;
    }

    // The compiled list of network `index` (disabled networks skipped).
    QStringList CompiledList(std::size_t index, bool includeDisabled = false) {
        static_cast<void>(
            Ladder().CompileNetworks(includeDisabled, insLib_, nullptr, false, nullptr));
        QStringList texts = Texts(Ladder().CompiledData().at(index).list);
        Ladder().FreeCompiledData();
        return texts;
    }

    // The compile of the program: counts added; the code in `program_->code`.
    ILCheckCounts CompileLadder(bool visible = true) {
        ILCheckCounts counts;
        lastResult_ = CompileLD(*program_, libs_, &memUse_, out_, counts, visible, true).generated;
        return counts;
    }

    // Every output line's text.
    QStringList OutputTexts() const {
        QStringList texts;
        for (int i = 0; i < out_.Count(); ++i)
            texts.append(out_.Line(i).text);
        return texts;
    }

    std::unique_ptr<CProgram> program_;
};
