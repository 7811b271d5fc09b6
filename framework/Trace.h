// The program's start-up and shut-down steps, told as they happen to whoever listens (a test that
// checks their order). Nothing listens in the program itself, and nothing is kept.
#pragma once

#include <functional>

#include "framework/Core.h"

namespace fw {

// Tells the step to the listener, when there is one.
void Trace(const String& step);
// The one listener; empty: none.
void SetTraceListener(std::function<void(const String&)> listener);

}  // namespace fw
