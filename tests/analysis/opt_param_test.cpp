// Values typed for the optional parameters of catalogue functions, and the
// configure operation's hold on the indicator while its drawables change.
#include "analysis/rv_drawable.h"
#include "analysis/rv_opt_param.h"
#include "analysis/rv_talib_indicator.h"
#include "core/rv_error.h"

#include <gtest/gtest.h>

namespace {

// Finds the function by name in TA-Lib's tables, then its optional parameter at the zero-based
// index. An unknown name or an index past the last parameter gives nullptr, so callers assert the
// result before reading it. The record belongs to TA-Lib and is not freed here.
const TA_OptInputParameterInfo* paramOf(const char* function, unsigned int index)
{
    // Any test may run alone or first, so the lookup does not count on another test having
    // initialised TA-Lib.
    TA_Initialize();
    const TA_FuncHandle* handle = nullptr;
    const TA_OptInputParameterInfo* info = nullptr;
    if (TA_GetFuncHandle(function, &handle) != TA_SUCCESS ||
        TA_GetOptInputParameterInfo(handle, index, &info) != TA_SUCCESS)
        return nullptr;
    return info;
}

TEST(OptParam, TextsAgainstTheCatalogueRanges)
{
    // T3: 0 "Time Period" an integer range, 1 "Volume Factor" a real range 0..1.
    const TA_OptInputParameterInfo* period = paramOf("T3", 0);
    const TA_OptInputParameterInfo* deviations = paramOf("T3", 1);
    ASSERT_TRUE(period && deviations);
    ASSERT_EQ(period->type, TA_OptInput_IntegerRange);
    ASSERT_EQ(deviations->type, TA_OptInput_RealRange);
    // dataSet is an untyped pointer and type alone tells which struct it points to, so the two
    // type assertions above must pass before these casts.
    const auto* intRange = static_cast<const TA_IntegerRange*>(period->dataSet);
    const auto* realRange = static_cast<const TA_RealRange*>(deviations->dataSet);

    struct Case {
        const TA_OptInputParameterInfo* info;
        wxString text;
        bool ok;
        const char* messageHas;  // for refusals
    };
    // Two decimals, the same format the refusal message is expected to use for its range. With a
    // range of 0 to 1 this is "1.00", on the bound and accepted, while max + 1 gives "2.00" and is
    // refused.
    const wxString realMax = wxString::Format("%.2f", realRange->max);
    const Case cases[] = {
        {period, wxString::Format("%d", intRange->min), true, ""},
        {period, wxString::Format("%d", intRange->max), true, ""},
        {period, wxString::Format("%d", intRange->min - 1), false, "cannot be less than"},
        {period, wxString::Format("%d", intRange->max + 1), false, "cannot be more than"},
        {period, "12abc", false, "whole number"},
        {deviations, "0.5", true, ""},
        {deviations, realMax, true, ""},
        {deviations, wxString::Format("%.2f", realRange->max + 1), false, "cannot be more than"},
        {deviations, wxString::Format("%.2f", realRange->min - 1), false, "cannot be less than"},
        {deviations, "12abc", false, "can only be a real number"},
        {deviations, "", false, "can only be a real number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Set anew for each case, so that a refused text which still wrote a result would show in
        // the comparison below.
        RvDataValue value = RvDataValue::fromInt(-7);
        wxString message;
        EXPECT_EQ(RvOptParam::readText(*c.info, c.text, value, message), c.ok);
        if (c.ok) {
            // The parameter's type decides the tag: the bound of an integer range is stored as
            // eInt32, and "0.5" as eDouble. Comparing pointers is enough, as the cases use only
            // these two records.
            EXPECT_EQ(value.tag, c.info == period ? RvDataValue::eInt32 : RvDataValue::eDouble);
            continue;
        }
        EXPECT_EQ(value, RvDataValue::fromInt(-7)) << "a refused text leaves the value";
        EXPECT_TRUE(message.Contains(wxString::FromUTF8(c.info->displayName))) << message;
        EXPECT_TRUE(message.Contains(c.messageHas)) << message;
        // Only the out-of-range refusals say "cannot be". The texts that are no number at all,
        // such as "12abc", get a message without the range and skip this check.
        if (message.Contains("cannot be")) {
            // The whole range, so the user knows what to type.
            const wxString range = c.info == period ? wxString::Format("%d to %d", intRange->min, intRange->max)
                                                    : wxString::Format("%.2f to %.2f", realRange->min, realRange->max);
            EXPECT_TRUE(message.Contains(range)) << message;
        }
    }
}

TEST(OptParam, ListChoices)
{
    // BBANDS parameter 3: the moving-average type, an integer list.
    const TA_OptInputParameterInfo* maType = paramOf("BBANDS", 3);
    ASSERT_TRUE(maType);
    ASSERT_EQ(maType->type, TA_OptInput_IntegerList);
    const auto* list = static_cast<const TA_IntegerList*>(maType->dataSet);
    ASSERT_GT(list->nbElement, 1u);
    RvDataValue value;
    wxString message;
    // The 1 is a position in the list, not a value. The value stored is the one the list holds
    // there, and findChoice turns it back into position 1. This needs two entries, hence the size
    // assertion above.
    ASSERT_TRUE(RvOptParam::readChoice(*maType, 1, value, message));
    EXPECT_EQ(value, RvDataValue::fromInt(list->data[1].value));
    EXPECT_EQ(RvOptParam::findChoice(*maType, value), 1);
    // A value that is not in the list gives -1, and readChoice in turn refuses -1 as a position,
    // with a message that names the parameter.
    EXPECT_EQ(RvOptParam::findChoice(*maType, RvDataValue::fromInt(9999)), -1);
    EXPECT_FALSE(RvOptParam::readChoice(*maType, -1, value, message));
    EXPECT_EQ(message, wxString::Format("Invalid value of %s.", maType->displayName));
}

TEST(ConfigureOperation, DrawableSwapKeepsAnIndicatorNobodyHolds)
{
    TA_Initialize();
    const TA_FuncHandle* handle = nullptr;
    ASSERT_EQ(TA_GetFuncHandle("SMA", &handle), TA_SUCCESS);
    // Kept in a plain pointer on purpose: a smart pointer would add a reference of its own, and
    // the count could then not fall to 0 in the swap below.
    RvIndicator* indicator = TaLibIndicator(handle).clone(RvIndicator::eCloneParams);
    // Its drawables bind its outputs: they hold every reference it has.
    indicator->setDrawables(indicator->createDefaultDrawables());
    ASSERT_GT(indicator->numRefs(), 0);
    // Swapping in an empty list drops the last references. The indicator must outlive that moment,
    // because the caller goes on using the pointer.
    EXPECT_EQ(indicator->replaceDrawables(RvDrawableList()), Rv::eNoError);
    EXPECT_EQ(indicator->numRefs(), 0);  // still alive, as before, with nobody holding it
    // Takes the first lasting reference, so the indicator now has an owner that releases it when
    // the test ends.
    RvObjectSmartPtr<RvIndicator> held(indicator);
    EXPECT_TRUE(held->getDrawables(false).empty());
}

TEST(ConfigureOperation, WithoutDialogsConfigureIsCancelled)
{
    TA_Initialize();
    const TA_FuncHandle* handle = nullptr;
    ASSERT_EQ(TA_GetFuncHandle("SMA", &handle), TA_SUCCESS);
    RvObjectSmartPtr<RvIndicator> sma(TaLibIndicator(handle).clone(RvIndicator::eCloneParams));
    // The handler is static and shared by all indicators, so it is put back at the end. The check
    // between uses EXPECT, not ASSERT, because a failed ASSERT would return before the handler is
    // restored.
    RvIndicator::ConfigureHandler saved = RvIndicator::configureHandler();
    RvIndicator::setConfigureHandler(nullptr);
    EXPECT_FALSE(sma->configure(RvIndicator::ePagesAll));
    RvIndicator::setConfigureHandler(saved);
}

}  // namespace
