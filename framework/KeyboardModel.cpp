/*
 * Keeps the keys that are down, by id, each as a stroke numbered in press order, and decides when
 * each KeyUp is due. A stroke waits until it is taken in. Release hands out an owner's KeyUps only
 * in press order, while TakeIn and Forget hand them out early. Each call ends in Drop, which
 * erases every stroke that is both released and taken in.
 */
#include "framework/KeyboardModel.h"

#include <algorithm>

namespace fw {

KeyboardModel::KeyId KeyboardModel::IdOf(quint32 nativeScanCode, int qtKey) {
  // A scan code is put above bit 32 so it cannot meet a Qt key code: scan code 38 gives
  // 0x100000026, while with no scan code Qt::Key_A stays 0x41.
  return nativeScanCode ? (KeyId(1) << 32) | nativeScanCode : KeyId(uint(qtKey));
}

std::pair<KeyboardModel::Stroke*, bool> KeyboardModel::Press(KeyId id, const String& key, QObject* owner,
                                                             QObject* where) {
  // A press of a key already recorded is the same keystroke, so its stroke is returned unchanged,
  // with false.
  if (auto it = strokes_.find(id); it != strokes_.end()) return {&it->second, false};
  Stroke& s = strokes_[id];
  s.Id = id;
  s.Key = key;
  s.Owner = owner;
  s.Where = where ? where : owner;
  s.Order = next_++;
  // A key that is none of the framework's, or that no control saw go down, has no KeyUp to wait for.
  s.TakenIn = key.isEmpty() || !owner;
  return {&s, true};
}

KeyboardModel::Stroke* KeyboardModel::Down(KeyId id) {
  auto it = strokes_.find(id);
  return it == strokes_.end() ? nullptr : &it->second;
}

std::vector<KeyboardModel::Stroke*> KeyboardModel::Waiting(const QObject* owner) {
  std::vector<Stroke*> waiting;
  for (auto& [id, s] : strokes_)
    if (!s.TakenIn && s.Owner == owner) waiting.push_back(&s);
  std::sort(waiting.begin(), waiting.end(), [](const Stroke* a, const Stroke* b) { return a->Order < b->Order; });
  return waiting;
}

void KeyboardModel::Due(const QObject* owner, std::vector<Delivery>& out) {
  for (Stroke* s : Waiting(owner)) {
    // KeyUps leave in press order. With A then B down, releasing B delivers nothing while A is
    // still down; releasing A then delivers A and B.
    if (!s->Released) break;
    s->TakenIn = true;
    out.push_back({s->Owner, s->Key, s->Id});
  }
}

void KeyboardModel::Drop() {
  for (auto it = strokes_.begin(); it != strokes_.end();) {
    // A stroke whose owner went away waits for nothing either.
    if (!it->second.Owner) it->second.TakenIn = true;
    it = it->second.Released && it->second.TakenIn ? strokes_.erase(it) : std::next(it);
  }
}

std::vector<KeyboardModel::Delivery> KeyboardModel::Release(KeyId id) {
  std::vector<Delivery> out;
  auto it = strokes_.find(id);
  if (it == strokes_.end()) return out;
  it->second.Released = true;
  if (QObject* owner = it->second.Owner; owner && !it->second.TakenIn) Due(owner, out);
  Drop();
  return out;
}

std::vector<KeyboardModel::Delivery> KeyboardModel::TakeIn(const QObject* owner, KeyId except) {
  std::vector<Delivery> out;
  if (!owner) return out;
  for (Stroke* s : Waiting(owner)) {
    // Keys still down are taken in too, so Drop erases them on their release; the excepted key
    // keeps waiting.
    if (s->Id == except) continue;
    s->TakenIn = true;
    out.push_back({s->Owner, s->Key, s->Id});
  }
  Drop();
  return out;
}

std::vector<KeyboardModel::Delivery> KeyboardModel::Forget() {
  std::vector<Stroke*> due;
  for (auto& [id, s] : strokes_) {
    // Keys still down count as released and get no KeyUp.
    if (!s.Released) s.Released = s.TakenIn = true;
    else if (!s.TakenIn) due.push_back(&s);
  }
  // With the keys still down gone, nothing holds the released ones back.
  std::sort(due.begin(), due.end(), [](const Stroke* a, const Stroke* b) { return a->Order < b->Order; });
  std::vector<Delivery> out;
  for (Stroke* s : due) {
    s->TakenIn = true;
    out.push_back({s->Owner, s->Key, s->Id});
  }
  Drop();
  return out;
}

}  // namespace fw
