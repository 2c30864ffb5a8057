/*
 * Shows the live state of the selected servo drive and sends its commands over the link. Buttons
 * go through Send or SendToggle, while jogging is polled: a timer hands the pressed state of the
 * two direction buttons to ServoJog, which decides on a command or a message. Incoming states
 * reach ShowServoState, which also renames the toggle buttons. Those captions are the page's only
 * record of what the next click asks for, so UpdateControls puts them back when the page goes
 * offline.
 */
#include "network/ui/CDlgQZCanDebug.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "network/CANNode.h"
#include "network/CNetQZCAN.h"
#include "network/NetworkTexts.h"
#include "network/QZCanLink.h"
#include "network/ServoStatusDisplay.h"
#include "network/ui/CViewQZCanCfg.h"
#include "network/ui/EditEx.h"

namespace T = NetworkTexts;

namespace {

const QColor kGreen(0x80, 0xFF, 0x80);
// Command codes, handed unchanged to RequestServoCommand. The numbers are not consecutive, so none
// can be derived from another.
constexpr quint8 kCodeOrigin = 1;
constexpr quint8 kCodeForwardLimit = 2;
constexpr quint8 kCodeReverseLimit = 3;
constexpr quint8 kCodeEnable = 7;
constexpr quint8 kCodeFaultReset = 9;
constexpr quint8 kCodeHoming = 10;

QPushButton* Button(QStringView caption, QWidget* parent) {
    return new QPushButton(caption.toString(), parent);
}

QLineEdit* ReadOnlyEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

// The caption must follow the reported state, since SendToggle reads it back to choose the value.
// With an empty caption the button keeps its last action.
void ShowField(EditEx* edit, const ServoStatusDisplay::Field& field, QPushButton* button) {
    edit->setText(field.text);
    edit->SetBackColor(field.green ? kGreen : QColor(Qt::white));
    if (!field.caption.isEmpty()) button->setText(field.caption);
}

}  // namespace

