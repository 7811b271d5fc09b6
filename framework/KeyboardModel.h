// The layer's own record of the keyboard: which physical keys are down, where each went down, and
// when the release of each is due to the control it belongs to. No widget, no guess: a press is a
// new keystroke only when that physical key is not already down here, and only its release ends
// it, so a held key, a copy of an event posted again, or a genuine second press a millisecond after
// the first are each told apart by this record alone.
#pragma once

#include <QObject>
#include <QPointer>
#include <map>
#include <vector>

#include "framework/Core.h"

namespace fw {

class KeyboardModel {
 public:
  // The physical key: its native scan code, or the Qt key for events that carry none.
  using KeyId = quint64;
  static KeyId IdOf(quint32 nativeScanCode, int qtKey);

  struct Stroke {
    KeyId Id = 0;
    // The framework's key; empty for a key that is none of its keys (a command, a modifier).
    String Key;
    // The control's object it went down in; null when it went down elsewhere (a dialog).
    QPointer<QObject> Owner;
    // The widget it went down in, a control's or any other (a dialog's button): only there may
    // its repeats act.
    QPointer<QObject> Where;
    // What the owner's KeyDown answered: True keeps the key from the widget, repeats included.
    bool Consumed = false;
    bool Released = false;
    // Its release has been handed to its owner (KeyUp), on release or taken in earlier.
    bool TakenIn = false;
    quint64 Order = 0;
  };

  // A KeyUp due: the key released, for its owner.
  struct Delivery {
    QPointer<QObject> Owner;
    String Key;
    KeyId Id = 0;
  };

  // A press of the key in where (owner, when none is given). The stroke it belongs to, and whether
  // it begins here; a key already down gives its own stroke again, whatever the event says of itself.
  std::pair<Stroke*, bool> Press(KeyId id, const String& key, QObject* owner, QObject* where = nullptr);
  // The stroke of a key that is down, or null.
  Stroke* Down(KeyId id);
  // The key is up. The KeyUps now due, in the order their keys went down: a key released while an
  // earlier key of the same owner is still down waits for that one.
  std::vector<Delivery> Release(KeyId id);
  // Every key of the owner whose KeyUp has not come yet, released or not, in the order they went
  // down, save one (the key being handled); their later releases give nothing more.
  std::vector<Delivery> TakeIn(const QObject* owner, KeyId except = 0);
  // The keys' releases will not come here (the application lost the keyboard): keys still down
  // are forgotten with nothing typed, and those already released are delivered in order.
  std::vector<Delivery> Forget();
  bool Empty() const { return strokes_.empty(); }

 private:
  // The owner's KeyUps now due, from its first key not yet taken in.
  void Due(const QObject* owner, std::vector<Delivery>& out);
  // The strokes of one owner that still wait for their KeyUp, in order.
  std::vector<Stroke*> Waiting(const QObject* owner);
  void Drop();

  std::map<KeyId, Stroke> strokes_;
  quint64 next_ = 1;
};

}  // namespace fw
