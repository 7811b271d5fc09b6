// Platform services: the alert sound and opening addresses.
#pragma once

#include <functional>

#include "framework/Core.h"

namespace fw {

void Beep();
// Opens the text as an address with the system's default handler.
void ShowURL(const String& url);
// Runs f from the event loop once the current event has been handled.
void CallLater(std::function<void()> f);

// What Beep and ShowURL reach. The default is the desktop's alert sound and its handler of
// addresses; tests put their own in its place.
class SystemServices {
 public:
  virtual ~SystemServices() = default;
  virtual void Beep();
  virtual void OpenURL(const String& url);
};
// nullptr: the desktop's.
void SetSystemServices(SystemServices* services);

}  // namespace fw
