// Linked into every test program: the environment every test, and every game a test starts,
// runs in, set before any test or the game's start-up reads it. Set here rather than by the test
// runner so it holds however the tests are started.
#include <cstdlib>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        // No test waits on a start-up error box for a click.
        setenv("FURROW_NO_ERROR_BOX", "1", 1);
        // The game in English whatever the machine's locale; a test that wants another
        // language sets it.
        setenv("LANGUAGE", "", 1);
        setenv("LC_ALL", "C", 1);
        unsetenv("LC_MESSAGES");
        setenv("LANG", "C", 1);
#ifdef FURROW_SHOT_DIR_DEFAULT
        // Each build keeps its in-process screenshots to itself.
        setenv("FURROW_SHOT_DIR", FURROW_SHOT_DIR_DEFAULT, 0);
#endif
    }
};

const TestEnvironment kTestEnvironment;

}  // namespace
