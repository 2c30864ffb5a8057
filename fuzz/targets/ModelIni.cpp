// A model ini file: the ini reader, the device-kind table and the I/O
// defaults read from it.
#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "common/CodePage.h"
#include "common/IniFile.h"
#include "hardware/CHWConfg.h"
#include "model/CMemLib.h"

KORVANE_FUZZ_TARGET(ModelIni) {
    FuzzWorld& world = FuzzWorld::Get();
    const QByteArray bytes = FuzzBytes(data, size);
    IniFile ini;
    ini.LoadText(CodePage::Decode(bytes));
    CMemLib memLib;
    memLib.Load(ini);
    IoSettings io;
    CHWConfg::LoadIoDefaults(world.ScratchFile(bytes, QStringLiteral("ini")), io);
    return 0;
}
