#include "framework/Trace.h"

namespace fw {

namespace {
// Never destroyed, so a step told during static destruction is harmless.
std::function<void(const String&)>& listener = *new std::function<void(const String&)>;
}  // namespace

void Trace(const String& step) {
  if (listener) listener(step);
}

void SetTraceListener(std::function<void(const String&)> l) { listener = std::move(l); }

}  // namespace fw
