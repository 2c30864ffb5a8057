#pragma once

#include "program/ProgramKind.h"

class CProGro;
class UiPrompts;

// Whether the caller may delete a program: false when it does not exist;
// the only main program is refused with "删除失败.必须至少有一个主程序存在.";
// otherwise the user is asked "您想要删除此程序吗?" and No refuses.
[[nodiscard]] bool DeleteProgramAsk(const CProGro& group, int number, ProgramKind kind,
                                    UiPrompts& prompts);
