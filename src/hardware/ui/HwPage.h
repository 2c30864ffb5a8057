#pragma once

#include <QString>
#include <QWidget>

#include "hardware/HwPageRules.h"
#include "hardware/ui/HwEditContext.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QVBoxLayout;
struct IoSettings;

// Shows a message of the hardware window (a warning box unless the context
// routes messages elsewhere).
void ShowHwMessage(const HwEditContext& context, QWidget* parent, const QString& text);

// A property page of the hardware view. It edits the configuration directly:
// Load shows the stored values, and each control commits what it shows the
// moment it is changed or left. Module pages edit right module
// `moduleIndex`; they do nothing while it is not a valid index.
class HwPage : public QWidget {
public:
    HwPage(const HwEditContext& context, QWidget* parent);

    virtual void Load() {}
    int moduleIndex = -1;

protected:
    CHWConfg& Config() const;
    const DevTypeInfo& Model() const;
    void MarkModified() const;
    // The module's settings, or null when moduleIndex is not valid.
    IoSettings* ModuleIo() const;
    // The page's layout with the header line at the top.
    QVBoxLayout* PageLayout() const { return layout_; }
    void AddHeader(QStringView text);
    // A bold, centred column title of a page's table.
    static QLabel* ColumnTitle(QStringView text, QWidget* parent);
    // The "默认值" button: `reload` re-reads the page's ini keys, then the
    // project is marked modified and the page reloaded.
    void AddDefaultsButton(std::function<void()> reload);
    // An integer edit that commits when it loses the focus or Enter is
    // pressed: `commit` gets the typed value and returns false to have the
    // stored value shown again. Messages of a commit on leaving show once the
    // focus has moved, never from inside the focus change.
    QLineEdit* IntEdit(std::function<bool(qint64)> commit);
    // Shows a message about a commit (see IntEdit).
    void Report(const QString& text);
    // Shows the range message for a value outside `range`.
    void RangeMessage(HwPageRules::IntRange range);
    // An edit's integer, or false after the standard integer-entry message.
    bool ReadInt(QLineEdit* edit, qint64& value);
    // Guard against the commits that a load sets off.
    bool loading = false;

    HwEditContext context_;

private:
    QVBoxLayout* layout_;
    bool reportLater_ = false;
};
