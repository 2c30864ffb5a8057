// The hardware check that compile-all and the hardware element's compile run.

#include "hardware/CHWConfg.h"
#include "hardware/HardwareTexts.h"
#include "output/OutputList.h"
#include "output/OutputTexts.h"

namespace {

constexpr int kMinPlcPassword = 3;
constexpr int kMaxPlcPassword = 12;
constexpr quint32 kRetainLimit = 4000;
constexpr quint32 kSmallRetainLimit = 3600;
// Tabs of the CPU's pages that a check message leads to.
constexpr quint16 kRetainTab = 2;
constexpr quint16 kProtectionTab = 8;

qint64 Span(quint16 start, quint16 end) {
    return qint64(end) - qint64(start) + 1;
}

// The CPU row of the module list, part 0 and the tab in the row field.
MsgLocator HardwareLocator(quint16 tab) {
    MsgLocator locator;
    locator.kind = MsgLocator::kCompileMessage;
    locator.program = kHardwareProgramId;
    locator.part = 0;
    locator.index = 0;
    locator.position1 = tab;
    locator.position2 = 0;
    return locator;
}

}  // namespace

qint64 CHWConfg::RetainWordCount() const {
    // M counts whole words: the start down to an even and the end up to an
    // odd bit number.
    const qint64 mStart = retainStartM & ~1;
    const qint64 mEnd = retainEndM | 1;
    return Span(retainStartT, retainEndT) + Span(retainStartC, retainEndC) +
           Span(retainStartD, retainEndD) + Span(retainStartEF, retainEndEF) +
           2 * Span(retainStartHC, retainEndHC) + 2 * Span(retainStartC1, retainEndC1) +
           (mEnd - mStart + 1) / 2;
}

quint32 CHWConfg::RetainWordLimit(const DevTypeInfo& model) {
    return model.HasSmallRetainArea() ? kSmallRetainLimit : kRetainLimit;
}

bool CHWConfg::Check(int& errors, int& warnings, quint32& bytes, const HwProjectContext& project,
                     OutputList& out) const {
    Q_UNUSED(warnings);
    const bool contentVisible = !project.projectLocked && !protection.IsLocked();
    out.Add({OutputTexts::kCompiling.arg(HardwareTexts::kElementName), std::nullopt, kImagePlain,
             project.projectLocked ? 0u : 1u});

    const auto report = [&](const QString& text, quint16 tab) {
        out.Add({text, HardwareLocator(tab), kImageError, contentVisible ? 1u : 0u});
        ++errors;
    };

    if (limitLevel != 0) {
        const bool passwordOk = !plcPassword.isEmpty() && !plcPasswordConfirm.isEmpty() &&
                                plcPassword == plcPasswordConfirm &&
                                plcPassword.size() >= kMinPlcPassword &&
                                plcPassword.size() <= kMaxPlcPassword;
        if (!passwordOk) report(HardwareTexts::kPasswordRule.toString(), kProtectionTab);
    }

    const quint32 limit = RetainWordLimit(project.model);
    if (RetainWordCount() > qint64(limit))
        report(HardwareTexts::kRetainLimit.toString().arg(limit), kRetainTab);

    bytes += GetImageSize();
    return errors == 0;
}

bool CHWConfg::CheckAndReport(int& errors, int& warnings, quint32& bytes,
                              const HwProjectContext& project, OutputList& out) const {
    out.Clear();
    const bool ok = Check(errors, warnings, bytes, project, out);
    out.Add({OutputTexts::kCompileResult.toString().arg(errors).arg(warnings), std::nullopt,
             kImagePlain, 1u});
    return ok;
}
