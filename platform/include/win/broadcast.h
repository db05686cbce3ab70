// What the system tells every top-level window: WM_POWERBROADCAST before a suspension and after the
// resumption, WM_QUERYENDSESSION and WM_ENDSESSION when the session ends.
//
// How the Win32 semantics are met on Linux: systemd-logind's signals on the system bus are the source.
// PrepareForSleep (true) sends PBT_APMSUSPEND, PrepareForSleep (false) PBT_APMRESUMEAUTOMATIC and then
// PBT_APMRESUMESUSPEND; PrepareForShutdown (true) ends the session (lParam 0), and the removal of the
// own session is a log-off (ENDSESSION_LOGOFF). The windows cannot keep the session from ending: a
// delay lock taken from logind only gives them the time to answer.
#pragma once

#include <win/types.h>

#define PBT_APMQUERYSUSPEND 0x0000
#define PBT_APMQUERYSUSPENDFAILED 0x0002
#define PBT_APMSUSPEND 0x0004
#define PBT_APMRESUMECRITICAL 0x0006
#define PBT_APMRESUMESUSPEND 0x0007
#define PBT_APMBATTERYLOW 0x0009
#define PBT_APMPOWERSTATUSCHANGE 0x000A
#define PBT_APMOEMEVENT 0x000B
#define PBT_APMRESUMEAUTOMATIC 0x0012
#define PBT_POWERSETTINGCHANGE 0x8013

#define ENDSESSION_CLOSEAPP 0x00000001u
#define ENDSESSION_CRITICAL 0x40000000u
#define ENDSESSION_LOGOFF 0x80000000u
