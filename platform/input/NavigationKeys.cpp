/*
 * Holds the single shared instance, created on the first call.
 */
#include "platform/input/NavigationKeys.h"

namespace furrow {

NavigationKeys& NavigationKeys::Current() {
    static NavigationKeys keys;
    return keys;
}

}  // namespace furrow
