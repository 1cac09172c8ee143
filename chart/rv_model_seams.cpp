/*
 * Connects the layers by passing the addresses of three functions to static setters; the local
 * wrapper hands the default template over as an RvObject. Each run passes the same three.
 */
#include "chart/rv_model_seams.h"

#include "analysis/rv_calculator.h"
#include "analysis/rv_drawable_registry.h"
#include "chart/rv_template.h"
#include "core/rv_data_change_reactor_mgr.h"
#include "core/rv_global_vars.h"

namespace {

RvObject* loadDefaultTemplate(const wxString& fileName)
{
    return RvTemplate::createDefault(fileName);
}

}  // namespace

void rvInstallModelSeams()
{
    RvGlobalVars::setTemplateLoader(&loadDefaultTemplate);
    RvDrawableRegistry::setKindsInstaller(&rvRegisterDrawableKinds);
    RvDataChangeReactorMgr::setCacheDiscarder(&RvCalculator::discardCache);
}
