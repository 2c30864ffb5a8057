#pragma once

// Random rungs built the way a user builds them: through the edit
// operations, from a new network. Contacts read inputs X0.0..X0.(inputs-1)
// (LD or LDI); every coil drives its own output Y0.n.

#include <QString>
#include <random>
#include <vector>

#include "ladder/CLadder.h"
#include "ladder/LdElementKind.h"
#include "ladder/LdWalk.h"

class RandomEdits {
public:
    RandomEdits(unsigned seed, int inputs) : random_(seed), inputs_(inputs) {}

    // Appends a new network to `ladder` and gives it a coil, a contact before
    // it and then `edits` random insertions around contacts and coils.
    LdNetwork& Build(CLadder& ladder, const CInsLib& insLib, int edits, int maxCoils = 8) {
        ladder.Networks().push_back(CLadder::NewNetwork(insLib, ladder.Metrics()));
        LdNetwork& network = *ladder.Networks().back();
        coils_ = 0;
        LdElement* nop = network.root->outgoing.front().get();
        Insert(ladder, network, nop, NextCoil(), 2, insLib);
        LdElement* coil = network.root->outgoing.front().get();
        Insert(ladder, network, coil, Contact(), 0, insLib);
        for (int i = 0; i < edits; ++i)
            Step(ladder, network, insLib, maxCoils);
        CLadder::LayoutNetwork(network, ladder.Metrics(), true);
        return network;
    }

    // One random insertion.
    void Step(CLadder& ladder, LdNetwork& network, const CInsLib& insLib, int maxCoils = 8) {
        std::vector<LdElement*> elements;
        WalkElements(network.root.get(), [&](LdElement& e) {
            elements.push_back(&e);
            return false;
        });
        LdElement* target = elements[std::size_t(Pick(0, int(elements.size()) - 1))];
        const bool coil = target->kind == quint8(LdElementKind::Coil);
        if (coil) {
            const int choice = Pick(0, 2);
            if (choice == 0 || coils_ >= maxCoils)
                Insert(ladder, network, target, Contact(), 0, insLib);
            else
                Insert(ladder, network, target, NextCoil(), choice == 1 ? 1 : 4, insLib);
            return;
        }
        static constexpr qint32 kModes[] = {0, 1, 3, 4};
        Insert(ladder, network, target, Contact(), kModes[Pick(0, 3)], insLib);
    }

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    static void Insert(CLadder& ladder, LdNetwork& network, LdElement* target, const QString& text,
                       qint32 mode, const CInsLib& insLib) {
        const bool inserted =
            ladder.InsertByText(network, CLadder::LocateElement(target), text, mode, false, insLib);
        if (!inserted) std::abort();
    }

    QString Contact() {
        return QStringLiteral("%1 X0.%2")
            .arg(Pick(0, 2) == 0 ? QStringLiteral("LDI") : QStringLiteral("LD"))
            .arg(Pick(0, inputs_ - 1));
    }

    QString NextCoil() { return QStringLiteral("OUT Y0.%1").arg(coils_++); }

    std::mt19937 random_;
    int inputs_;
    int coils_ = 0;
};
