// Linked only into the sanitizer builds of the game and its test programs. The GL driver and
// the device library that SDL opens are unloaded at exit before LeakSanitizer looks; what they
// still hold then shows as a leak from an "unknown module" that no suppression can name. Kept
// loaded, their memory stays reachable from their own globals, as it is in a normal run, while
// every allocation of the game's own code is still checked.
extern "C" int dlclose(void* handle) {
    (void)handle;
    return 0;
}
