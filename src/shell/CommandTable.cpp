/*
 * Keeps one entry per command id and answers both running and enabling from it. An id that was not
 * registered still gets a state from GateCommand, but runs nothing.
 */
#include "shell/CommandTable.h"

#include <QtGlobal>

void CommandTable::Register(int commandId, Handler handler, Enabling enabling) {
    const auto [it, inserted] =
        entries_.try_emplace(commandId, Entry{std::move(handler), std::move(enabling)});
    // try_emplace leaves the first entry in place, so a duplicate id shows up here instead of
    // replacing a handler.
    if (!inserted) qFatal("command %d is registered twice", commandId);
}

bool CommandTable::HasHandler(int commandId) const {
    const auto it = entries_.find(commandId);
    return it != entries_.end() && it->second.handler;
}

bool CommandTable::Execute(int commandId) const {
    const auto it = entries_.find(commandId);
    if (it == entries_.end() || !it->second.handler) return false;
    it->second.handler();
    return true;
}

CommandState CommandTable::State(int commandId, const GatingFacts& facts) const {
    const auto it = entries_.find(commandId);
    if (it != entries_.end() && it->second.enabling) return it->second.enabling(facts);
    return GateCommand(commandId, facts);
}

QList<int> CommandTable::RegisteredIds() const {
    QList<int> ids;
    // The map is ordered, so the ids come out ascending, not in registration order.
    for (const auto& [id, entry] : entries_)
        ids.append(id);
    return ids;
}
