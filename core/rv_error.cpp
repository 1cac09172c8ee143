/*
 * Turns a result code into text for the user, going by its range. Codes from 0 to eLastErrorCode
 * index a table of enumerator names and English texts; the name is offered to the message
 * catalogue first, and the English text stands in when no translation comes back. Negative codes
 * are taken as negated SQLite results and searched for in a second table, whose English texts are
 * themselves the message ids. A code that neither table knows ends in one general text. Both
 * tables are constant, so the lookups share no changing state and need no set-up call.
 */
#include "core/rv_error.h"

#include <wx/intl.h>

namespace Rv {
namespace {
// Each code's enumerator name, its message id, and the English text shown
// where the message catalogue has no translation of the name.
struct ErrorText {
    const char* name;
    const char* english;
};
// The position in the table is the code: entry 34 must be eFailedToOpenDatabase because the
// enumerator is 34. A new code therefore goes in at the same place here as in the enumeration, and
// eLastErrorCode must follow the last one.
const ErrorText kTexts[] = {
    {"eNoError", "No Error"},
    {"eInvalidIndicatorName", "The indicator name is not valid."},
    {"eInvalidIndicatorGroupName", "The indicator group name is not valid."},
    {"eIndicatorNameAlreadyExists", "An indicator with this name already exists."},
    {"eIndicatorNotFound", "The indicator was not found."},
    {"eEmptyIndicatorList", "The indicator list is empty."},
    {"eFailedToLoadPlugin", "The plug-in could not be loaded."},
    {"eNotInvalidPlugin", "The file is not a valid plug-in."},
    {"eInvalidTemplateName", "The template name is not valid."},
    {"eErrorInSavingTemplate", "The template could not be saved."},
    {"eErrorInOpeningTemplateFile", "The template file could not be opened."},
    {"eSyntaxErrorInTemplateFile", "The template file has a syntax error."},
    {"eTemplateFolderAlreadyExists", "The template folder already exists."},
    {"eInvalidTemplateFolderName", "The template folder name is not valid."},
    {"eTemplateNameAlreadyExists", "A template with this name already exists."},
    {"eWindowIsAlreadyAddedToPane", "The window is already in the pane."},
    {"eWindowDoesNotExists", "The window does not exist."},
    {"eFailedToCreateWindow", "The window could not be created."},
    {"eFailedToCloseWindow", "The window could not be closed."},
    {"eCouldNotCreateDirOnDisk", "The folder could not be created on the disk."},
    {"eKeyAlreadyPresent", "The key is already present."},
    {"eKeyNotPresent", "The key is not present."},
    {"eValueStoredIsOfDifferentType", "The stored value is of a different type."},
    {"eInvalidPriceHistory", "The price history is not valid."},
    {"eMainZoneNotPresent", "The chart has no main zone."},
    {"ePriceObjectNotFound", "The price object was not found."},
    {"eWidthOfChartTooSmall", "The chart is too narrow."},
    {"eChartConfigurationNotValid", "The chart configuration is not valid."},
    {"eDataNotFound", "The data was not found."},
    {"eDataTypeMismatch", "The data types do not match."},
    {"eInvalidCalculatorObject", "The calculator object is not valid."},
    {"eParamNotSet", "A parameter is not set."},
    {"eSeriesNotAvailable", "The series is not available."},
    {"eNotAllParamsValid", "Not all parameters are valid."},
    {"eFailedToOpenDatabase", "The database could not be opened."},
    {"eNoActiveTransaction", "There is no active transaction."},
    {"eSqliteError", "The database reported an error."},
    {"eDataReaderAlreadyRegistered", "A data reader for this format is already registered."},
    {"eInvalidSecurityType", "The security type is not valid."},
    {"eInvalidData", "The data is not valid."},
    {"eFailedToGetHistory", "The price history could not be read."},
    {"eDataOutOfRange", "The data is out of range."},
    {"eInvalidSeriesId", "The series id is not valid."},
    {"eSetupNotCalled", "The set-up was not done."},
    {"eInvalidColorScheme", "The colour scheme is not valid."},
    {"eMountainBaseNotSet", "The base of the mountain is not set."},
    {"eHorzLineOffsetNotSet", "The offset of the horizontal line is not set."},
    {"eInvalidSignal", "The signal is not valid."},
    {"eCancelledByUser", "Cancelled by the user."},
    {"eDatabaseAlreadyInUse", "The database is already in use."},
    {"eDbIncompatible", "The database is of an incompatible version."},
    {"eFailedToOpenFile", "The file could not be opened."},
    {"eNotImplemented", "This is not implemented."},
    {"eInvalidOperation", "The operation is not valid."},
    {"eInvalidName", "The name is not valid."},
    {"eTypeMismatch", "The types do not match."},
    {"eInvalidIndex", "The index is not valid."},
    {"eInvalidInput", "The input is not valid."},
    {"eInvalidObject", "The object is not valid."},
    {"eInvalidInputObject", "The input object is not valid."},
    {"eObjNotPersistent", "The object is not persistent."},
    {"eInconsistentData", "The data is inconsistent."},
    {"eObjectNotFound", "The object was not found."},
    {"eObjectWithSameNameAlreadyExists", "An object with the same name already exists."},
    {"eIncorrectFormat", "The format is not correct."},
    {"eInvalidCountry", "The country is not valid."},
    {"eRequiredFilesNotFound", "The required files were not found."},
    {"eBadFormat", "The format is bad."},
    {"eUnknownError", "An unknown error occurred."},
};
// Compares the number of entries only (69 for a last code of 68). Two entries in the wrong order
// still compile, and each code would then show the other's text.
static_assert(sizeof(kTexts) / sizeof(kTexts[0]) == eLastErrorCode + 1, "one name per code");

// The texts of SQLite's primary result codes (their English text is the
// message id), which the history database gives negated.
struct SqliteText {
    // Held positive, as SQLite numbers it; sqliteText removes the sign before comparing.
    int code;
    const char* english;
};
// The codes jump from 28 to 100, so this table is searched by value and not indexed; the order of
// its entries does not matter.
const SqliteText kSqliteTexts[] = {
    {1, "The database refused a statement (a table or column may be missing)."},
    {2, "The database engine met an internal fault."},
    {3, "The database file may not be accessed."},
    {4, "The database operation was aborted."},
    {5, "The database file is locked by another program."},
    {6, "A table of the database is locked."},
    {7, "The database ran out of memory."},
    {8, "The database can only be read."},
    {9, "The database operation was interrupted."},
    {10, "The disk reported an error reading or writing the database file."},
    {11, "The database file is damaged."},
    {12, "The database engine did not know a requested operation."},
    {13, "The disk is full: the database could not be written."},
    {14, "The database file could not be opened."},
    {15, "The locking of the database file failed."},
    {16, "The database is empty."},
    {17, "The structure of the database changed while it was used."},
    {18, "The data is too large for the database."},
    {19, "The data breaks a rule of the database."},
    {20, "The data does not fit the database's column."},
    {21, "The database was used in a way it does not allow."},
    {22, "The file system does not hold a database file this large."},
    {23, "Access to the database was not authorised."},
    {24, "The database's format is not supported."},
    {25, "A parameter of a database statement is out of range."},
    {26, "The file is not a database."},
    {27, "The database gave a notice."},
    {28, "The database gave a warning."},
    {100, "The database statement gave rows where none were expected."},
    {101, "The database statement ended without a result."},
};

// The text of a negated SQLite code; its extended forms carry the primary
// code in their low byte. Null for any other code.
const char* sqliteText(int code)
{
    // Tested before the sign is changed, so the negation below works on at most 0xFFFF and cannot
    // overflow, even for the lowest int.
    if (code >= 0 || code < -0xFFFF)
        return nullptr;
    // The minus applies before the mask. For -266 this gives 266, which is 0x10A, and the low byte
    // 0x0A is 10: the disk error text. A plain -13 stays 13.
    const int primary = -code & 0xFF;
    for (const SqliteText& text : kSqliteTexts) {
        if (text.code == primary)
            return text.english;
    }
    // Reached when the low byte is not in the table, as with -256, whose low byte is 0. The caller
    // then falls back to its general text.
    return nullptr;
}
}  // namespace

// The pointer returned is to a string constant, so the caller neither frees it nor needs to copy
// it to keep it.
const char* errorCodeName(int code)
{
    // Both bounds are tested before the table is indexed, so negative SQLite codes may be passed
    // in and simply give null.
    return code >= 0 && code <= eLastErrorCode ? kTexts[code].name : nullptr;
}

// Tries the named codes first, then SQLite's, then the general text. The two ranges do not
// overlap, since named codes start at 0 and sqliteText refuses everything from 0 up. For example,
// 50 gives the incompatible version text, while -5 has no name and gives the text for a locked
// file.
wxString getErrorDesc(int code)
{
    // Success is handled apart because its message id is the English text "No Error" and not the
    // enumerator name, which the lookup below would use.
    if (code == eNoError)
        return wxGetTranslation("No Error");
    // A name that is not null also proves that the code is a valid index, which the use of
    // kTexts[code] below relies on.
    if (const char* name = errorCodeName(code)) {
        // Without a translation the lookup gives the name back unchanged.
        const wxString translated = wxGetTranslation(name);
        // Equality with the name is the only sign of a missing translation, so a catalogue entry
        // that repeats the name counts as missing too. Without this step the user would see a bare
        // identifier such as "eBadFormat".
        return translated == name ? wxString::FromUTF8(kTexts[code].english) : translated;
    }
    // The message id here is readable English already, so a missing translation needs no second
    // step: the lookup gives the English text back.
    if (const char* english = sqliteText(code))
        return wxGetTranslation(english);
    return wxGetTranslation("UNKNOWN ERROR");
}

}  // namespace Rv
