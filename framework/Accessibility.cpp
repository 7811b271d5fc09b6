#include "framework/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>

#include "framework/AccessibleControls.h"
#include "framework/PopupMenu.h"
#include "framework/QtBridge.h"
#include "framework/TextField.h"

namespace fw {

namespace {

// A menu of rows, one of them chosen. Qt's own interface names a menu button by its row on Linux,
// so three permission menus would all be announced as their rows; here a menu keeps the name it
// was given, and its chosen row is its value, its text (AT-SPI has no text value for a combo box)
// and the selected child of the list of its rows.
class MenuAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit MenuAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}
  QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
  QString Row() const { return Box()->currentText(); }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString name = Box()->accessibleName();
      return name.isEmpty() ? Row() : name;
    }
    if (t == QAccessible::Value) return Row();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = Box()->view()->isVisible();
    s.collapsed = !s.expanded;
    return s;
  }

  // The one child is the list of rows, which the menu shows when it opens.
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    if (index != 0) return nullptr;
    detail::ShowChosenRow(Box(), true);
    return QAccessible::queryAccessibleInterface(Box()->view());
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == Box()->view() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QStringList actionNames() const override {
    return QStringList(QAccessibleActionInterface::showMenuAction()) + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == QAccessibleActionInterface::showMenuAction()) Box()->showPopup();
    else QAccessibleWidget::doAction(name);
  }

  // The text: the chosen row, read-only.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override {
    const QString row = Row();
    start = std::clamp(start, 0, int(row.size()));
    end = end < 0 ? int(row.size()) : std::clamp(end, start, int(row.size()));
    return row.mid(start, end - start);
  }
  int characterCount() const override { return int(Row().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = *end = 0;
    return {};
  }
};

// A field shown for reading only. Qt's interface for a line edit calls it editable even when it is
// read-only, and lets an assistive tool set its text; this one reads the text and offers no editing.
class ReadOnlyFieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ReadOnlyFieldAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}
  QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Edit()->text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.selectableText = true;
    return s;
  }

  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !Edit()->hasSelectedText()) return;
    *start = int(Edit()->selectionStart());
    *end = *start + int(Edit()->selectedText().size());
  }
  int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int) override { Edit()->deselect(); }
  void setSelection(int, int start, int end) override { Edit()->setSelection(start, end - start); }
  int cursorPosition() const override { return int(Edit()->cursorPosition()); }
  void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
  QString text(int start, int end) const override {
    const QString t = Edit()->text();
    start = std::clamp(start, 0, int(t.size()));
    end = end < 0 ? int(t.size()) : std::clamp(end, start, int(t.size()));
    return t.mid(start, end - start);
  }
  int characterCount() const override { return int(Edit()->text().size()); }
  QRect characterRect(int offset) const override {
    // Where the text is drawn, by the advance of the characters before the offset.
    const QString t = Edit()->text();
    if (offset < 0 || offset >= t.size()) return {};
    QFontMetrics fm(Edit()->font());
    const int textWidth = fm.horizontalAdvance(t);
    QRect box = Edit()->contentsRect().marginsRemoved(Edit()->textMargins());
    int x = box.left();
    if (Edit()->alignment() & Qt::AlignHCenter) x += (box.width() - textWidth) / 2;
    else if (Edit()->alignment() & Qt::AlignRight) x = box.right() - textWidth;
    QRect r(x + fm.horizontalAdvance(t.left(offset)), box.top() + (box.height() - fm.height()) / 2,
            fm.horizontalAdvance(t.mid(offset, 1)), fm.height());
    return QRect(Edit()->mapToGlobal(r.topLeft()), r.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return int(Edit()->cursorPositionAt(Edit()->mapFromGlobal(point)));
  }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = *end = 0;
    return {};
  }
};

QAccessibleInterface* ControlFactory(const QString&, QObject* object) {
  auto* bridged = dynamic_cast<detail::BridgeBase*>(object);
  if (!bridged) return nullptr;
  if (dynamic_cast<PopupMenu*>(bridged->ctl)) return new MenuAccessible(static_cast<QComboBox*>(object));
  if (auto* field = dynamic_cast<TextField*>(bridged->ctl); field && field->ReadOnly())
    return new ReadOnlyFieldAccessible(static_cast<QLineEdit*>(object));
  return nullptr;
}

}  // namespace

void detail::UseControlAccessibles() {
  static const bool installed = (QAccessible::installFactory(&ControlFactory), true);
  (void)installed;
}

void detail::ReadOnlyChanged(QWidget* edit) {
  // An interface is made once per widget: the one made for the other state goes, and the next
  // question makes the right one.
  if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(edit))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(a));
}

void detail::ShowChosenRow(QComboBox* box, bool makeList) {
  // The list is made when the menu first opens, or when an assistive technology is there to read it.
  if (!makeList && !QAccessible::isActive() && !box->findChild<QAbstractItemView*>()) return;
  QItemSelectionModel* selection = box->view()->selectionModel();
  if (!selection) return;
  const int row = box->currentIndex();
  if (row < 0) selection->clearSelection();
  else
    selection->select(box->model()->index(row, box->modelColumn(), box->rootModelIndex()),
                      QItemSelectionModel::ClearAndSelect);
}

void detail::AnnounceChosenRow(QComboBox* box, const QString& before) {
  // The combo box tells of its new value itself; its text changes with it.
  QAccessibleTextUpdateEvent text(box, 0, before, box->currentText());
  QAccessible::updateAccessibility(&text);
}

void SetAccessibleName(RectControl& control, const String& name) {
  if (QWidget* w = control.Widget()) w->setAccessibleName(AccessibleText(name));
}

String AccessibleName(const RectControl& control) {
  QWidget* w = control.Widget();
  return w ? w->accessibleName() : String();
}

String AccessibleText(const String& shown) { return shown.simplified(); }

void PutInTabOrderBefore(RectControl& control, RectControl& next) {
  QWidget* w = control.Widget();
  QWidget* n = next.Widget();
  if (!w || !n || w == n) return;
  // Qt links only widgets that take the focus: the one Tab now reaches just before next.
  QWidget* before = n->previousInFocusChain();
  while (before != n && !(before->focusPolicy() & Qt::TabFocus)) before = before->previousInFocusChain();
  if (before == w || before == n) return;
  QWidget::setTabOrder(before, w);
  QWidget::setTabOrder(w, n);
}

}  // namespace fw
