/*
 * Shows a MessageDialog through a QMessageBox and can answer it without the user. Run builds the
 * box from the dialog's fields and records what it shows in the shown list. When NextAnswer gives
 * a caption, Run schedules a click on the matching button for once the event loop is running.
 * Answers come from the queue filled by AnswerNextDialog, and then from the default set by
 * SetDefaultDialogAnswer; ResetDialogs clears the queue and the record but keeps the default.
 */
#include "framework/MessageDialog.h"

#include <QEventLoop>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <deque>

#include "framework/WaitCursor.h"
#include "framework/Window.h"

namespace fw {

namespace {

// Captions to press, used one per dialog in the order the dialogs appear.
std::deque<String> queuedAnswers;
std::optional<String> defaultAnswer;
std::vector<seams::ShownDialog> shown;

// Codes 0 to 3 map to Qt's four icons; any other value, such as -1, shows no icon.
QMessageBox::Icon QtIcon(int icon) {
  switch (icon) {
    case 0: return QMessageBox::Information;
    case 1: return QMessageBox::Warning;
    case 2: return QMessageBox::Critical;
    case 3: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
  }
}

// The inverse of QtIcon; any icon outside the four gives -1.
int IconCode(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Information: return 0;
    case QMessageBox::Warning: return 1;
    case QMessageBox::Critical: return 2;
    case QMessageBox::Question: return 3;
    default: return -1;
  }
}

// A queued answer is used once. When the queue is empty the default answers every dialog, and
// nullopt leaves the dialog to the user.
std::optional<String> NextAnswer() {
  if (!queuedAnswers.empty()) {
    String a = queuedAnswers.front();
    queuedAnswers.pop_front();
    return a;
  }
  return defaultAnswer;
}

}  // namespace

MessageDialog::MessageDialog()
    : ActionButton(std::make_shared<MessageDialogButton>()),
      CancelButton(std::make_shared<MessageDialogButton>()),
      AlternateActionButton(std::make_shared<MessageDialogButton>()) {
  ActionButton->Caption = QStringLiteral("OK");
  CancelButton->Caption = QStringLiteral("Annuler");
  CancelButton->Visible = false;
  AlternateActionButton->Visible = false;
}

MessageDialogButtonPtr MessageDialog::ShowModalWithin(Window& parent) { return Run(&parent); }
MessageDialogButtonPtr MessageDialog::ShowModal() { return Run(nullptr); }

MessageDialogButtonPtr MessageDialog::Run(Window* parent) {
  // The user answers it with the usual pointer, whatever work came before.
  EndWaitCursor();
  QMessageBox box(parent ? parent->NativeWindow() : nullptr);
  box.setWindowTitle(Title);
  box.setText(Message);
  box.setInformativeText(Explanation);
  box.setIcon(QtIcon(Icon));

  // Each Qt button is paired with its framework button in the order added, so a click can be
  // mapped back.
  std::vector<std::pair<QPushButton*, MessageDialogButtonPtr>> buttons;
  auto add = [&](const MessageDialogButtonPtr& b, QMessageBox::ButtonRole role) {
    QPushButton* q = box.addButton(b->Caption, role);
    buttons.emplace_back(q, b);
    return q;
  };
  // A dialog always has its action button, or it could not be answered.
  QPushButton* action = add(ActionButton, QMessageBox::AcceptRole);
  // Buttons are added in the order action, alternate, cancel, which is also the order of the
  // recorded captions.
  if (AlternateActionButton && AlternateActionButton->Visible) add(AlternateActionButton, QMessageBox::DestructiveRole);
  if (CancelButton && CancelButton->Visible) box.setEscapeButton(add(CancelButton, QMessageBox::RejectRole));
  box.setDefaultButton(action);

  QEventLoop loop;
  // The local loop ends however the box finishes, whether by a clicked button or by done(0).
  QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
  if (parent) {
    // open() shows the box window-modal to its parent window instead of to the whole application.
    box.open();
  } else {
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
  }

  // The record is read back from the box on screen.
  seams::ShownDialog record;
  record.Title = box.windowTitle();
  record.Message = box.text();
  record.Explanation = box.informativeText();
  record.Icon = IconCode(box.icon());
  for (const auto& [q, b] : buttons) record.Buttons << q->text();
  record.WindowModal =
      box.windowModality() == Qt::WindowModal && parent && box.parentWidget() == parent->NativeWindow();
  // An index is kept instead of a reference because nested dialogs run during the loop may push
  // records and reallocate the vector.
  size_t index = shown.size();
  shown.push_back(record);

  if (std::optional<String> answer = NextAnswer()) {
    // Runs once the loop has started. An empty caption presses the action button; otherwise the
    // first button with that caption is pressed. A caption no button has ends the dialog with no
    // button clicked.
    QTimer::singleShot(0, &box, [&box, &buttons, caption = *answer, action] {
      QPushButton* target = caption.isEmpty() ? action : nullptr;
      for (const auto& [q, b] : buttons)
        if (!target && b->Caption == caption) target = q;
      if (target) target->click();
      else box.done(0);
    });
  }
  if (box.isVisible()) loop.exec(QEventLoop::DialogExec);

  MessageDialogButtonPtr pressed;
  for (const auto& [q, b] : buttons)
    if (box.clickedButton() == q) pressed = b;
  // When no button was pressed, the record's Pressed stays unset and null is returned.
  if (pressed) shown[index].Pressed = pressed->Caption;
  return pressed;
}

void MsgBox(const String& text) {
  MessageDialog d;
  d.Message = text;
  d.ShowModal();
}

namespace seams {
void AnswerNextDialog(const String& caption) { queuedAnswers.push_back(caption); }
void SetDefaultDialogAnswer(std::optional<String> caption) { defaultAnswer = std::move(caption); }
void ResetDialogs() {
  queuedAnswers.clear();
  shown.clear();
}
const std::vector<ShownDialog>& ShownDialogs() { return shown; }
}  // namespace seams

}  // namespace fw
