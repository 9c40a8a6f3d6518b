#pragma once

#include "Platform/Dispatch.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// The simulated platform at its start state before the test, and again after it once the
// work the test queued has run. A base of every fixture that touches the simulated platform,
// so it is fresh before anything else of the fixture is made.
struct FreshPlatform {
    FreshPlatform() { Platform::SimulatedPlatform::resetAll(); }
    ~FreshPlatform()
    {
        Platform::Dispatch::waitForGlobalQueue();
        QCoreApplication::processEvents();
        Platform::SimulatedPlatform::resetAll();
    }
    FreshPlatform(const FreshPlatform&) = delete;
    FreshPlatform& operator=(const FreshPlatform&) = delete;
};

// For tests that need nothing else of a fixture.
class SimulatedPlatformTest : public ::testing::Test, protected FreshPlatform {};
