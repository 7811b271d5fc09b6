/*
 * Puts framework controls over Qt widgets. RectControl owns one widget and mirrors bounds,
 * visibility, enabling, focus policy and font onto it, turning Qt mouse and focus events into
 * framework events and focus-tracker calls. ControlHost owns controls in creation order and builds
 * in a fixed sequence: Layout, CreateControls, deferred fonts, then the Qt tab chain.
 * ContainerControl is both control and host. ApplyProperty passes down each class's chain to
 * Control, and false means no class took the name.
 */
#include "framework/Control.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <map>

#include "framework/KeyRouter.h"
#include "framework/QtBridge.h"
#include "framework/Text.h"

namespace fw {

// ---- Control

Control::Control(ControlHost& host) : host_(&host) {}
Control::~Control() = default;

bool Control::ApplyProperty(std::string_view name, const Value& v) {
  if (name == "Name") {
    Name = AsString(v, name);
    return true;
  }
  if (name == "Index") {
    Index = AsInt(v, name);
    return true;
  }
  // Properties of the original platform that have no effect here.
  static const std::string_view inert[] = {"TabPanelIndex", "InitialParent", "AutoDeactivate", "DataSource",
                                           "DataField"};
  // Names listed here are accepted with their values unread; any other name gives false to the
  // caller.
  return std::find(std::begin(inert), std::end(inert), name) != std::end(inert);
}

// ---- RectControl

QStringList FontFamiliesFor(const String& face) {
  // The fixed boxes were laid out for Verdana, which Debian does not package; with DejaVu Sans in
  // its place several texts overrun their boxes, the condensed face (fonts-dejavu-extra) fits them.
  return {face, QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")};
}

// The widget is owned from here on, and the destructor deletes it unless Qt has already done so.
RectControl::RectControl(ControlHost& host, QWidget* widget) : Control(host), widget_(widget) {
  // The keyboard model is in place before any control can take a key.
  detail::KeyRouter::Instance();
  if (auto* b = dynamic_cast<detail::BridgeBase*>(widget)) b->ctl = this;
  widget->setParent(host.ContentWidget());
  // Qt does not show a child added to a parent that is already visible, so a control made after
  // its window is shown is shown here.
  if (host.ContentWidget() && host.ContentWidget()->isVisible()) widget->show();
}

RectControl::~RectControl() {
  // The back pointer is cleared first, so events sent while the widget is being deleted no longer
  // reach this control.
  if (auto* b = dynamic_cast<detail::BridgeBase*>(widget_.data())) b->ctl = nullptr;
  // QPointer yields null once Qt has deleted the widget, for instance together with its parent,
  // and deleting null does nothing.
  delete widget_.data();
}

QWidget* RectControl::Widget() const { return widget_.data(); }

void RectControl::SetBounds(int left, int top, int width, int height) {
  // Negative sizes are stored as given and clamped to zero only for Qt. Resized runs only when
  // width or height changed, so moving a control never calls it.
  int ow = width_, oh = height_;
  left_ = left, top_ = top, width_ = width, height_ = height;
  if (widget_) widget_->setGeometry(left, top, std::max(0, width), std::max(0, height));
  if (ow != width || oh != height) Resized(ow, oh);
}

void RectControl::SetVisible(bool v) {
  visible_ = v;
  if (widget_) widget_->setVisible(v);
}

// Asked of the parent, this reports the control's own flag: a control inside a disabled panel
// still counts as enabled.
bool RectControl::Enabled() const { return widget_ && widget_->isEnabledTo(widget_->parentWidget()); }

void RectControl::SetEnabled(bool v) {
  if (!widget_) return;
  FocusTracker& focus = detail::KeyRouter::Instance().Focus();
  QWidget* window = widget_->window();
  if (!v) {
    // Qt would hand the keyboard of a disabled control to the next one of the window, an action
    // nobody chose: the control keeps the framework's focus while it is disabled, the window holds
    // the keyboard meanwhile, and the control takes it back once enabled.
    focus.Disabling(widget_);
    // Moving the keyboard to the window before disabling leaves Qt no focus to pass on; a control
    // that is itself the window is skipped.
    if (widget_->hasFocus() && window && window != widget_) window->setFocus(Qt::OtherFocusReason);
    widget_->setEnabled(false);
    return;
  }
  widget_->setEnabled(true);
  QWidget* now = window ? window->focusWidget() : nullptr;
  // The control takes the keyboard back only if the tracker says it held the focus and no other
  // control of the window has it now.
  if (focus.Enabled(widget_) && (!now || now == window || !detail::ControlOf(now)))
    widget_->setFocus(Qt::OtherFocusReason);
}

void RectControl::SetTabStop(bool v) {
  tabStop_ = v;
  ApplyFocusPolicy();
}

void RectControl::SetFocusOnClick(bool on) {
  focusOnClick_ = on;
  ApplyFocusPolicy();
}

// Click with tab stop gives StrongFocus, click alone gives ClickFocus, and no click gives TabFocus
// whatever the tab stop. A NoFocus widget, such as a panel's, is left as it is, so it never gains
// focus.
void RectControl::ApplyFocusPolicy() {
  if (!widget_ || widget_->focusPolicy() == Qt::NoFocus) return;
  if (focusOnClick_) widget_->setFocusPolicy(tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
  // A control that takes no focus from a click still takes it from the keyboard.
  else widget_->setFocusPolicy(Qt::TabFocus);
}

String RectControl::HelpTag() const { return widget_ ? widget_->toolTip() : String(); }
void RectControl::SetHelpTag(const String& s) {
  if (widget_) widget_->setToolTip(s);
}

void RectControl::SetTextFont(const String& f) { textFont_ = f, ApplyFont(); }
void RectControl::SetTextSize(double s) { textSize_ = s, ApplyFont(); }
void RectControl::SetBold(bool b) { bold_ = b, ApplyFont(); }
void RectControl::SetItalic(bool b) { italic_ = b, ApplyFont(); }
void RectControl::SetUnderline(bool b) { underline_ = b, ApplyFont(); }

void RectControl::ApplyFont() {
  if (!widget_) return;
  // While the host is being built only a flag is set; BuildHost applies the font once afterwards.
  if (Host().Building()) {
    fontPending_ = true;
    return;
  }
  QFont f = widget_->font();
  // The face System, or an empty face, keeps the widget's family.
  if (textFont_ != QLatin1String("System") && !textFont_.isEmpty()) f.setFamilies(FontFamiliesFor(textFont_));
  // A size of zero or less keeps the widget's size. Other sizes round to whole pixels, at least 1:
  // 11.5 gives 12 and 0.4 gives 1.
  if (textSize_ > 0) f.setPixelSize(std::max(1, int(std::lround(textSize_))));
  f.setBold(bold_);
  f.setItalic(italic_);
  f.setUnderline(underline_);
  widget_->setFont(f);
}

void RectControl::ApplyPendingFont() {
  if (!fontPending_) return;
  fontPending_ = false;
  ApplyFont();
}

void RectControl::SetFocus() {
  if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

void RectControl::Invalidate(bool) {
  if (widget_) widget_->update();
}

bool RectControl::ApplyProperty(std::string_view name, const Value& v) {
  if (name == "Left") return SetLeft(AsInt(v, name)), true;
  if (name == "Top") return SetTop(AsInt(v, name)), true;
  if (name == "Width") return SetWidth(AsInt(v, name)), true;
  if (name == "Height") return SetHeight(AsInt(v, name)), true;
  if (name == "LockLeft") return LockLeft = AsBool(v, name), true;
  if (name == "LockTop") return LockTop = AsBool(v, name), true;
  if (name == "LockRight") return LockRight = AsBool(v, name), true;
  if (name == "LockBottom") return LockBottom = AsBool(v, name), true;
  if (name == "TabIndex") return TabIndex = AsInt(v, name), true;
  if (name == "TabStop") return SetTabStop(AsBool(v, name)), true;
  if (name == "Visible") return SetVisible(AsBool(v, name)), true;
  if (name == "Enabled") return SetEnabled(AsBool(v, name)), true;
  if (name == "HelpTag") return SetHelpTag(AsString(v, name)), true;
  if (name == "TextFont") return SetTextFont(AsString(v, name)), true;
  if (name == "Bold") return SetBold(AsBool(v, name)), true;
  if (name == "Italic") return SetItalic(AsBool(v, name)), true;
  if (name == "Underline") return SetUnderline(AsBool(v, name)), true;
  if (name == "UseFocusRing") return AsBool(v, name), true;
  return Control::ApplyProperty(name, v);
}

bool IsCommandKey(Qt::KeyboardModifiers modifiers) {
  return modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

String KeyStringFor(int qtKey, const QString& text) {
  switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Chr(9);
    case Qt::Key_Return: return Chr(13);
    case Qt::Key_Enter: return Chr(3);
    case Qt::Key_Backspace: return Chr(8);
    case Qt::Key_Delete: return Chr(127);
    case Qt::Key_Escape: return Chr(27);
    case Qt::Key_Left: return Chr(28);
    case Qt::Key_Right: return Chr(29);
    case Qt::Key_Up: return Chr(30);
    case Qt::Key_Down: return Chr(31);
    case Qt::Key_Home: return Chr(1);
    case Qt::Key_End: return Chr(4);
    default: break;
  }
  // Named keys are matched first, so Delete gives 127 from its key code even though control
  // characters in text give nothing.
  if (qtKey >= Qt::Key_Dead_Grave && qtKey <= Qt::Key_Dead_Longsolidusoverlay) return {};
  if (text.isEmpty()) return {};
  const char16_t first = text[0].unicode();
  if (first < 32 || (first >= 127 && first < 160)) return {};
  // One character: a surrogate pair stays whole.
  return text.left(text[0].isHighSurrogate() && text.size() > 1 ? 2 : 1);
}

// Only the left button counts. A press or double click is consumed, and starts a capture, only
// when MouseDown returns true. During a capture, moves and the left release go to MouseDrag and
// MouseUp; without one they pass on to the widget. Enter and Leave are never consumed.
bool RectControl::BridgeEvent(QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* me = static_cast<QMouseEvent*>(e);
      if (me->button() != Qt::LeftButton) return false;
      QPoint p = me->position().toPoint();
      if (Event_MouseDown(p.x(), p.y())) {
        mouseCaptured_ = true;
        return true;
      }
      return false;
    }
    case QEvent::MouseMove: {
      if (!mouseCaptured_) return false;
      QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
      Event_MouseDrag(p.x(), p.y());
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (!mouseCaptured_) return false;
      auto* me = static_cast<QMouseEvent*>(e);
      // Another button's release during a capture is swallowed, and the capture goes on.
      if (me->button() != Qt::LeftButton) return true;
      mouseCaptured_ = false;
      QPoint p = me->position().toPoint();
      Event_MouseUp(p.x(), p.y());
      return true;
    }
    case QEvent::Enter:
      // The flag keeps a repeated Enter or Leave from raising the event twice.
      if (!mouseInside_) mouseInside_ = true, Event_MouseEnter();
      return false;
    case QEvent::Leave:
      if (mouseInside_) mouseInside_ = false, Event_MouseExit();
      return false;
    default: return false;
  }
}

QWidget* detail::LogicalFocusWidget() {
  auto* w = qobject_cast<QWidget*>(KeyRouter::Instance().Focus().Holder());
  return w && ControlOf(w) ? w : nullptr;
}

bool RectControl::HasFocus() const { return widget_ && detail::KeyRouter::Instance().Focus().Holds(widget_); }

void RectControl::BridgeFocusIn(QEvent*) { detail::KeyRouter::Instance().Focus().In(widget_); }

void RectControl::BridgeFocusOut(QEvent* e) {
  detail::KeyRouter::Instance().Focus().Out(widget_, static_cast<QFocusEvent*>(e)->reason());
}

void RectControl::TakeInKeysDown() { detail::KeyRouter::Instance().TakeIn(*this, false); }

void RectControl::StepFocus(bool next) {
  if (auto* b = dynamic_cast<detail::BridgeBase*>(widget_.data())) b->StepFocus(next);
}

// ---- ControlHost

ControlHost::~ControlHost() { DestroyControls(); }

void ControlHost::DestroyControls() {
  // Newest first, so a panel's widgets go before the host's.
  while (!controls_.empty()) controls_.pop_back();
}

void ControlHost::AddControl(std::unique_ptr<fw::Control> control, const String& name) {
  control->Name = name;
  controls_.push_back(std::move(control));
}

// Duplicate names are allowed; the earliest registered control is the one returned.
fw::Control* ControlHost::ControlByName(const String& name) const {
  for (const auto& c : controls_)
    if (c->Name == name) return c.get();
  return nullptr;
}

fw::Control* ControlHost::ControlAt(int index) const {
  // An index out of range gives null rather than failing.
  if (index < 0 || index >= ControlCount()) return nullptr;
  return controls_[size_t(index)].get();
}

void ControlHost::Invalidate(bool) {
  if (auto* w = ContentWidget()) w->update();
}

void ControlHost::BuildHost() {
  building_ = true;
  // The flag is cleared even when a hook throws, so the host's later font changes apply at once;
  // pending fonts and the tab order are then not applied.
  try {
    Layout();
    CreateControls();
  } catch (...) {
    building_ = false;
    throw;
  }
  building_ = false;
  // Fonts are applied only after the flag is cleared, because ApplyFont would defer them again
  // otherwise.
  for (const auto& c : controls_)
    if (auto* r = dynamic_cast<RectControl*>(c.get())) r->ApplyPendingFont();
  ApplyTabOrder();
}

void ControlHost::RaiseOpenEvents() {
  // Indexing and rereading the size on each pass also reaches controls that an Open handler adds,
  // and stays valid as the vector grows.
  for (size_t i = 0; i < controls_.size(); ++i) {
    fw::Control& c = *controls_[i];
    if (auto* panel = dynamic_cast<ContainerControl*>(&c)) panel->RaiseOpenEvents();
    c.Event_Open();
  }
}

namespace {
// The host's widgets in tab order. A panel takes no focus itself but stands in the order at its
// own tab index with its children, so Tab reaches them between its neighbours.
void AppendTabChain(const ControlHost& host, std::vector<QWidget*>& chain) {
  std::vector<RectControl*> order;
  for (int i = 0; i < host.ControlCount(); ++i)
    if (auto* r = dynamic_cast<RectControl*>(host.ControlAt(i)); r && r->Widget()) order.push_back(r);
  // The stable sort keeps creation order among equal indexes: TabIndex 2, 0, 2 gives the second
  // control, then the first, then the third.
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->TabIndex < b->TabIndex; });
  for (RectControl* r : order) {
    // Widgets with NoFocus, which take no focus, are left out of the chain.
    if (auto* panel = dynamic_cast<ContainerControl*>(r)) AppendTabChain(*panel, chain);
    else if (r->Widget()->focusPolicy() != Qt::NoFocus) chain.push_back(r->Widget());
  }
}
}  // namespace

