// What a screen reader sees of the program, for the real-X tier: a private D-Bus session bus for
// the test process and its children, and on demand the accessibility bus with its registry
// (at-spi2-core) and a client of its own written with pyatspi (atspi/client.py, run by Debian's
// Python), as Orca would be. Nothing of the user's session bus or settings is used; everything
// ends with the test process.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "realx/RealXFixture.h"

namespace realx {

// Before the Qt application exists (after StartServer): a session bus of this process's own, and
// Qt's accessibility bridge told to serve any accessibility bus that comes up on it. Empty on
// success, else why it failed.
std::string StartSessionBus();
// Ends the client, the registry, the accessibility bus and the session bus.
void StopAccessibility();

// One object of the accessible tree as AT-SPI gives it.
struct AxNode {
  QString name, role, description;
  QStringList states;           // AT-SPI's names: "enabled", "read-only", "selected", ...
  std::optional<QString> text;  // the Text interface's whole text, when it has one
  std::optional<double> value;  // the Value interface's current value, when it has one
  std::vector<AxNode> children;

  bool Has(const QString& state) const { return states.contains(state); }
  // Depth-first, this node included: the first one with this name (and role, when given).
  const AxNode* Find(const QString& name, const QString& role = QString()) const;
  // Every node, this one included, depth-first.
  std::vector<const AxNode*> All() const;
  // The descendants that carry the selected state, as a screen reader looks for a combo box's or a
  // list's selected child.
  std::vector<const AxNode*> SelectedDescendants() const;
};

struct AxEvent {
  QString type;  // "object:selection-changed", "keystroke:press", ...
  int detail1 = 0, detail2 = 0;
  QString data;  // a text the event carries (a key's string, inserted text), else empty
  QString sourceName, sourceRole;
};

class AtSpiClient {
 public:
  // Records these events from now on (AT-SPI event names, as "object:property-change"). Qt's bridge
  // sends some only to listeners of others: a combo box's selection change goes to listeners of
  // "object:property-change:accessible-value", as any screen reader is.
  //
  // Once any listener is registered, Qt's bridge holds each key event until the registry has
  // answered for it and then posts a copy, so a key takes effect some time after xdotool and Sync
  // are done: wait for its effect.
  bool Listen(const QStringList& events);
  // Listens to every key as a screen reader does: a synchronous keystroke listener that consumes
  // nothing, with the focus events a screen reader always follows.
  bool ListenToKeys();
  // Sets the whole text of the first object with this name and role as an assistive tool does
  // (EditableText); what the program answered, or nothing when the object has no such interface.
  std::optional<bool> SetText(const QString& name, const QString& role, const QString& text);
  // The application's tree, read now; empty (with Error()) when it could not be read.
  std::optional<AxNode> Tree();
  // The events recorded since the last call.
  std::vector<AxEvent> TakeEvents();
  QString Error() const { return error_; }

  // One request (a JSON object) and its answer; null with Error() on failure.
  QByteArray Ask(const QByteArray& request);

 private:
  QString error_;
};

// Starts, once per process, the accessibility bus with its registry, waits until the program is
// registered there, and starts the client. Later calls return the same client. Null with the
// reason in why.
AtSpiClient* Accessibility(std::string* why);

// A real-X test with the screen reader's client at hand.
class AtSpiTest : public RealXTest {
 protected:
  void SetUp() override;
  AtSpiClient* ax = nullptr;
};

}  // namespace realx
