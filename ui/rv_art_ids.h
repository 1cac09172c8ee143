#pragma once
// The art ids the program requests. Every id used anywhere is listed here, so
// that the art files and the code cannot drift apart unnoticed (a test walks
// the list); the pictures are fetched with the functions of rv_art_utils.h.
#include <cstddef>

namespace RvArt {

// Menus (default size) and the pro-tools toolbar (16 x 16).
inline constexpr const char* kNewChart = "RvART_new_chart";
inline constexpr const char* kOpen = "RvART_open";
inline constexpr const char* kSave = "RvART_save";
inline constexpr const char* kPreference = "RvART_preference";
inline constexpr const char* kHelp = "RvART_help";
inline constexpr const char* kIndicHelp = "RvART_indic_help";
inline constexpr const char* kDatabase = "RvART_database";
inline constexpr const char* kStockIdea = "RvART_stock_idea";
inline constexpr const char* kSystemTester = "RvART_system_tester";
inline constexpr const char* kManageSystems = "RvART_manage_systems";

// The main toolbar's spelling of the same pictures.
inline constexpr const char* kToolNewChart = "RVART_new_chart";
inline constexpr const char* kToolOpen = "RVART_open";
inline constexpr const char* kToolSave = "RVART_save";

// Chart options, periodicity and zoom: RVART_ on the toolbars, RvART_ in the
// chart window's menus.
inline constexpr const char* kPriceCandle = "RvART_price_candle";
inline constexpr const char* kPriceBar = "RvART_price_bar";
inline constexpr const char* kPriceLine = "RvART_price_line";
inline constexpr const char* kLogScale = "RvART_log_scale";
inline constexpr const char* kVolumeBars = "RvART_volume_bars";
inline constexpr const char* kDaily = "RvART_daily";
inline constexpr const char* kWeekly = "RvART_weekly";
inline constexpr const char* kMonthly = "RvART_monthly";
inline constexpr const char* kQuarterly = "RvART_quarterly";
inline constexpr const char* kYearly = "RvART_yearly";
inline constexpr const char* kZoomOutWidth = "RvART_zoom_out_width";
inline constexpr const char* kZoomInWidth = "RvART_zoom_in_width";
inline constexpr const char* kToolPriceCandle = "RVART_price_candle";
inline constexpr const char* kToolPriceBar = "RVART_price_bar";
inline constexpr const char* kToolPriceLine = "RVART_price_line";
inline constexpr const char* kToolLogScale = "RVART_log_scale";
inline constexpr const char* kToolVolumeBars = "RVART_volume_bars";
inline constexpr const char* kToolDaily = "RVART_daily";
inline constexpr const char* kToolWeekly = "RVART_weekly";
inline constexpr const char* kToolMonthly = "RVART_monthly";
inline constexpr const char* kToolQuarterly = "RVART_quarterly";
inline constexpr const char* kToolYearly = "RVART_yearly";
inline constexpr const char* kToolZoomOutWidth = "RVART_zoom_out_width";
inline constexpr const char* kToolZoomInWidth = "RVART_zoom_in_width";

// Chart operations and pattern detectors.
inline constexpr const char* kIndicator = "RvART_indicator";
inline constexpr const char* kTemplate = "RvART_template";
inline constexpr const char* kSaveTemplate = "RvART_save_template";
inline constexpr const char* kSignalMarker = "RvART_signal_marker";
inline constexpr const char* kCopyChart = "RvART_copy_chart";
inline constexpr const char* kExportChart = "RvART_export_chart";
inline constexpr const char* kCandleStick = "RvART_candle_stick";
inline constexpr const char* kZigZag = "RvART_zigzag";
inline constexpr const char* kDoubleTop = "RvART_double_top";
inline constexpr const char* kHeadAndShoulders = "RvART_head_and_shoulders";

// Annotation tools.
inline constexpr const char* kTrendLineAnnot = "RvART_trend_line_annot";
inline constexpr const char* kRayAnnot = "RvART_ray_annot";
inline constexpr const char* kLineAnnot = "RvART_line_annot";
inline constexpr const char* kVerticalLineAnnot = "RvART_vertical_line_annot";
inline constexpr const char* kHorizontalLineAnnot = "RvART_horizontal_line_annot";
inline constexpr const char* kParallelLinesAnnot = "RvART_parallel_lines_annot";
inline constexpr const char* kConnectedLinesAnnot = "RvART_connected_lines_annot";
inline constexpr const char* kArrowAnnot = "RvART_arrow_annot";
inline constexpr const char* kBothWaysArrowAnnot = "RvART_both_ways_arrow_annot";
inline constexpr const char* kPitchForkAnnot = "RvART_andrew's_pitch_fork_annot";
inline constexpr const char* kTextAnnot = "RvART_text_annot";
inline constexpr const char* kSnapToPrice = "RvART_snap_to_price";

// Idea-finder report rows (16 x 16).
inline constexpr const char* kStockFindLong = "RvART_stock_find_long_result";
inline constexpr const char* kStockFindShort = "RvART_stock_find_short_result";
inline constexpr const char* kStockFindMixed = "RvART_stock_find_mixed_result";

// Window icons (icon bundles).
inline constexpr const char* kProgramIcons = "RvArt_quarvel";
inline constexpr const char* kChartFrameIcons = "RvART_chart_frame";
inline constexpr const char* kIdeaReportIcons = "RvART_stock_idea";
inline constexpr const char* kSystemTestReportIcons = "RvArt_simple_system_test_report";

// About box logos and the dialogs' bulb picture.
inline constexpr const char* kProductLogo = "wxART_quarvel";
inline constexpr const char* kMakerLogo = "wxART_tollivane_logo_main";
inline constexpr const char* kBulb = "RvART_bulb";
inline constexpr const char* kBulbIcon = "RvArt_bulb";

// How an id is requested, and so which file must answer it.
enum class Use {
    eBitmap16,       // a menu or tool picture: 16 x 16 or default size
    eIconBundle,     // a window's icons
    eProductLogo,    // an icon of 128 x 128
    eMakerLogo,      // a bitmap of 64 x 64
    eDialogPicture,  // a default-size picture in a dialog (32 x 32)
};

struct Entry {
    const char* id;
    Use use;
};

// Every art id of the program with its use (the toolkit's stock ids, which
// the toolkit answers itself, are not listed).
const Entry* entries(size_t* count);

}  // namespace RvArt