void ControlHost::ApplyTabOrder() {
  std::vector<QWidget*> chain;
  AppendTabChain(*this, chain);
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// ---- ContainerControl

ContainerControl::ContainerControl(ControlHost& host) : RectControl(host, new detail::Bridged<QWidget>()) {
  // NoFocus keeps the panel itself out of the tab chain and makes ApplyFocusPolicy leave it alone.
  Widget()->setFocusPolicy(Qt::NoFocus);
}

// The panel's controls go before any base destructor, so their widgets are deleted while the
// panel's widget still exists; the host base's own call then finds the list empty.
ContainerControl::~ContainerControl() { DestroyControls(); }

void ContainerControl::SetHasBackColor(bool b) { hasBackColor_ = b, ApplyBackground(); }
void ContainerControl::SetBackColor(Color c) { backColor_ = c, ApplyBackground(); }

void ContainerControl::ApplyBackground() {
  QWidget* w = Widget();
  if (!w) return;
  w->setAutoFillBackground(hasBackColor_);
  if (hasBackColor_) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(backColor_.Red, backColor_.Green, backColor_.Blue));
    w->setPalette(p);
  }
}

bool ContainerControl::ApplyProperty(std::string_view name, const Value& v) {
  if (name == "HasBackColor") return SetHasBackColor(AsBool(v, name)), true;
  if (name == "BackColor") return SetBackColor(AsColor(v, name)), true;
  if (name == "AcceptFocus" || name == "AcceptTabs" || name == "EraseBackground" || name == "Transparent")
    return AsBool(v, name), true;
  return RectControl::ApplyProperty(name, v);
}

void ContainerControl::Resized(int oldWidth, int oldHeight) {
  if (oldWidth == 0 && oldHeight == 0) return;  // the first size is the design's own
  // Example: a panel widened from 200 to 260 gives dx 60. A child at left 150 locked right only
  // moves to 210, one locked left and right grows by 60, and one locked left only stays.
  int dx = Width() - oldWidth, dy = Height() - oldHeight;
  for (int i = 0; i < ControlCount(); ++i) {
    auto* r = dynamic_cast<RectControl*>(ControlAt(i));
    if (!r) continue;
    int l = r->Left(), t = r->Top(), w = r->Width(), h = r->Height();
    if (r->LockRight && r->LockLeft) w += dx;
    else if (r->LockRight) l += dx;
    if (r->LockBottom && r->LockTop) h += dy;
    else if (r->LockBottom) t += dy;
    // A child that is itself a panel resizes its own children the same way through SetBounds.
    r->SetBounds(l, t, w, h);
  }
}

}  // namespace fw
