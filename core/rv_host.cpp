/*
 * Routes the static lookups through one pointer to the host constructed last.
 */
#include "core/rv_host.h"

#include <wx/config.h>

namespace {
RvHost* g_host = nullptr;
}

RvHost::RvHost()
{
    g_host = this;
}

RvHost::~RvHost()
{
    // A host constructed later may have taken the pointer over, and its registration must survive
    // this one.
    if (g_host == this)
        g_host = nullptr;
}

RvHost* RvHost::get()
{
    return g_host;
}

RvDatabase* RvHost::database()
{
    return g_host ? g_host->currentDatabase() : nullptr;
}

wxConfigBase* RvHost::settings()
{
    return g_host ? &g_host->getSettingsStore() : wxConfigBase::Get(false);
}
