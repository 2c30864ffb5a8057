#pragma once

#include <QWidget>
#include <array>
#include <functional>

// The kinds of element window, one per view that an element window can hold
// on its own or as its main view. Each kind has one factory that builds the
// view for an element code; element windows are opened through it.
enum class ElementViewKind {
    MotionNetwork,
    Bus,
    QZCanNetwork,
    Hardware,
    DeviceComments,
    UsedDevices,
    DeviceMonitor,
    InstructionList,
    Ladder,
    CncProgram,
    Cam,
};

inline constexpr int kElementViewKindCount = 11;

class ElementViewFactories {
public:
    using Factory = std::function<QWidget*(quint32 itemCode, QWidget* parent)>;

    // Registers the factory of a kind; the kind's views come with their own
    // subsystems.
    void Register(ElementViewKind kind, Factory factory) {
        factories_[size_t(kind)] = std::move(factory);
    }
    // The factory of a kind; empty while none is registered.
    const Factory& Get(ElementViewKind kind) const { return factories_[size_t(kind)]; }

private:
    std::array<Factory, kElementViewKindCount> factories_;
};
