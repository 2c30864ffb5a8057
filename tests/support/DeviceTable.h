#pragma once

#include "common/IniFile.h"
#include "model/CMemLib.h"

// A device-kind table in the form model ini files give it, shared by the
// tests and the benchmarks. Its kind codes are the controller's:
// the input bits X (1, the forceable kind, index register V allowed), the
// output bits Y (2), M (3) and SM (4), all byte-organised; D (5, the usual word
// kind, index register V allowed), SD (6, index register Z, whose ranges
// overlap), T (7, bits), C (8, words, then double words from 200), HC (9,
// double words), ND (12) and the index registers V (13). Beside them, on codes
// the controller does not use: a second index register kind Z (14), a word
// kind E with bit access (15) and R (16), a range class that carries no data
// type.
inline constexpr const char* kDeviceTableIni = R"([Memory]
MemTypeNum=14
1=1,X,0,1,1,(1,0,31,0,1,13),
2=2,Y,0,1,1,(1,0,31,0,1,0),
3=3,M,0,1,1,(1,0,2047,0,1,0),
4=4,SM,1,1,1,(1,0,191,0,1,0),
5=5,D,0,0,1,(2,0,7999,0,0,13),
6=6,SD,1,0,1,(2,0,999,0,0,14),
7=7,T,0,0,1,(0,0,255,0,0,13),
8=8,C,0,0,2,(2,0,199,0,0,13),(3,200,255,0,0,13),
9=9,HC,0,0,1,(3,0,15,0,0,0),
10=12,ND,0,0,1,(2,0,1023,0,0,0),
11=13,V,0,0,1,(2,0,7,0,0,0),
12=14,Z,0,0,2,(2,0,7,0,0,0),(2,4,15,0,0,0),
13=16,R,0,0,1,(4,0,9,0,1,0),
14=15,E,0,0,1,(2,0,31,0,1,0),
)";

inline void LoadDeviceTable(CMemLib& lib, const char* iniText = kDeviceTableIni) {
    IniFile ini;
    ini.LoadText(QString::fromUtf8(iniText));
    lib.Load(ini);
}
