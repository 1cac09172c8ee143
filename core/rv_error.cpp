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
static_assert(sizeof(kTexts) / sizeof(kTexts[0]) == eLastErrorCode + 1, "one name per code");
}  // namespace

const char* errorCodeName(int code)
{
    return code >= 0 && code <= eLastErrorCode ? kTexts[code].name : nullptr;
}

wxString getErrorDesc(int code)
{
    if (code == eNoError)
        return wxGetTranslation("No Error");
    if (const char* name = errorCodeName(code)) {
        // Without a translation the lookup gives the name back unchanged.
        const wxString translated = wxGetTranslation(name);
        return translated == name ? wxString::FromUTF8(kTexts[code].english) : translated;
    }
    return wxGetTranslation("UNKNOWN ERROR");
}

}  // namespace Rv
