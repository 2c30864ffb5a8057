/*
 * Keeps the project's programs in one owning list per kind and creates, finds, deletes, registers,
 * stores and loads them. New and imported programs pass through Insert, which hands over the
 * modified notifier and restores the number order; a load builds its lists separately and replaces
 * the members at the end. Lookups scan a list and return plain pointers that stay owned by the
 * group, so they end with the deletion of the program or the next successful load. Code that can
 * change a number has to sort the list again afterwards.
 */
#include "program/CProGro.h"

#include <algorithm>

#include "common/Archive.h"
#include "model/CInsLib.h"
#include "program/ProgramTexts.h"

namespace {

// The default case also serves an unknown kind, so CanCreate refuses such a kind with the
// main-program text.
QStringView LimitText(ProgramKind kind) {
    switch (kind) {
        case PK_FUNCTION_BLOCK:
            return ProgramTexts::kFunctionBlockLimit;
        case PK_INTERRUPT:
            return ProgramTexts::kInterruptProgramLimit;
        default:
            return ProgramTexts::kMainProgramLimit;
    }
}

// Smallest bytes of a stored program: version, three empty texts (digest,
// name, comment; no password text in the oldest version), six words, two
// bytes and an empty variable table.
constexpr qint64 kMinProgramBytes = 2 + 3 + 24 + 2 + 6;

// The second text is written empty to fill the slot that ReadProtection consumes for version 0x21;
// dropping it would shift every later read.
void WriteProtection(Archive& ar, const ProtectionRecord& record) {
    ar.WriteString(record.digest);
    ar.WriteString(QString());
}

// The password text is read only to move past it; its value is discarded and just the digest is
// kept.
ProtectionRecord ReadProtection(Archive& ar, bool withPasswordText) {
    ProtectionRecord record;
    record.digest = ar.ReadString();
    if (withPasswordText) (void)ar.ReadString();
    record.ResetAfterLoad();
    return record;
}

}  // namespace

// --- lookups -----------------------------------------------------------------

int CProGro::FindProgram(int number, ProgramKind kind) const {
    // GetList maps an unknown kind to list 0, so without this test a bad kind would find main
    // programs.
    if (!IsProgramKind(kind)) return -1;
    const ProgramList& list = GetList(kind);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->number == number) return int(i);
    return -1;
}

CProgram* CProGro::GetProgram(int number, ProgramKind kind) const {
    const int index = FindProgram(number, kind);
    return index < 0 ? nullptr : GetList(kind)[size_t(index)].get();
}

int CProGro::GetProgramCount() const {
    int n = 0;
    for (const ProgramList& list : lists_)
        n += int(list.size());
    return n;
}

// Takes each list's size off the index until it falls inside a list. With 2 main programs and 3
// function blocks, index 4 becomes 2 in the second list, the third function block.
CProgram* CProGro::GetProgramAt(int globalIndex) const {
    if (globalIndex < 0) return nullptr;
    for (const ProgramList& list : lists_) {
        if (globalIndex < int(list.size())) return list[size_t(globalIndex)].get();
        globalIndex -= int(list.size());
    }
    return nullptr;
}

// The index is not range-checked: a negative one counts as a main program.
int CProGro::GetKindOfIndex(int globalIndex) const {
    const int mains = int(lists_[PK_MAIN].size());
    if (globalIndex < mains) return PK_MAIN;
    if (globalIndex < mains + int(lists_[PK_FUNCTION_BLOCK].size())) return PK_FUNCTION_BLOCK;
    return PK_INTERRUPT;
}

CProgram* CProGro::GetProgramByCode(quint32 code) const {
    for (const ProgramKind kind : {PK_MAIN, PK_FUNCTION_BLOCK, PK_INTERRUPT}) {
        const quint32 list = ProgramListItemCode(kind);
        // A matching mask means code is at least list, so the unsigned subtraction cannot wrap.
        // Offsets below 0x1000 stand for no program.
        if ((code & kProgramListMask) != list || code - list < 0x1000) continue;
        // Program numbers start at offset 0x1000 in steps of 0x1000, and the low 12 bits are
        // ignored: offsets 0x3000 and 0x3004 both give number 2.
        return GetProgram(int((code - list - 0x1000) >> 12), kind);
    }
    return nullptr;
}

