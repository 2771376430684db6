/*
 * Gives each field type a fixed integer code and turns a code back into its name for messages. The
 * two halves are joined by position alone: the codes run from 0 to 51 without a gap, and the name
 * table lists its entries in that same order. A new code therefore has to go at the end of both
 * lists.
 */
#pragma once

#include <QString>

namespace tavil::platform {

// Field-type codes as datasets, parameters and settings pass them around (the numbers are stored and
// compared by callers, so each keeps its fixed value).
enum FieldType : int {
    ftUnknown = 0,
    ftString = 1,
    ftSmallint = 2,
    ftInteger = 3,
    ftWord = 4,
    ftBoolean = 5,
    ftFloat = 6,
    ftCurrency = 7,
    ftBCD = 8,
    ftDate = 9,
    ftTime = 10,
    ftDateTime = 11,
    ftBytes = 12,
    ftVarBytes = 13,
    ftAutoInc = 14,
    ftBlob = 15,
    ftMemo = 16,
    ftGraphic = 17,
    ftFmtMemo = 18,
    ftParadoxOle = 19,
    ftDBaseOle = 20,
    ftTypedBinary = 21,
    ftCursor = 22,
    ftFixedChar = 23,
    ftWideString = 24,
    ftLargeint = 25,
    ftADT = 26,
    ftArray = 27,
    ftReference = 28,
    ftDataSet = 29,
    ftOraBlob = 30,
    ftOraClob = 31,
    ftVariant = 32,
    ftInterface = 33,
    ftIDispatch = 34,
    ftGuid = 35,
    ftTimeStamp = 36,
    ftFMTBcd = 37,
    ftFixedWideChar = 38,
    ftWideMemo = 39,
    ftOraTimeStamp = 40,
    ftOraInterval = 41,
    ftLongWord = 42,
    ftShortint = 43,
    ftByte = 44,
    ftExtended = 45,
    ftConnection = 46,
    ftParams = 47,
    ftStream = 48,
    ftTimeStampOffset = 49,
    ftObject = 50,
    // The highest code; fieldTypeName() uses it as its upper limit, so a code added after it shows
    // as "ftUnknown" until that limit moves too.
    ftSingle = 51
};

// The code's name as messages show it ("ftBlob"); "ftUnknown" for a number outside the list.
inline QString fieldTypeName(FieldType type)
{
    // Entry n is the name of code n: ftBlob = 15 reads the sixteenth entry. The compiler does not
    // compare the table's length with the enum.
    static const char *const names[] = {
        "ftUnknown",      "ftString",      "ftSmallint", "ftInteger",       "ftWord",
        "ftBoolean",      "ftFloat",       "ftCurrency", "ftBCD",           "ftDate",
        "ftTime",         "ftDateTime",    "ftBytes",    "ftVarBytes",      "ftAutoInc",
        "ftBlob",         "ftMemo",        "ftGraphic",  "ftFmtMemo",       "ftParadoxOle",
        "ftDBaseOle",     "ftTypedBinary", "ftCursor",   "ftFixedChar",     "ftWideString",
        "ftLargeint",     "ftADT",         "ftArray",    "ftReference",     "ftDataSet",
        "ftOraBlob",      "ftOraClob",     "ftVariant",  "ftInterface",     "ftIDispatch",
        "ftGuid",         "ftTimeStamp",   "ftFMTBcd",   "ftFixedWideChar", "ftWideMemo",
        "ftOraTimeStamp", "ftOraInterval", "ftLongWord", "ftShortint",      "ftByte",
        "ftExtended",     "ftConnection",  "ftParams",   "ftStream",        "ftTimeStampOffset",
        "ftObject",       "ftSingle"};
    const int index = int(type);
    // The enum can carry any int, such as -1 or 99, so both ends are tested before the table is
    // indexed.
    return QString::fromLatin1(index >= 0 && index <= int(ftSingle) ? names[index] : names[0]);
}

} // namespace tavil::platform
