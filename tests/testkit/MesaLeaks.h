// Include in exactly one file of a test program that draws. Mesa's software driver leaks a
// little at exit and unloads itself before LeakSanitizer can name it, so such programs are
// checked for every fault but leaks. The sanitizer runtime reads this; other builds ignore it.
#pragma once

extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
