#include "app/CStatusBarEx.h"

#include <QLabel>
#include <QPainter>

#include "app/AppTexts.h"
#include "comm/CComCom.h"
#include "project/CData.h"
#include "shell/ShellTexts.h"

// A pane that fills itself with its colour, draws a light-grey frame and
// centres its text on one line.
class StatusPaneLabel : public QLabel {
public:
    explicit StatusPaneLabel(const QString& text, QWidget* parent)
        : QLabel(text, parent), colour_(PaneColour::ButtonFace) {
        setAlignment(Qt::AlignCenter);
        setTextFormat(Qt::PlainText);
        SetTextAndWidth(text);
    }

    void SetTextAndWidth(const QString& text) {
        setText(text);
        const int width = text.isEmpty() ? 0 : fontMetrics().horizontalAdvance(text) + 12;
        setFixedWidth(width);
        setVisible(width > 0);
    }

    void SetColour(PaneColour colour) {
        if (colour_ == colour) return;
        colour_ = colour;
        update();
    }

    QColor Fill() const {
        if (colour_ == PaneColour::ButtonFace) return palette().color(QPalette::Button);
        return QColor::fromRgb(PaneColourRgb(colour_));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect box = rect().adjusted(0, 0, -1, -1);
        painter.fillRect(rect(), Fill());
        painter.setPen(QColor(192, 192, 192));
        painter.drawRect(box);
        painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText)
                                   : palette().color(QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }

private:
    PaneColour colour_;
};

CStatusBarEx::CStatusBarEx(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("statusBar"));
    const QString initial[kPaneCount] = {QString(),
                                         QString(15, QLatin1Char(' ')),
                                         ShellTexts::kScanTime.toString(),
                                         QString(4, QLatin1Char(' ')),
                                         QString(4, QLatin1Char(' ')),
                                         QString(8, QLatin1Char(' ')),
                                         QString(26, QLatin1Char(' ')),
                                         QString(12, QLatin1Char(' ')),
                                         QString(9, QLatin1Char(' ')),
                                         QString(9, QLatin1Char(' ')),
                                         QString(24, QLatin1Char(' ')),
                                         QString(44, QLatin1Char(' ')),
                                         AppTexts::kIndicatorCaps.toString(),
                                         AppTexts::kIndicatorNum.toString(),
                                         AppTexts::kIndicatorScroll.toString()};
    panes_.append(nullptr);
    for (int pane = 1; pane < kPaneCount; ++pane) {
        auto* label = new StatusPaneLabel(initial[pane], this);
        label->setObjectName(QStringLiteral("statusPane%1").arg(pane));
        // The key indicators show their text greyed: the lock states are not
        // reported to the program on every platform.
        if (pane >= 12) label->setEnabled(false);
        panes_.append(label);
        addPermanentWidget(label);
    }
    connect(&timer_, &QTimer::timeout, this, &CStatusBarEx::OnTimer);
    timer_.start(kRefreshMs);
}

void CStatusBarEx::OnTimer() {
    UpdatePanes();
    update();
    emit Refreshed();
}

void CStatusBarEx::UpdatePanes() {
    const CComCom& link = TheComCom();
    const CData& project = TheData();
    StatusPaneFacts facts;
    facts.state = link.state;
    facts.operation = link.operation;
    facts.monitorOnly = link.monitorOnly != 0;
    facts.projectOpen = project.open != 0;
    facts.modelName = project.model.name;
    facts.settingsText = link.GetSettingsText();
    ShowPanes(ComputeStatusPanes(facts));
}

void CStatusBarEx::ShowPanes(const StatusPanes& p) {
    const std::pair<int, const StatusPane*> shown[] = {{2, &p.scanTime}, {3, &p.mode},
                                                       {4, &p.runState}, {5, &p.systemState},
                                                       {10, &p.model},   {11, &p.link}};
    for (const auto& [pane, value] : shown) {
        StatusPaneLabel* label = panes_[pane];
        if (label->text() != value->text) label->SetTextAndWidth(value->text);
        label->SetColour(value->colour);
    }
}

QString CStatusBarEx::PaneText(int pane) const {
    return pane > 0 && pane < kPaneCount ? panes_[pane]->text() : QString();
}

QColor CStatusBarEx::PaneColor(int pane) const {
    return pane > 0 && pane < kPaneCount ? panes_[pane]->Fill() : QColor();
}

int CStatusBarEx::PaneWidth(int pane) const {
    return pane > 0 && pane < kPaneCount ? panes_[pane]->width() : 0;
}