int CProGro::FindFreeNumber(ProgramKind kind) const {
    for (int n = 0; n < 1000; ++n)
        if (FindProgram(n, kind) < 0) return n;
    return -1;
}

void CProGro::SortByNumber(ProgramKind kind) {
    ProgramList& list = List(kind);
    // Stable, so programs with equal numbers keep their order and FindProgram returns the one that
    // was ahead before.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->number < b->number; });
}

// --- creation and deletion ---------------------------------------------------

CProgram* CProGro::Insert(std::unique_ptr<CProgram> program) {
    // Sorting moves the owning pointers, not the programs, so this address is still right after
    // the list is reordered.
    CProgram* raw = program.get();
    if (modified_) raw->SetModifiedNotifier(modified_);
    const ProgramKind kind = raw->GetKind();
    List(kind).push_back(std::move(program));
    SortByNumber(kind);
    return raw;
}

// Goes straight to Insert without asking CanCreate, so the kind's limit is not applied here.
CProgram* CProGro::CreateDefaultMainProgram(const CInsLib& insLib) {
    auto program = std::make_unique<CProgram>();
    program->name = ProgramTexts::kMainProgramName.toString();
    program->kind = PK_MAIN;
    program->language = PL_LADDER;
    program->InitLadder(insLib);
    return Insert(std::move(program));
}

// The refusal text is written only on failure and may be null.
bool CProGro::CanCreate(ProgramKind kind, QString* refusal) const {
    if (IsProgramKind(kind) && int(GetList(kind).size()) < ProgramKindLimit(kind)) return true;
    if (refusal) *refusal = LimitText(kind).toString();
    return false;
}

CProgram* CProGro::CreateProgram(ProgramKind kind, const NewProgramSettings& settings,
                                 const CInsLib& insLib, QString* refusal) {
    if (!CanCreate(kind, refusal)) return nullptr;
    auto program = std::make_unique<CProgram>();
    program->kind = kind;
    program->name = settings.name.trimmed();
    program->number = settings.number;
    program->language = settings.language;
    program->SetPassword(settings.password);
    program->comment = settings.comment;
    if (settings.language == PL_LADDER) program->InitLadder(insLib);
    if (kind == PK_INTERRUPT) {
        program->interruptEnabled = settings.interruptEnabled;
        program->timerPeriod = settings.timerPeriod;
        program->edge = settings.edge;
        program->priority = settings.priority;
    }
    // Copied before Insert, while the front is still an existing program; afterwards a new program
    // with a lower number could itself be the front.
    if (kind == PK_MAIN && !lists_[PK_MAIN].empty())
        program->GetVarList() = lists_[PK_MAIN].front()->GetVarList();
    return Insert(std::move(program));
}

CProgram* CProGro::InsertProgram(std::unique_ptr<CProgram> program, QString* refusal) {
    // A null program returns before CanCreate runs, leaving the refusal text untouched.
    if (!program || !CanCreate(program->GetKind(), refusal)) return nullptr;
    return Insert(std::move(program));
}

bool CProGro::CanDeleteProgram(int number, ProgramKind kind, QString* refusal) const {
    // A missing program gives false without a refusal text, so callers should not expect one in
    // every case.
    if (FindProgram(number, kind) < 0) return false;
    if (kind == PK_MAIN && lists_[PK_MAIN].size() == 1) {
        if (refusal) *refusal = ProgramTexts::kDeleteLastMainProgram.toString();
        return false;
    }
    return true;
}

// Does not protect the last main program; callers ask CanDeleteProgram first. A missing program is
// ignored.
void CProGro::DeleteProgram(int number, ProgramKind kind) {
    const int index = FindProgram(number, kind);
    if (index < 0) return;
    ProgramList& list = List(kind);
    list[size_t(index)]->ClearContents();
    list.erase(list.begin() + index);
}

void CProGro::DeleteAll() {
    for (ProgramList& list : lists_)
        list.clear();
}

