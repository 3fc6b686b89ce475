// Linked only into the address-sanitizer builds of the game and its test programs, so every
// run of them, from a test, a script or by hand, checks leaks the same way without any setting.

// The leaks LeakSanitizer may pass over: only system libraries' own, never the game's code
// (the same entries as lsan.supp beside this file, which says why each is there).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

// The GL driver and the device library that SDL opens are unloaded at exit before
// LeakSanitizer looks; what they still hold then shows as a leak from an "unknown module" that
// no suppression can name. Kept loaded, their memory stays reachable from their own globals, as
// it is in a normal run, while every allocation of the game's own code is still checked.
extern "C" int dlclose(void* handle) {
    (void)handle;
    return 0;
}