CDlgQZCanDebug::CDlgQZCanDebug(CViewQZCanCfg& view, QWidget* parent)
    : QWidget(parent), view_(view) {
    auto* onlineBox = new QGroupBox(T::kDebugOnlineGroup.toString(), this);
    auto* online = new QGridLayout(onlineBox);
    fault_ = ReadOnlyEdit(onlineBox);
    faultReset_ = Button(T::kDebugFaultReset, onlineBox);
    programPosition_ = ReadOnlyEdit(onlineBox);
    machinePosition_ = ReadOnlyEdit(onlineBox);
    online->addWidget(new QLabel(T::kDebugFault.toString(), onlineBox), 0, 0);
    online->addWidget(fault_, 0, 1);
    online->addWidget(faultReset_, 0, 2);
    online->addWidget(new QLabel(T::kDebugProgramPos.toString(), onlineBox), 1, 0);
    online->addWidget(programPosition_, 1, 1);
    online->addWidget(new QLabel(T::kDebugMachinePos.toString(), onlineBox), 2, 0);
    online->addWidget(machinePosition_, 2, 1);

    auto* jogBox = new QGroupBox(T::kDebugJogGroup.toString(), this);
    auto* jog = new QGridLayout(jogBox);
    // The toggle buttons start with their setting captions, so a click before the first status
    // arrives asks to set, with value 1.
    enable_ = Button(T::kServoEnable, jogBox);
    enableState_ = new EditEx(jogBox);
    speed_ = new QLineEdit(T::kDebugJogSpeedDefault.toString(), jogBox);
    ramp_ = new QLineEdit(T::kDebugJogRampDefault.toString(), jogBox);
    forward_ = Button(T::kDebugForward, jogBox);
    reverse_ = Button(T::kDebugReverse, jogBox);
    jog->addWidget(enable_, 0, 0);
    jog->addWidget(enableState_, 0, 1, 1, 2);
    jog->addWidget(new QLabel(T::kDebugJogSpeed.toString(), jogBox), 1, 0);
    jog->addWidget(speed_, 1, 1);
    jog->addWidget(new QLabel(T::kDebugJogSpeedUnit.toString(), jogBox), 1, 2);
    jog->addWidget(new QLabel(T::kDebugJogRamp.toString(), jogBox), 2, 0);
    jog->addWidget(ramp_, 2, 1);
    jog->addWidget(new QLabel(T::kDebugJogRampUnit.toString(), jogBox), 2, 2);
    // The two directions side by side, equally wide, across the group.
    auto* directions = new QHBoxLayout;
    directions->addWidget(forward_, 1);
    directions->addWidget(reverse_, 1);
    jog->addLayout(directions, 3, 0, 1, 3);

    auto* setupBox = new QGroupBox(T::kDebugSetupGroup.toString(), this);
    auto* setup = new QGridLayout(setupBox);
    homing_ = Button(T::kHoming, setupBox);
    homingState_ = new EditEx(setupBox);
    origin_ = Button(T::kOriginSet, setupBox);
    originState_ = new EditEx(setupBox);
    forwardLimit_ = Button(T::kForwardLimitSet, setupBox);
    forwardLimitState_ = new EditEx(setupBox);
    reverseLimit_ = Button(T::kReverseLimitSet, setupBox);
    reverseLimitState_ = new EditEx(setupBox);
    // Each pair puts a button beside the field with its state. The row number goes up only in the
    // second addWidget, so both land in the same row.
    const std::pair<QPushButton*, EditEx*> rows[] = {{homing_, homingState_},
                                                     {origin_, originState_},
                                                     {forwardLimit_, forwardLimitState_},
                                                     {reverseLimit_, reverseLimitState_}};
    int r = 0;
    for (const auto& [button, state] : rows) {
        setup->addWidget(button, r, 0);
        setup->addWidget(state, r++, 1);
    }

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(onlineBox, 1, Qt::AlignTop);
    layout->addWidget(jogBox, 1, Qt::AlignTop);
    layout->addWidget(setupBox, 1, Qt::AlignTop);

    // The fault reset carries no value, unlike the toggles, which carry one.
    connect(faultReset_, &QPushButton::clicked, this, [this] { Send(kCodeFaultReset, {}); });
    connect(enable_, &QPushButton::clicked, this,
            [this] { SendToggle(kCodeEnable, enable_, T::kServoEnable); });
    connect(homing_, &QPushButton::clicked, this,
            [this] { SendToggle(kCodeHoming, homing_, T::kHoming); });
    connect(origin_, &QPushButton::clicked, this,
            [this] { SendToggle(kCodeOrigin, origin_, T::kOriginSet); });
    connect(forwardLimit_, &QPushButton::clicked, this,
            [this] { SendToggle(kCodeForwardLimit, forwardLimit_, T::kForwardLimitSet); });
    connect(reverseLimit_, &QPushButton::clicked, this,
            [this] { SendToggle(kCodeReverseLimit, reverseLimit_, T::kReverseLimitSet); });

    // The timer runs for the page's whole life, also offline and without a pressed button, so that
    // ServoJog sees every change, including a release or a lost connection.
    timer_ = new QTimer(this);
    timer_->setInterval(10);
    connect(timer_, &QTimer::timeout, this, [this] { OnJogTick(); });
    timer_->start();
    // Comes last because it touches every button and, when offline, every state field.
    UpdateControls();
}

int CDlgQZCanDebug::GetSelectedStation() const {
    return view_.SelectedStation();
}

// A command is dropped without notice when the master is selected, when there is no link or when
// the link is offline. The station test must precede the cast, which would turn -1 into station
// 255.
void CDlgQZCanDebug::Send(quint8 code, const std::vector<quint32>& values) {
    const int station = GetSelectedStation();
    QZCanLink* link = view_.Link();
    if (station < 0 || !link || !link->IsOnlineMode()) return;
    link->RequestServoCommand(quint8(station), code, values);
}

// With enable_ reading kServoEnable the value is 1, with kServoDisable it is 0. The click itself
// leaves the caption alone; only the next reported state changes it, so two quick clicks can send
// the same value twice.
void CDlgQZCanDebug::SendToggle(quint8 code, const QPushButton* button, QStringView setCaption) {
    Send(code, {ServoStatusDisplay::ToggleValue(button->text(), setCaption)});
}

