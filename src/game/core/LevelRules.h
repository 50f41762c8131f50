// The game's rules for a level, beyond what each field allows: what `gravemoor --check`
// reports and what is logged once when a level starts.
#pragma once

void RegisterLevelRules();
