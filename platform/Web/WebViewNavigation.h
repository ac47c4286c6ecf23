// Where the pages of a WebKitGTK view may go, for its "decide-policy" signal: a navigation goes
// ahead only to an address the view's own test accepts, and a page's new windows are never
// opened. Header-only, for the engine's page windows and for the operations library's dialog
// (a module that links nothing of the project); include it only where WebKitGTK is built in.
#pragma once

#include <webkit2/webkit2.h>

namespace lm {

// `allowed(uri)` (uri nullptr when the request has none) says whether the page may go there; it
// sees new-window requests too before they are refused, so it may act on an address it refuses.
// TRUE when the request was refused here; FALSE leaves the decision to WebKit.
template <typename Allowed>
gboolean DecideWebNavigation(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, Allowed&& allowed) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
    return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  WebKitURIRequest* request = action ? webkit_navigation_action_get_request(action) : nullptr;
  const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
  if (!allowed(uri) || type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  return FALSE;
}

}  // namespace lm
