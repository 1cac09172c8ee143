#include "core/rv_error.h"

#include <wx/intl.h>

namespace Rv {
namespace {
const char* const kNames[] = {
    "eNoError",
    "eInvalidIndicatorName",
    "eInvalidIndicatorGroupName",
    "eIndicatorNameAlreadyExists",
    "eIndicatorNotFound",
    "eEmptyIndicatorList",
    "eFailedToLoadPlugin",
    "eNotInvalidPlugin",
    "eInvalidTemplateName",
    "eErrorInSavingTemplate",
    "eErrorInOpeningTemplateFile",
    "eSyntaxErrorInTemplateFile",
    "eTemplateFolderAlreadyExists",
    "eInvalidTemplateFolderName",
    "eTemplateNameAlreadyExists",
    "eWindowIsAlreadyAddedToPane",
    "eWindowDoesNotExists",
    "eFailedToCreateWindow",
    "eFailedToCloseWindow",
    "eCouldNotCreateDirOnDisk",
    "eKeyAlreadyPresent",
    "eKeyNotPresent",
    "eValueStoredIsOfDifferentType",
    "eInvalidPriceHistory",
    "eMainZoneNotPresent",
    "ePriceObjectNotFound",
    "eWidthOfChartTooSmall",
    "eChartConfigurationNotValid",
    "eDataNotFound",
    "eDataTypeMismatch",
    "eInvalidCalculatorObject",
    "eParamNotSet",
    "eSeriesNotAvailable",
    "eNotAllParamsValid",
    "eFailedToOpenDatabase",
    "eNoActiveTransaction",
    "eSqliteError",
    "eDataReaderAlreadyRegistered",
    "eInvalidSecurityType",
    "eInvalidData",
    "eFailedToGetHistory",
    "eDataOutOfRange",
    "eInvalidSeriesId",
    "eSetupNotCalled",
    "eInvalidColorScheme",
    "eMountainBaseNotSet",
    "eHorzLineOffsetNotSet",
    "eInvalidSignal",
    "eCancelledByUser",
    "eDatabaseAlreadyInUse",
    "eDbIncompatible",
    "eFailedToOpenFile",
    "eNotImplemented",
    "eInvalidOperation",
    "eInvalidName",
    "eTypeMismatch",
    "eInvalidIndex",
    "eInvalidInput",
    "eInvalidObject",
    "eInvalidInputObject",
    "eObjNotPersistent",
    "eInconsistentData",
    "eObjectNotFound",
    "eObjectWithSameNameAlreadyExists",
    "eIncorrectFormat",
    "eInvalidCountry",
    "eRequiredFilesNotFound",
    "eBadFormat",
    "eUnknownError",
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == eLastErrorCode + 1, "one name per code");
}  // namespace

const char* errorCodeName(int code)
{
    return code >= 0 && code <= eLastErrorCode ? kNames[code] : nullptr;
}

wxString getErrorDesc(int code)
{
    if (code == eNoError)
        return wxGetTranslation("No Error");
    if (const char* name = errorCodeName(code))
        return wxGetTranslation(name);
    return wxGetTranslation("UNKNOWN ERROR");
}

}  // namespace Rv
