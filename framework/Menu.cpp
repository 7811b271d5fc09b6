/*
 * Keeps the tree of menu items, carries out the standard edit commands on the focused text field,
 * and builds Qt menus from items. FillQtMenu walks an item's visible children and turns
 * separators, submenus and leaves into Qt entries. A triggered leaf runs its Action handler and
 * falls back to StandardAction when that returns false. Enabling is worked out again from
 * StandardActionAvailable each time a menu opens, and goes back to the Enabled flag when it
 * closes.
 */
#include "framework/Menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "framework/Application.h"
#include "framework/QtBridge.h"
#include "framework/Runtime.h"
#include "framework/TextField.h"

namespace fw {

void MenuItem::Append(MenuItemPtr item) { children_.push_back(std::move(item)); }

MenuItemPtr MenuItem::Item(int index) const {
  // An index that is negative or at or past Count() gives null instead of failing.
  if (index < 0 || index >= Count()) return nullptr;
  return children_[size_t(index)];
}

// Searches only the direct children; the first one with a matching Name wins, and null children
// are skipped.
MenuItemPtr MenuItem::Child(const String& name) const {
  for (const auto& c : children_)
    if (c && c->Name == name) return c;
  return nullptr;
}

// Depth-first: a child's whole subtree is searched before the next sibling, so the first match in
// that order wins.
MenuItemPtr MenuItem::Lookup(const String& name) const {
  for (const auto& c : children_) {
    if (!c) continue;
    if (c->Name == name) return c;
    if (auto found = c->Lookup(name)) return found;
  }
  return nullptr;
}

namespace {

// The focused widget must be a bridged one whose control is a TextField; any other focus gives
// null.
TextField* FocusedTextField() {
  auto* b = dynamic_cast<detail::BridgeBase*>(QApplication::focusWidget());
  return b ? dynamic_cast<TextField*>(b->ctl) : nullptr;
}

enum class EditCommand { None, Undo, Cut, Copy, Paste, Clear, SelectAll };

// Maps an item's Name to an edit command; any name outside the six gives None, meaning the item
// has no standard edit action.
EditCommand CommandFor(const String& name) {
  static const struct {
    const char* name;
    EditCommand command;
  } table[] = {{"EditUndo", EditCommand::Undo},   {"EditCut", EditCommand::Cut},
               {"EditCopy", EditCommand::Copy},   {"EditPaste", EditCommand::Paste},
               {"EditClear", EditCommand::Clear}, {"EditSelectAll", EditCommand::SelectAll}};
  for (const auto& e : table)
    if (name == QLatin1String(e.name)) return e.command;
  return EditCommand::None;
}

}  // namespace

void MenuItem::StandardAction() {
  EditCommand command = CommandFor(Name);
  // Acting only when StandardActionAvailable agrees guarantees that f below is a non-null, enabled
  // field.
  if (command == EditCommand::None || !StandardActionAvailable()) return;
  TextField* f = FocusedTextField();
  switch (command) {
    case EditCommand::Undo: f->Undo(); break;
    case EditCommand::Cut: f->Cut(); break;
    case EditCommand::Copy: f->Copy(); break;
    case EditCommand::Paste: f->Paste(); break;
    case EditCommand::Clear: f->Clear(); break;
    case EditCommand::SelectAll: f->SelectAll(); break;
    case EditCommand::None: break;
  }
}

bool MenuItem::StandardActionAvailable() const {
  EditCommand command = CommandFor(Name);
  // Items that are not edit commands count as always available.
  if (command == EditCommand::None) return true;
  TextField* f = FocusedTextField();
  if (!f || !f->Enabled()) return false;
  QLineEdit* e = f->LineEdit();
  bool writable = !e->isReadOnly();
  switch (command) {
    case EditCommand::Undo: return writable && e->isUndoAvailable();
    // Cut and Copy need Normal echo mode, so the text of a field whose echo mode hides it is not
    // put on the clipboard.
    case EditCommand::Cut: return writable && e->hasSelectedText() && e->echoMode() == QLineEdit::Normal;
    case EditCommand::Copy: return e->hasSelectedText() && e->echoMode() == QLineEdit::Normal;
    case EditCommand::Paste: return writable && !QApplication::clipboard()->text().isEmpty();
    // Available when there is a selection, or when the cursor stands before the end of the text.
    case EditCommand::Clear: return writable && (e->hasSelectedText() || e->cursorPosition() < e->text().size());
    case EditCommand::SelectAll: return !e->text().isEmpty();
    case EditCommand::None: break;
  }
  return true;
}

void QuitMenuItem::StandardAction() {
  // Without an application object, the event loop ends with status 0.
  if (auto app = GetAppObject()) app->Quit();
  else detail::EndEventLoop(0);
}

namespace detail {

// Rewrites each part equal to "Cmd" in any case as "Ctrl": "Cmd+Shift+S" becomes "Ctrl+Shift+S".
String QtShortcut(const String& shortcut) {
  QStringList parts = shortcut.split(QLatin1Char('+'));
  for (auto& p : parts)
    if (p.compare(QLatin1String("Cmd"), Qt::CaseInsensitive) == 0) p = QStringLiteral("Ctrl");
  return parts.join(QLatin1Char('+'));
}

void FillQtMenu(QMenu* menu, const MenuItemPtr& item) {
  std::vector<std::pair<QAction*, MenuItemPtr>> entries;
  for (int i = 0; i < item->Count(); ++i) {
    MenuItemPtr child = item->Item(i);
    // Null or hidden children get no entry, and an item with children becomes a submenu with no
    // action of its own.
    if (!child || !child->Visible) continue;
    if (child->IsSeparator()) {
      menu->addSeparator();
      continue;
    }
    if (child->Count() > 0) {
      FillQtMenu(menu->addMenu(child->Text), child);
      continue;
    }
    QAction* a = menu->addAction(child->Text);
    if (!child->KeyboardShortcut.isEmpty())
      a->setShortcut(QKeySequence(QtShortcut(child->KeyboardShortcut), QKeySequence::PortableText));
    // The lambda holds the item's shared pointer, so the item lives as long as the connection
    // does.
    QObject::connect(a, &QAction::triggered, a, [child] {
      if (!child->Event_Action()) child->StandardAction();
    });
    entries.emplace_back(a, child);
  }
  // Enabling is decided each time the menu opens. Closed, every enabled item takes its
  // shortcut, and the standard action checks again whether it can act.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [entries] {
    // With AutoEnable on, an enabled item is greyed out while its standard action could not run.
    for (const auto& [action, child] : entries)
      action->setEnabled(child->Enabled && (!child->AutoEnable || child->StandardActionAvailable()));
  });
  QObject::connect(menu, &QMenu::aboutToHide, menu, [entries] {
    for (const auto& [action, child] : entries) action->setEnabled(child->Enabled);
  });
  // A menu of the bar dismissed with Escape leaves the bar holding the keyboard, and the next
  // key would open a menu again: the keyboard goes back to the field that had it.
  if (auto* bar = qobject_cast<QMenuBar*>(menu->parentWidget())) {
    QObject::connect(menu, &QMenu::aboutToHide, bar, [bar] {
      // Deferred to a later turn of the event loop, so that a menu opened straight after this one
      // is already showing when this check runs.
      QTimer::singleShot(0, bar, [bar] {
        if (QApplication::activePopupWidget()) return;  // another menu of the bar opened
        QWidget* window = bar->window();
        if (window->focusWidget() == bar) {
          // With its release, as every key the keyboard model sees.
          QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
          QApplication::sendEvent(bar, &escape);
          QKeyEvent up(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
          QApplication::sendEvent(bar, &up);
        }
        // The keyboard goes back to the logical focus field only if that field is in this window
        // and the window's focus is nowhere or still on the bar.
        QWidget* field = LogicalFocusWidget();
        QWidget* now = window->focusWidget();
        if (field && field->window() == window && (!now || now == bar)) field->setFocus(Qt::MenuBarFocusReason);
      });
    });
  }
}

}  // namespace detail

}  // namespace fw
