/*
 * Turns typed text or a list position into a tagged parameter value, and a value back into a
 * position or text, as the parameter's description directs. The type in info decides which
 * structure dataSet is cast to, so it is tested before each cast. The two readers write value only
 * on success and message only on failure. No state is kept between calls.
 */
#include "analysis/rv_opt_param.h"

#include "core/rv_typed_text.h"

#include <wx/intl.h>

#include <cmath>
#include <limits>

namespace RvOptParam {

namespace {

wxString displayName(const TA_OptInputParameterInfo& info)
{
    // The internal parameter name stands in when the catalogue gives no display name.
    return wxString::FromUTF8(info.displayName ? info.displayName : info.paramName);
}

wxString realRangeText(double min, double max)
{
    return wxString::Format(_("Allowed range: %.2f to %.2f."), min, max);
}

}  // namespace

bool readText(const TA_OptInputParameterInfo& info, const wxString& text, RvDataValue& value, wxString& message)
{
    const wxString name = displayName(info);
    if (info.type == TA_OptInput_RealRange) {
        // Without a data set there are no limits: both range checks are skipped and the number
        // read is accepted.
        const auto* range = static_cast<const TA_RealRange*>(info.dataSet);
        double v = 0;
        if (!rvReadTypedReal(text, v)) {
            message = wxString::Format(_("Value of '%s' can only be a real number."), name);
            return false;
        }
        if (range && v < range->min) {
            message = wxString::Format(_("Value of '%s' cannot be less than %.2lf"), name, range->min) + "\n" +
                      realRangeText(range->min, range->max);
            return false;
        }
        if (range && v > range->max) {
            message = wxString::Format(_("Value of '%s' cannot be more than %.2lf"), name, range->max) + "\n" +
                      realRangeText(range->min, range->max);
            return false;
        }
        value = RvDataValue::fromDouble(v);
        return true;
    }
    if (info.type == TA_OptInput_IntegerRange) {
        const auto* range = static_cast<const TA_IntegerRange*>(info.dataSet);
        long long v = 0;
        const wxString trimmed = wxString(text).Trim(true).Trim(false);
        // Parsing into 64 bits lets a number too large for int be seen and refused: 3000000000
        // parses but fails the limit test. The cast to int32_t further down therefore loses
        // nothing.
        if (!trimmed.ToLongLong(&v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            message = wxString::Format(_("Value of %s can only be a whole number."), name);
            return false;
        }
        const wxString rangeText = range ? wxString::Format(_("Allowed range: %d to %d."), range->min, range->max)
                                         : wxString();
        if (range && v < range->min) {
            // The limit is an int but the format expects a double, hence the cast; a minimum of 2
            // reads "2.00" here and "2" in the range line.
            message = wxString::Format(_("Value of %s cannot be less than %.2lf"), name, double(range->min)) + "\n" +
                      rangeText;
            return false;
        }
        if (range && v > range->max) {
            message = wxString::Format(_("Value of %s cannot be more than %.2lf"), name, double(range->max)) + "\n" +
                      rangeText;
            return false;
        }
        value = RvDataValue::fromInt(static_cast<int32_t>(v));
        return true;
    }
    message = wxString::Format(_("Invalid value of %s."), name);
    return false;
}

bool readChoice(const TA_OptInputParameterInfo& info, int position, RvDataValue& value, wxString& message)
{
    if (info.type == TA_OptInput_RealList) {
        const auto* list = static_cast<const TA_RealList*>(info.dataSet);
        // The sign is tested before the cast to unsigned, so -1 for no choice falls through to the
        // message at the end.
        if (list && position >= 0 && static_cast<unsigned int>(position) < list->nbElement) {
            value = RvDataValue::fromDouble(list->data[position].value);
            return true;
        }
    } else if (info.type == TA_OptInput_IntegerList) {
        const auto* list = static_cast<const TA_IntegerList*>(info.dataSet);
        if (list && position >= 0 && static_cast<unsigned int>(position) < list->nbElement) {
            value = RvDataValue::fromInt(list->data[position].value);
            return true;
        }
    }
    message = wxString::Format(_("Invalid value of %s."), displayName(info));
    return false;
}

int findChoice(const TA_OptInputParameterInfo& info, const RvDataValue& value)
{
    if (info.type == TA_OptInput_RealList) {
        const auto* list = static_cast<const TA_RealList*>(info.dataSet);
        // A null list ends the loop at once and gives -1. The comparison is exact, which suits
        // values that readChoice copied from this same list; with duplicates the first position
        // wins.
        for (unsigned int i = 0; list && i < list->nbElement; ++i)
            if (list->data[i].value == value.toDouble())
                return static_cast<int>(i);
    } else if (info.type == TA_OptInput_IntegerList) {
        // A real value is truncated by toInt before comparing, so 2.7 matches an entry of 2.
        const auto* list = static_cast<const TA_IntegerList*>(info.dataSet);
        for (unsigned int i = 0; list && i < list->nbElement; ++i)
            if (list->data[i].value == value.toInt())
                return static_cast<int>(i);
    }
    return -1;
}

wxString formatValue(const TA_OptInputParameterInfo& info, const RvDataValue& value)
{
    // Uses a point whatever the locale, so 2.5 gives "2.50"; the other types go through toInt and
    // lose any fraction.
    if (info.type == TA_OptInput_RealRange)
        return RvDataValue::cText(value.toDouble(), 2);
    return wxString::Format("%d", value.toInt());
}

}  // namespace RvOptParam
