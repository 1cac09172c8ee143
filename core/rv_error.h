#pragma once
// Result codes of the system's operations: 0 for success, else one of the
// named errors. The enumerator names are also the message ids of their texts.

#include <wx/string.h>

namespace Rv {

enum RvErrorCode : int {
    eNoError = 0,
    eInvalidIndicatorName = 1,
    eInvalidIndicatorGroupName = 2,
    eIndicatorNameAlreadyExists = 3,
    eIndicatorNotFound = 4,
    eEmptyIndicatorList = 5,
    eFailedToLoadPlugin = 6,
    eNotInvalidPlugin = 7,
    eInvalidTemplateName = 8,
    eErrorInSavingTemplate = 9,
    eErrorInOpeningTemplateFile = 10,
    eSyntaxErrorInTemplateFile = 11,
    eTemplateFolderAlreadyExists = 12,
    eInvalidTemplateFolderName = 13,
    eTemplateNameAlreadyExists = 14,
    eWindowIsAlreadyAddedToPane = 15,
    eWindowDoesNotExists = 16,
    eFailedToCreateWindow = 17,
    eFailedToCloseWindow = 18,
    eCouldNotCreateDirOnDisk = 19,
    eKeyAlreadyPresent = 20,
    eKeyNotPresent = 21,
    eValueStoredIsOfDifferentType = 22,
    eInvalidPriceHistory = 23,
    eMainZoneNotPresent = 24,
    ePriceObjectNotFound = 25,
    eWidthOfChartTooSmall = 26,
    eChartConfigurationNotValid = 27,
    eDataNotFound = 28,
    eDataTypeMismatch = 29,
    eInvalidCalculatorObject = 30,
    eParamNotSet = 31,
    eSeriesNotAvailable = 32,
    eNotAllParamsValid = 33,
    eFailedToOpenDatabase = 34,
    eNoActiveTransaction = 35,
    eSqliteError = 36,
    eDataReaderAlreadyRegistered = 37,
    eInvalidSecurityType = 38,
    eInvalidData = 39,
    eFailedToGetHistory = 40,
    eDataOutOfRange = 41,
    eInvalidSeriesId = 42,
    eSetupNotCalled = 43,
    eInvalidColorScheme = 44,
    eMountainBaseNotSet = 45,
    eHorzLineOffsetNotSet = 46,
    eInvalidSignal = 47,
    eCancelledByUser = 48,
    eDatabaseAlreadyInUse = 49,
    eDbIncompatible = 50,
    eFailedToOpenFile = 51,
    eNotImplemented = 52,
    eInvalidOperation = 53,
    eInvalidName = 54,
    eTypeMismatch = 55,
    eInvalidIndex = 56,
    eInvalidInput = 57,
    eInvalidObject = 58,
    eInvalidInputObject = 59,
    eObjNotPersistent = 60,
    eInconsistentData = 61,
    eObjectNotFound = 62,
    eObjectWithSameNameAlreadyExists = 63,
    eIncorrectFormat = 64,
    eInvalidCountry = 65,
    eRequiredFilesNotFound = 66,
    eBadFormat = 67,
    eUnknownError = 68,
};

// Highest named error code.
constexpr int eLastErrorCode = eUnknownError;

// The enumerator name of a code ("eInvalidInput"); null outside 0 to 68.
const char* errorCodeName(int code);

// The text of a code: the translation of its enumerator name, or its English
// text where no catalogue translates the name; "No Error" for 0. A negative
// code is a negated SQLite result code (the history database's failures,
// extended ones too): the text names SQLite's reason ("The disk is full: the
// database could not be written." for -13). "UNKNOWN ERROR" for anything else.
wxString getErrorDesc(int code);

}  // namespace Rv
