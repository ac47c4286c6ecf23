// The token login of the player the launcher handed over: set up as the login unit sets it up
// before the facade's token login (the app id of the login kind, the pf key "pfKey", account
// type 4, login platform 0, simulator 0), with the launcher's open id and key as the tokens.
#pragma once

class NovaGameService;

// Starts the login when the launcher handed over an open id and a key: the SDK's answer (0,
// or an error code). Without them nothing starts and kNoLauncherKeys is returned.
constexpr int kNoLauncherKeys = -2;
int LoginWithLauncherKeys(NovaGameService& facade);
