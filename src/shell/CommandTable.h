#pragma once

#include <QList>
#include <functional>
#include <map>

#include "shell/CommandGating.h"

// The main window's commands: each command id with its handler and its
// enabling. Every subsystem registers its own commands from one function
// called at start-up; the main window runs a command and sets its action's
// state through this table only. A command without an enabling of its own is
// decided by GateCommand; a command without a handler does nothing.
class CommandTable {
public:
    using Handler = std::function<void()>;
    using Enabling = std::function<CommandState(const GatingFacts&)>;

    // Registers a command; a second registration of one id is a programming
    // error and stops the program.
    void Register(int commandId, Handler handler, Enabling enabling = {});

    bool HasHandler(int commandId) const;
    // Runs the command's handler; false when it has none.
    [[nodiscard]] bool Execute(int commandId) const;
    CommandState State(int commandId, const GatingFacts& facts) const;
    QList<int> RegisteredIds() const;

private:
    struct Entry {
        Handler handler;
        Enabling enabling;
    };
    std::map<int, Entry> entries_;
};
