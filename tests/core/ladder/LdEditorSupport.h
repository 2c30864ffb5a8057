#pragma once

// A ladder editor over a program with the built-in instruction catalogue, a
// host that records the boxes it is asked to show, and helpers that build
// rungs through the editor's own instruction entry.

#include <gtest/gtest.h>
#include <QStringList>

#include "CatalogueLibrary.h"
#include "LadderQueries.h"
#include "ladder/CLadder.h"
#include "ladder/LdEditor.h"
#include "ladder/LdEditorHost.h"
#include "ladder/LdElementKind.h"
#include "ladder/LdWalk.h"
#include "model/CInsLib.h"

class RecordingHost : public LdEditorHost {
public:
    void ShowEditBox(const LdHit& target, const QString& shown, qint32 start, qint32 end) override {
        open = true;
        kind = target.kind;
        text = shown;
        selectionStart = start;
        selectionEnd = end;
    }
    void HideEditBox() override { open = false; }
    QString EditBoxText() const override { return text; }
    bool EditBoxHasSelectedText() const override { return selectionEnd > selectionStart; }
    qint32 EditBoxSelectionEnd() const override { return selectionEnd; }
    QString EditBoxSelectedText() const override {
        return text.mid(selectionStart, selectionEnd - selectionStart);
    }
    qint32 ClientWidth() const override { return 800; }
    qint32 ClientHeight() const override { return 600; }
    void Repaint() override { ++repaints; }
    void ShowMessage(const QString& message) override { messages << message; }

    bool open = false;
    LdHitKind kind = LdHitKind::Nothing;
    QString text;
    qint32 selectionStart = 0;
    qint32 selectionEnd = 0;
    int repaints = 0;
    QStringList messages;
};

class LdEditorTest : public ::testing::Test {
protected:
    LdEditorTest() : savedDisplay_(CLadder::SharedDisplay()), insLib_(CatalogueLibrary()) {
        ladder_.InitNew(insLib_);
        editor_.SetModifiedNotifier([this] { ++modified_; });
    }
    ~LdEditorTest() override { CLadder::SharedDisplay() = savedDisplay_; }

    LdNetwork& Net(std::size_t index) { return *ladder_.Networks().at(index); }

    static QStringList Elements(const LdNetwork& network) {
        return LadderQueries::ElementTexts(network);
    }
    static LdElement* Find(const LdNetwork& network, const QString& text) {
        return LadderQueries::FindByOperand(network, text);
    }

    void Select(LdNetwork& network, LdElement* element) {
        editor_.CloseEditBox();
        ladder_.ClearSelection(0, nullptr, false);
        element->flags |= LdElement::Selected;
        (void)network;
    }

    void SelectWire(LdElement* element) {
        editor_.CloseEditBox();
        ladder_.ClearSelection(0, nullptr, false);
        element->flags |= LdElement::BlockSelected;
    }

    // Types `text` at the selection and places it by `mode`.
    bool Type(const QString& text, qint32 mode) {
        LdInsertRequest request = editor_.RequestForTyping(u'A');
        if (request.network == nullptr) return false;
        request.text = text;
        return editor_.PlaceInstruction(request, text, mode, true);
    }

    // Network `index` becomes the rung `contacts...` - coil: the NOP is
    // replaced by the coil and the contacts go in front of it in order.
    void Rung(std::size_t index, const QStringList& contacts, const QString& coil) {
        LdNetwork& network = Net(index);
        Select(network, network.root->outgoing.front().get());
        ASSERT_TRUE(Type(coil, 2)) << coil.toStdString();
        for (const QString& contact : contacts) {
            ASSERT_TRUE(Type(contact, 0)) << contact.toStdString();
        }
        ladder_.ClearSelection(0, nullptr, false);
    }

    CLadder::DisplaySwitches savedDisplay_;
    CInsLib insLib_;
    CLadder ladder_;
    RecordingHost host_;
    LdEditor editor_{ladder_, insLib_, host_};
    int modified_ = 0;
};
