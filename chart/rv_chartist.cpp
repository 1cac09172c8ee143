/*
 * Builds one security's chart and keeps its title in step with it: construction puts a new
 * calculator under a new chart, derives the title and then sends the template's indicators through
 * the same routing that later additions use. The period lives in the chart's calculator, so a
 * change goes there first and the main zone's title is rebuilt from it afterwards. A copy of a
 * chartist without a chart has none either, so methods that need the chart test for it and answer
 * with an error code or a default.
 */
#include "chart/rv_chartist.h"

#include "analysis/rv_calculator.h"
#include "chart/rv_price_indicator.h"
#include "chart/rv_price_graphics.h"
#include "chart/rv_template.h"
#include "core/rv_database.h"
#include "core/rv_error.h"
#include "core/rv_global_vars.h"
#include "analysis/rv_indicator.h"

#include <wx/intl.h>

RvChartist::RvChartist(RvSecurity* security, Rv::RvPeriod period, const RvTemplate* chartTemplate)
    : m_showLegend(RvGlobalVars::showLegends)
{
    if (period == 0)
        period = Rv::eDaily;
    RvObjectSmartPtr<RvCalculator> calculator(new RvCalculator(security, period));
    m_chart = new RvChart(calculator.get());
    if (security) {
        // A null name and an empty one both lead to the ticker. If that is missing too, the title
        // stays empty and the zone shows only the period suffix.
        const char* name = security->getName();
        m_title = name ? wxString::FromUTF8(name) : wxString();
        if (m_title.empty()) {
            const char* ticker = security->getTicker();
            m_title = ticker ? wxString::FromUTF8(ticker) : wxString();
        }
    }
    // Must come after the chart and m_title are set, because it reads the period back from the
    // chart's calculator.
    updateChartTitle();
    if (chartTemplate)
        addIndicsFromTemplate(chartTemplate, false);
}

RvChartist::RvChartist(const RvChartist& other)
    : RvObject(other),
      m_chart(other.m_chart ? new RvChart(*other.m_chart) : nullptr),
      m_title(other.m_title),
      m_showLegend(other.m_showLegend)
{
}

RvChartist::~RvChartist() = default;

void RvChartist::updateChartTitle()
{
    RvZone* main = m_chart ? m_chart->getMainZone() : nullptr;
    if (!main)
        return;
    // wxTRANSLATE only marks the texts for the catalogue; the lookup happens below at each call,
    // so this static table does not freeze the language.
    static const struct {
        Rv::RvPeriod period;
        const char* suffix;
    } suffixes[] = {
        {Rv::eDaily, wxTRANSLATE(" (Daily)")},     {Rv::eWeekly, wxTRANSLATE(" (Weekly)")},
        {Rv::eMonthly, wxTRANSLATE(" (Monthly)")}, {Rv::eQuarterly, wxTRANSLATE(" (Quarterly)")},
        {Rv::eYearly, wxTRANSLATE(" (Yearly)")},
    };
    // Stays empty for a period outside the table, which leaves the bare title.
    wxString suffix;
    for (const auto& entry : suffixes)
        if (entry.period == getPeriod())
            suffix = wxGetTranslation(entry.suffix);
    main->setTitle((m_title + suffix).wc_str());
}

int RvChartist::setPriceObjType(Rv::RvPriceObjType type)
{
    RvPriceObj* graphic = m_chart ? m_chart->priceGraphic() : nullptr;
    if (!graphic)
        return Rv::eInvalidObject;
    // Stored before the update, so that updateActiveGraphic already finds the new type in the
    // graphic.
    graphic->priceObjType = type;
    graphic->updateActiveGraphic();
    m_chart->getMainZone()->markChanged();
    return Rv::eNoError;
}

Rv::RvPriceObjType RvChartist::getPriceObjType() const
{
    const RvPriceObj* graphic = m_chart ? m_chart->priceGraphic() : nullptr;
    return graphic ? static_cast<Rv::RvPriceObjType>(graphic->priceObjType) : Rv::ePriceObjCandle;
}

int RvChartist::addIndicator(const RvIndicator* indicator)
{
    if (!indicator)
        return Rv::eInvalidInputObject;
    if (!m_chart)
        return Rv::eInvalidObject;
    RvZone* zone = nullptr;
    if (indicator->getDefaultZoneType() == RvIndicator::eOwnZone) {
        zone = m_chart->addZone();
        zone->setTitle(indicator->getLabel().wc_str());
    } else {
        zone = m_chart->getMainZone();
    }
    // Without a main zone there is nowhere to put it.
    if (zone)
        zone->addIndicator(indicator);
    return Rv::eNoError;
}

int RvChartist::addIndicsFromTemplate(const RvTemplate* chartTemplate, bool)
{
    if (!chartTemplate)
        return Rv::eNoError;
    // Order matters: zones are appended at the bottom, so of two indicators with a zone of their
    // own the later one ends up lower.
    for (unsigned int i = 0; i < chartTemplate->numIndics(); ++i)
        addIndicator(chartTemplate->indicAt(i));
    return Rv::eNoError;
}

unsigned int RvChartist::getDisplayedIndicators(std::vector<RvObjectSmartPtr<RvIndicator>>& out) const
{
    if (m_chart) {
        for (unsigned int z = 0; z < m_chart->numZones(); ++z) {
            const RvZone* zone = m_chart->zoneAt(z);
            // In the main and volume zones slot 0 holds the price or volume indicator. A main zone
            // with 3 indicators thus gives 2 clones, while another zone with 1 gives 1.
            const bool skipFirst = zone == m_chart->getMainZone() || zone == m_chart->getVolumeZone();
            for (unsigned int i = skipFirst ? 1 : 0; i < zone->numIndicator(); ++i)
                if (const RvIndicator* indicator = zone->indicatorAt(i))
                    out.emplace_back(indicator->clone(RvIndicator::eCloneParams | RvIndicator::eCloneDrawables |
                                                      RvIndicator::eCloneInputs));
        }
    }
    // Counts entries the caller had in the vector before the call as well.
    return static_cast<unsigned int>(out.size());
}

int RvChartist::setPeriod(Rv::RvPeriod period)
{
    RvCalculator* calculator = m_chart ? m_chart->getCalc() : nullptr;
    // Choosing the current period again changes nothing. Otherwise the calculator goes first,
    // since the title's suffix is taken from it.
    if (calculator && calculator->currentTimeframe() != period) {
        calculator->setCurrentTimeframe(period);
        updateChartTitle();
    }
    return Rv::eNoError;
}

Rv::RvPeriod RvChartist::getPeriod() const
{
    const RvCalculator* calculator = m_chart ? m_chart->getCalc() : nullptr;
    return calculator ? calculator->currentTimeframe() : Rv::eDaily;
}

int RvChartist::setup(wxDC& dc)
{
    return m_chart ? m_chart->setup(dc) : Rv::eInvalidObject;
}

int RvChartist::display(wxDC& dc)
{
    if (!m_chart)
        return Rv::eInvalidObject;
    m_chart->display(dc, m_showLegend);
    return Rv::eNoError;
}

const RvTemplate* RvChartist::defaultTemplate()
{
    // Null is a valid answer: the constructor then adds no indicators.
    return RvGlobalVars::useDefaultTemplate ? RvGlobalVars::defaultTemplate<RvTemplate>() : nullptr;
}