void CDlgQZCanDebug::OnJogTick() {
    // Without this return, ticks that arrive while the box is open would poll the jog again and
    // could open a second box.
    if (inMessage_) return;  // the message box runs its own event loop
    QZCanLink* link = view_.Link();
    const bool online = link && link->IsOnlineMode();
    // Tick is called offline too, with `online` false. The speed and ramp texts are passed as
    // typed, and a message comes back when ServoJog has something to tell the user.
    const ServoJog::Outcome out =
        jog_.Tick(online, forward_->isDown(), reverse_->isDown(), speed_->text(), ramp_->text());
    if (!out.message.isEmpty()) {
        // The box takes the mouse: the held button is released with it.
        forward_->setDown(false);
        // Both buttons are released before the box opens, so the next poll finds neither held.
        // setDown only changes the state and emits no click.
        reverse_->setDown(false);
        inMessage_ = true;
        if (view_.Context().showMessage) view_.Context().showMessage(out.message);
        inMessage_ = false;
        return;
    }
    // `link` is used below without another null test, so a command from Tick must imply `online`,
    // which is true only with a link. With the master selected the station is -1 and the command
    // is dropped.
    const int station = GetSelectedStation();
    if (out.command && station >= 0)
        link->RequestJog(quint8(station), out.command->direction, out.command->speed,
                         out.command->ramp);
}

// Loads the file on first use and keeps it. The flag is set whatever Load returns, so a missing
// file is not looked for again with every status, and Describe falls back to the code text for
// empty entries.
const IniFile& CDlgQZCanDebug::FaultTexts() {
    if (!faultTextsLoaded_) {
        // The programDir hook may be unset; the folder of the executable then takes its place.
        const QString dir = view_.Context().programDir ? view_.Context().programDir()
                                                       : QCoreApplication::applicationDirPath();
        (void)faultTexts_.Load(QDir(dir).filePath(T::kFaultFile.toString()));
        faultTextsLoaded_ = true;
    }
    return faultTexts_;
}

// A status is shown only when it belongs to the selected node, so a late answer from the
// previously selected station doesn't overwrite the page. The master test stands before the cast,
// which holds only for slaves.
void CDlgQZCanDebug::ShowServoState(quint8 station, const ServoStatus& status) {
    const CNetQZCAN* net = view_.GetNetwork();
    const Node* node = net ? net->GetSelectedNode() : nullptr;
    if (!node || net->IsMaster(node) || node->station != station ||
        !static_cast<const CANNode*>(node)->IsServoAxis())
        return;
    const ServoStatusDisplay d = ServoStatusDisplay::Describe(status, FaultTexts());
    fault_->setText(d.fault);
    programPosition_->setText(d.programPosition);
    machinePosition_->setText(d.machinePosition);
    ShowField(enableState_, d.servo, enable_);
    ShowField(homingState_, d.homing, homing_);
    ShowField(originState_, d.origin, origin_);
    ShowField(forwardLimitState_, d.forwardLimit, forwardLimit_);
    ShowField(reverseLimitState_, d.reverseLimit, reverseLimit_);
}

// Online, this only enables the buttons and leaves texts and captions to the next status. Offline,
// it also wipes the state, since nothing keeps it current. The jog speed and ramp stay as typed.
void CDlgQZCanDebug::UpdateControls() {
    const bool enabled = view_.IsOnlineMode();
    for (QPushButton* button :
         {faultReset_, enable_, forward_, reverse_, homing_, origin_, forwardLimit_, reverseLimit_})
        button->setEnabled(enabled);
    if (enabled) return;
    // Back to the setting captions: if the button read kServoDisable when the connection ended,
    // the first click after reconnecting sends 1 unless a status has renamed it by then.
    enable_->setText(T::kServoEnable.toString());
    homing_->setText(T::kHoming.toString());
    origin_->setText(T::kOriginSet.toString());
    forwardLimit_->setText(T::kForwardLimitSet.toString());
    reverseLimit_->setText(T::kReverseLimitSet.toString());
    for (QLineEdit* field : {fault_, programPosition_, machinePosition_})
        field->clear();
    for (EditEx* state :
         {enableState_, homingState_, originState_, forwardLimitState_, reverseLimitState_}) {
        state->clear();
        state->SetBackColor(Qt::white);
    }
}
