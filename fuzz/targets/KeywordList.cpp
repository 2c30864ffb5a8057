// The model's keyword file.
#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "common/CodePage.h"
#include "model/CKeywordLib.h"

KORVANE_FUZZ_TARGET(KeywordList) {
    CKeywordLib lib;
    // The bytes are decoded first because LoadText works on text, not a file.
    lib.LoadText(CodePage::Decode(FuzzBytes(data, size)));
    return 0;
}