ProgramProperties::Change CProGro::ApplyProperties(int number, ProgramKind kind,
                                                   const ProgramProperties& edited) {
    CProgram* program = GetProgram(number, kind);
    if (!program) return {};
    const ProgramProperties::Change change = program->ApplyProperties(edited);
    // The edit may have changed the number, so the caller's old number may no longer find this
    // program.
    if (change.changed) SortByNumber(kind);
    return change;
}

void CProGro::SyncMainVarLists(int index) {
    ProgramList& mains = lists_[PK_MAIN];
    if (index < 0 || index >= int(mains.size())) return;
    const CVarList& source = mains[size_t(index)]->GetVarList();
    for (size_t i = 0; i < mains.size(); ++i)
        if (int(i) != index) mains[i]->GetVarList() = source;
}

void CProGro::RegisterFBInstructions(CInsLib& insLib) const {
    InsGroup& group = insLib.GetLastGroup();
    // Cleared first, so repeated calls neither pile up records nor keep those of deleted blocks.
    group.records.clear();
    for (const auto& block : lists_[PK_FUNCTION_BLOCK]) {
        InsRecord record;
        record.operands = block->GetVarList().BuildPinList();
        // The high byte is 0xF0 plus the pin count and the low byte is the block number: block 5
        // with 3 pins gives 0xF305. The layout holds for up to 15 pins and numbers up to 255.
        record.code = quint16(((0xF0 + record.operands.size()) << 8) + block->number);
        record.mnemonic = QStringLiteral("FB%1").arg(block->number);
        group.records.append(record);
    }
}

void CProGro::SetModifiedNotifier(std::function<void()> notifier) {
    modified_ = std::move(notifier);
    for (ProgramList& list : lists_)
        for (auto& program : list)
            program->SetModifiedNotifier(modified_);
}

// --- record ------------------------------------------------------------------

void CProGro::Serialize(Archive& ar, const DevTypeInfo& projectModel, const CInsLib& insLib,
                        QStringList* messages) {
    // The write order here must match the read order below: version, group protection, list
    // protections, then each list's count and programs.
    if (ar.IsStoring()) {
        ar.WriteU16(kRecordVersion);
        WriteProtection(ar, groupProtection);
        for (const ProtectionRecord& record : listProtection)
            WriteProtection(ar, record);
        for (ProgramList& list : lists_) {
            ar.WriteU32(quint32(list.size()));
            for (auto& program : list)
                program->Serialize(ar, projectModel, insLib);
        }
        return;
    }
    const quint16 version = ar.ReadU16();
    if (version != 0x20 && version != 0x21)
        throw ArchiveError(ArchiveError::Kind::BadRecord, ProgramTexts::kGroupReadError.toString());
    const bool withPasswordText = version == 0x21;
    // Everything is read into locals, so an exception from any later read leaves the members as
    // they were.
    const ProtectionRecord group = ReadProtection(ar, withPasswordText);
    ProtectionRecord lists[kProgramKindCount];
    for (ProtectionRecord& record : lists)
        record = ReadProtection(ar, withPasswordText);
    ProgramList programs[kProgramKindCount];
    QStringList dropped;
    for (int k = 0; k < kProgramKindCount; ++k) {
        const quint32 count = ar.ReadCount(kMinProgramBytes);
        for (quint32 i = 0; i < count; ++i) {
            auto program = std::make_unique<CProgram>();
            program->Serialize(ar, projectModel, insLib, &dropped);
            // A program filed under another kind's list has no place here.
            if (program->kind != k)
                throw ArchiveError(ArchiveError::Kind::BadRecord,
                                   ProgramTexts::kGroupReadError.toString());
            // Attached after reading, so loading a program does not signal a modification through
            // this notifier.
            if (modified_) program->SetModifiedNotifier(modified_);
            programs[k].push_back(std::move(program));
        }
    }
    // Reading is complete here; the moves below replace the old lists and destroy their programs.
    groupProtection = group;
    for (int k = 0; k < kProgramKindCount; ++k) {
        listProtection[k] = lists[k];
        lists_[k] = std::move(programs[k]);
        // Files hold the programs sorted; keep the order if one does not.
        SortByNumber(ProgramKind(k));
    }
    // Appended only after success, behind whatever the caller's list already holds.
    if (messages) *messages += dropped;
}
