// The message dialog (window-modal within a window) and MsgBox (application-modal), and where a
// responder that answers them in the user's place plugs in.
#pragma once

#include <QStringList>
#include <memory>
#include <optional>

#include "framework/Core.h"

namespace fw {

class Window;

class MessageDialogButton {
 public:
  String Caption;
  bool Visible = true;
};
using MessageDialogButtonPtr = std::shared_ptr<MessageDialogButton>;

class MessageDialog {
 public:
  MessageDialog();

  // -1 none, 0 note, 1 caution, 2 stop, 3 question.
  int Icon = 0;
  String Title;
  String Message;
  String Explanation;
  // The default button, caption "OK", shown.
  MessageDialogButtonPtr ActionButton;
  // Caption "Annuler", hidden until made Visible; Escape presses it.
  MessageDialogButtonPtr CancelButton;
  // No caption, hidden until made Visible.
  MessageDialogButtonPtr AlternateActionButton;

  // Shows the dialog modally within parent and returns the button pressed; Nil when the dialog
  // ended without one.
  MessageDialogButtonPtr ShowModalWithin(Window& parent);
  // The same, modal for the whole application.
  MessageDialogButtonPtr ShowModal();

 private:
  MessageDialogButtonPtr Run(Window* parent);
};

// Shows the text in an application-modal box with one OK button.
void MsgBox(const String& text);

// What a dialog put on screen, read back from the box.
struct DialogView {
  String Title, Message, Explanation;
  int Icon = 0;
  // Captions of the buttons shown, action button first.
  QStringList Buttons;
  bool WindowModal = false;
};

// Answers dialogs in the user's place (a test). Asked once each dialog is on screen: the caption of
// the button to press (empty: the default button; a caption no button has: the dialog ends without
// one), or nothing to leave the dialog to the user. Then told the caption pressed (empty: none).
class DialogResponder {
 public:
  virtual ~DialogResponder() = default;
  virtual std::optional<String> Answer(const DialogView& dialog) = 0;
  virtual void Answered(const String& pressed) = 0;
};
// nullptr: the user answers every dialog.
void SetDialogResponder(DialogResponder* responder);

}  // namespace fw
