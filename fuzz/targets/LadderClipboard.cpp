// Ladder networks posted on the clipboard under our own format, pasted into
// a new program through the editor, then undone and redone.
#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "ladder/CLadder.h"
#include "ladder/LdEditor.h"
#include "ladder/LdEditorHost.h"

namespace {

// Stands in for the editor's window. It remembers the text last shown, even after the box is
// hidden, reports no selection and a fixed 800 by 600 client area, and ignores repaints and
// messages.
class QuietHost : public LdEditorHost {
public:
    void ShowEditBox(const LdHit&, const QString& text, qint32, qint32) override { text_ = text; }
    void HideEditBox() override {}
    QString EditBoxText() const override { return text_; }
    bool EditBoxHasSelectedText() const override { return false; }
    qint32 EditBoxSelectionEnd() const override { return 0; }
    QString EditBoxSelectedText() const override { return {}; }
    qint32 ClientWidth() const override { return 800; }
    qint32 ClientHeight() const override { return 600; }
    void Repaint() override {}
    void ShowMessage(const QString&) override {}

private:
    QString text_;
};

}  // namespace

KORVANE_FUZZ_TARGET(LadderClipboard) {
    const ModelLibraries libs = FuzzWorld::Get().Libraries();
    CLadder ladder;
    ladder.InitNew(libs.insLib);
    QuietHost host;
    // The ladder and the host are declared before the editor, so they are destroyed after it.
    LdEditor editor(ladder, libs.insLib, host);
    QString error;
    // The remaining steps run only on an accepted paste. Everything is selected first so that the
    // copy covers the pasted networks, and the copy comes before Undo takes them out again.
    if (editor.PasteNetworks(FuzzBytes(data, size), &error)) {
        editor.SelectAll();
        static_cast<void>(editor.CopyNetworks());
        static_cast<void>(editor.Undo());
        static_cast<void>(editor.Redo());
    }
    return 0;
}
