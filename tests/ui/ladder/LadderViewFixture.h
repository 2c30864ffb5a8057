/*
 * Gives a ladder view test its program, a window created on demand, and callbacks that take the
 * place of the surrounding application. The constructor fills the device table and the instruction
 * library before the keywords derived from them, then installs process-wide hooks for the
 * completion popup and for dialogs; the destructor takes them down again. Tests build rungs
 * through the view's editor, send keys to whichever box is open, and read back the ladder, the
 * counters and the recorded dialog texts.
 */
#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QMap>
#include <QTest>

#include "CatalogueLibrary.h"
#include "DeviceTable.h"
#include "LadderQueries.h"
#include "ScriptedPrompts.h"
#include "app/CompletionPopupFilter.h"
#include "common/GlobalObject.h"
#include "ladder/LdWalk.h"
#include "ladder/ui/CLdAssist.h"
#include "ladder/ui/CLdEdit.h"
#include "ladder/ui/CViewLD.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "program/CProgram.h"
#include "program/ui/CAssist.h"
#include "program/ui/CAstEdit.h"
#include "shell/LastFindTexts.h"

// A ladder view over one program of its own, with device comments from a
// small table, the completion popup served as the main window serves it,
// and the modal dialogs scripted.
class LadderViewTest : public ::testing::Test {
protected:
    // The display switches are shared between ladders, so they are copied before a test can change
    // them and written back by the destructor.
    LadderViewTest() : savedDisplay_(CLadder::SharedDisplay()), insLib_(CatalogueLibrary()) {
        LoadDeviceTable(*memLib_);
        program_.InitLadder(insLib_);
        comments_.insert(QStringLiteral("X0.0"), QStringLiteral("启动按钮"));
        comments_.insert(QStringLiteral("X0.1"), QStringLiteral("停止按钮"));
        comments_.insert(QStringLiteral("Y0.0"), QStringLiteral("电机"));
        comments_.insert(QStringLiteral("D100"), QStringLiteral("设定值"));
        LoadCatalogueKeywords(keywords_, insLib_);
        CAssist::FillFromLibraries(keywords_, insLib_);
        qApp->installEventFilter(&popupFilter_);
        CAssist::SetHost([this](QWidget* popup, QWidget* keyTarget) {
            popupFilter_.SetPopup(popup, keyTarget);
        });
        // Text and mode are recorded before the hook runs, so the lists keep the state the dialog
        // opened with even if the hook edits it. With no hook set the dialog counts as rejected.
        CViewLD::SetDialogRunner([this](QDialog& dialog) {
            if (auto* assist = dynamic_cast<CLdAssist*>(&dialog)) {
                assistTexts_ << assist->InstructionText();
                assistModes_ << assist->Mode();
                if (assistHook_) return assistHook_(*assist);
                return int(QDialog::Rejected);
            }
            return gotoAnswer_ ? gotoAnswer_(dialog) : int(QDialog::Rejected);
        });
    }
    ~LadderViewTest() override {
        // The popup is hidden and the view destroyed while the callbacks still work. The callbacks
        // capture this object, so they must be cleared before its members go.
        if (CAssist* popup = CAssist::Existing()) popup->HidePopup();
        view_.reset();
        CAssist::SetHost({});
        qApp->removeEventFilter(&popupFilter_);
        CViewLD::SetDialogRunner({});
        CLadder::SharedDisplay() = savedDisplay_;
    }

    // The callbacks hold `this` and the bare program pointer, so a view built on the context must
    // not outlive either. The item code is ignored: the given program is returned for any code.
    LadderViewContext Context(CProgram* program) {
        LadderViewContext context;
        context.program = [program](ProjectItemCode) { return program; };
        context.insLib = [this]() -> const CInsLib& { return insLib_; };
        context.markModified = [this] { ++modified_; };
        context.isOnline = [this] { return online_; };
        context.compile = [this](CProgram&) { ++compiles_; };
        context.parse = [this](const QString& text, CMem& device, QString& formatted) {
            // On failure `formatted` is left untouched.
            if (!device.Parse(text, nullptr, *memLib_)) return false;
            formatted = device.Format(*memLib_);
            return true;
        };
        context.deviceComment = [this](const CMem& device) {
            // A device without an entry yields an empty string.
            return comments_.value(device.Format(*memLib_));
        };
        return context;
    }

    // Created on the first call, so a test can set the shared display switches beforehand; later
    // calls return the same window.
    CViewLD& View() {
        if (!view_) {
            view_ = std::make_unique<CViewLD>(ProgramItemCode(PK_MAIN, 0), Context(&program_));
            view_->resize(900, 600);
            view_->show();
            QApplication::setActiveWindow(view_.get());
            view_->setFocus();
        }
        return *view_;
    }
    CLadder& Ladder() { return program_.GetLadder(); }
    LdEditor& Editor() { return *View().Editor(); }
    // at() throws on an index past the end.
    LdNetwork& Net(std::size_t i) { return *Ladder().Networks().at(i); }

    // Where keys go: the open box, else the view.
    QWidget* KeyTarget() {
        if (View().OperandBox()->isVisible()) return View().OperandBox();
        if (View().CommentBox()->isVisible()) return View().CommentBox();
        return &View();
    }
    void Key(Qt::Key key, int times = 1) {
        // The target is looked up again for each press, because a key may open or close a box.
        for (int i = 0; i < times; ++i)
            QTest::keyClick(KeyTarget(), key);
    }

    // Types `text` at the selection and places it by `mode`.
    void Type(const QString& text, int mode) {
        LdInsertRequest request = Editor().RequestForTyping(u'A');
        ASSERT_NE(request.network, nullptr) << text.toStdString();
        ASSERT_TRUE(Editor().PlaceInstruction(request, text, mode, true)) << text.toStdString();
    }
    // Replaces the first element of an existing network with the coil (mode 2), then enters each
    // contact at the selection the previous step left (mode 0). Filling the last network leaves a
    // further one behind it, so rungs 0, 1 and 2 can be built in turn.
    void Rung(std::size_t index, const QStringList& contacts, const QString& coil) {
        LdNetwork& network = Net(index);
        Ladder().ClearSelection(0, nullptr, false);
        network.root->outgoing.front()->flags |= LdElement::Selected;
        Type(coil, 2);
        for (const QString& contact : contacts)
            Type(contact, 0);
        Ladder().ClearSelection(0, nullptr, false);
    }
    static LdElement* Find(const LdNetwork& network, const QString& text) {
        return LadderQueries::FindByOperand(network, text);
    }
    // The centre of an element's symbol band in view coordinates.
    QPoint SymbolPoint(std::size_t network, const LdElement& element) {
        return LadderQueries::SymbolPoint(Ladder(), network, element);
    }

    CLadder::DisplaySwitches savedDisplay_;
    ScopedGlobal<CMemLib> memLib_;
    ScopedGlobal<LastFindTexts> lastFind_;
    ScriptedPrompts prompts_;
    // Declared ahead of the keywords and the program, which are set up from it and so are
    // destroyed first.
    CInsLib insLib_;
    CKeywordLib keywords_;
    CompletionPopupFilter popupFilter_;
    CProgram program_;
    QMap<QString, QString> comments_;
    std::unique_ptr<CViewLD> view_;
    bool online_ = false;
    int modified_ = 0;
    int compiles_ = 0;
    QStringList assistTexts_;
    QList<qint32> assistModes_;
    std::function<int(CLdAssist&)> assistHook_;
    std::function<int(QDialog&)> gotoAnswer_;
};
