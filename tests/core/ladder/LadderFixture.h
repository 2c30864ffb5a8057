/*
 * Gives ladder tests a filled insLib_ and keeps changes to the shared display switches from
 * carrying over into the next test. Tests store networks or whole programs to bytes and read them
 * back through an archive; loading takes insLib_ as well, so the sample records have to cover the
 * instructions a test relies on.
 */
#pragma once

#include <gtest/gtest.h>
#include <QBuffer>
#include <QByteArray>

#include "LadderSamples.h"
#include "ladder/CLadder.h"
#include "model/CInsLib.h"

// A small instruction library with the contact, coil and box forms the
// ladder tests use, and helpers that store and read through an archive.
class LadderTest : public ::testing::Test {
protected:
    // The switches are copied before the test body can change them, and the destructor writes the
    // copy back, even after a failed assertion.
    LadderTest() : savedDisplay_(CLadder::SharedDisplay()) { insLib_.AppendGroup(SampleGroup()); }
    ~LadderTest() override { CLadder::SharedDisplay() = savedDisplay_; }

    // Packs both values into one flags field: direction unshifted in the low bits, data type moved
    // up by DataTypeShift. The bit operands below pass type 0, those of MOV pass 4.
    static OperandSpec Spec(const char* name, quint16 direction, quint16 dataType) {
        OperandSpec spec;
        spec.name = QString::fromLatin1(name);
        spec.flags = static_cast<quint16>(direction | (dataType << OperandSpec::DataTypeShift));
        return spec;
    }

    static InsRecord Record(const char* mnemonic, quint16 code, QList<OperandSpec> operands) {
        InsRecord record;
        record.mnemonic = QString::fromLatin1(mnemonic);
        record.code = code;
        record.operands = std::move(operands);
        return record;
    }

    static InsGroup SampleGroup() {
        InsGroup group;
        group.name = QStringLiteral("sample");
        const OperandSpec bitIn = Spec("S", OperandSpec::Input, 0);
        const OperandSpec bitOut = Spec("D", OperandSpec::Output, 0);
        group.records = {
            Record("LD", 3840, {bitIn}),
            Record("LDI", 3841, {bitIn}),
            Record("AND", 3842, {bitIn}),
            Record("ANI", 3843, {bitIn}),
            Record("OR", 3844, {bitIn}),
            Record("ORI", 3845, {bitIn}),
            Record("OUT", 3847, {bitOut}),
            Record("SET", 3848, {bitOut}),
            Record("INV", 0xFF05, {}),
            Record("NOP", 0x00FF, {}),
            Record("MOV", 0x000D,
                   {Spec("S", OperandSpec::Input, 4), Spec("D", OperandSpec::Output, 4)}),
        };
        return group;
    }

    static QByteArray StoreNetworks(const LdNetworkList& networks) {
        return LadderSamples::StoreNetworkBytes(networks);
    }

    LdNetworkList LoadNetworks(const QByteArray& bytes) const {
        // QBuffer takes a pointer to a QByteArray that is not const, hence the copy; copy and
        // buffer must outlive the archive that reads from them.
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        Archive ar(buffer, Archive::Mode::Load);
        return CLadder::LoadNetworks(ar, insLib_);
    }

    static QByteArray StoreProgram(const CLadder& ladder) {
        return LadderSamples::StoreProgramBytes(ladder);
    }

    // Reads a program record into `ladder` through the program's entry point.
    void LoadProgram(CLadder& ladder, const QByteArray& bytes) const {
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        Archive ar(buffer, Archive::Mode::Load);
        // The archive's mode sets the direction: opened for Load, it makes Serialize fill
        // `ladder`.
        ladder.Serialize(ar, insLib_);
    }

    CInsLib insLib_;

private:
    CLadder::DisplaySwitches savedDisplay_;
};
