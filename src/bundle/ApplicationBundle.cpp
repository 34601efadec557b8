/*
 * Keeps the main bundle as one unowned global pointer, null until setMainBundle is called.
 */
#include "ApplicationBundle.h"

namespace voltaro {

namespace {
const ApplicationBundle* g_mainBundle = nullptr;
} // namespace

const ApplicationBundle* ApplicationBundle::mainBundle() {
    return g_mainBundle;
}

void ApplicationBundle::setMainBundle(const ApplicationBundle* bundle) {
    g_mainBundle = bundle;
}

} // namespace voltaro
