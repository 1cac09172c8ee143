/*
 * Gathers the manual's page paths as compile-time strings, so that a window and a check on the
 * book read the same spelling. Each value is a page path under topics/, and some carry a # and the
 * name of a place within that page. The constants are inline, so every source file that includes
 * the header shares one definition. The array at the end repeats them for code that has to walk
 * the whole set.
 */
#pragma once
// The manual's pages that the program's help buttons open (RvUtils::showHelp).
// Every topic is listed here so that a test can prove each one exists in the
// book; windows pass these names rather than writing their own.
#include <cstddef>

namespace RvHelpTopic {

inline constexpr const char* kBackTest = "topics/back_test.htm";
inline constexpr const char* kCandlestickPattern = "topics/candlestick_pattern.htm";
// The part after # is an anchor: the page and the anchor must both exist in the book, so renaming
// a heading's anchor there means changing it here too.
inline constexpr const char* kSymbolSelection = "topics/creating_charts.htm#symbol_selection_dlg";
inline constexpr const char* kCustomizeChart = "topics/customize_chart.htm";
inline constexpr const char* kDataSelection = "topics/data_selection.htm";
inline constexpr const char* kExportChart = "topics/export_chart.htm";
inline constexpr const char* kFindStockIdeas = "topics/find_stock_ideas.htm";
inline constexpr const char* kConfigIndicator = "topics/indicators.htm#config_indic";
inline constexpr const char* kIndicatorSelection = "topics/indicators.htm#indic_selection_dlg";
inline constexpr const char* kAddCategory = "topics/managing_symbols.htm#add_category";
inline constexpr const char* kAddSecurity = "topics/managing_symbols.htm#add_security";
inline constexpr const char* kDoubleTop = "topics/pattern_detection.htm#double_top";
inline constexpr const char* kZigZag = "topics/pattern_detection.htm#zigzag";
inline constexpr const char* kPreferences = "topics/preference_dialog.htm";
inline constexpr const char* kPriceHistory = "topics/price_history.htm#price_history_dialog";
inline constexpr const char* kSplitDetails = "topics/price_history.htm#split_details_dlg";
inline constexpr const char* kSignalMarker = "topics/signal_marker.htm";
inline constexpr const char* kConditionEditor = "topics/trading_systems.htm#condition_editor";
inline constexpr const char* kTradingSystemEditor = "topics/trading_systems.htm#trading_system_editor";
inline constexpr const char* kTradingSystemManager = "topics/trading_systems.htm#trading_system_manager";

// A constant added above must be entered here by hand. If it is left out it still compiles and can
// be used, but a loop over this array passes over it.
inline constexpr const char* kAll[] = {
    kBackTest,     kCandlestickPattern, kSymbolSelection, kCustomizeChart,      kDataSelection,
    kExportChart,  kFindStockIdeas,     kConfigIndicator, kIndicatorSelection,  kAddCategory,
    kAddSecurity,  kDoubleTop,          kZigZag,          kPreferences,         kPriceHistory,
    kSplitDetails, kSignalMarker,       kConditionEditor, kTradingSystemEditor, kTradingSystemManager,
};

}  // namespace RvHelpTopic
