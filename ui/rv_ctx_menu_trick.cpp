/*
 * Defines both classes' constructors, which drop the style, and their destructors.
 */
#include "ui/rv_ctx_menu_trick.h"

RvCtxMenuTrickListCtrl::RvCtxMenuTrickListCtrl(long)
{
}
RvCtxMenuTrickListCtrl::~RvCtxMenuTrickListCtrl() = default;

RvCtxMenuTrickHTMLWnd::RvCtxMenuTrickHTMLWnd(long)
{
}
RvCtxMenuTrickHTMLWnd::~RvCtxMenuTrickHTMLWnd() = default;
