/*
 * Checks how a LinkingStaticText link reacts to the pointer and the keyboard. While highlighted it
 * is blue and underlined, each completed click or activating key opens its text as an address, and
 * its mouse events never reach its owner. LinkHost builds one link in a window and counts what
 * reaches the owner. Send drives the label's widget with hand-built Qt events, while the window
 * tests go through QTest on the shown window. Opened addresses are read back from the fw::seams
 * captured URL list, which is cleared before and after each test so that opens never carry from
 * one test to the next.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "controls/LinkingStaticText.h"
#include "framework/System.h"
#include "framework/TextField.h"
#include "framework/Window.h"
#include "support/Support.h"

using fw::Color;
using fw::RGBHex;
using fw::String;

namespace {

// The colour the design gives the link; every un-highlighted state expects it back, while kBlue is
// the highlighted colour.
const Color kDesignColor = RGBHex(0x333333);
const Color kBlue = RGBHex(0x0000FF);
const String kDesignText = QStringLiteral("https://design.example/");
// The link's design size; the state table and the window test treat 0..kW and 0..kH as inside,
// both ends included, so kW + 1 is the first column outside.
constexpr int kW = 120, kH = 15;

// A window holding one link the way the footer places them, with an owner that watches it.
class LinkHost : public fw::Window {
 public:
  String openText;  // when set, the owner's Open handler gives the link this text
  // Counts Link_Open calls; one already happens while Constructor builds the window, before any
  // click.
  int ownerOpens = 0;
  // Records mColorOrig as the owner sees it inside Open, which shows whether the link captured its
  // colour before the handler ran.
  Color colorSeenAtOpen{};
  // Must stay at zero: the tests check that none of the mouse handlers bound below ever ran.
  int ownerMouseEvents = 0;

  void Layout() override { fw::ApplyDesign(*this, {{"Width", 300}, {"Height", 100}}); }
  void CreateControls() override {
    auto& l = New<LinkingStaticText>("Link");
    l.SetTextSize(10);
    // mColorOrig is set to black here, yet the Open test expects the owner to see the design text
    // colour, so the link replaces this value before Open runs.
    fw::ApplyDesign(l, {{"Left", 40},
                        {"Top", 30},
                        {"Width", kW},
                        {"Height", kH},
                        {"Text", kDesignText},
                        {"TextColor", kDesignColor},
                        {"Underline", false},
                        {"mColorOrig", RGBHex(0x000000)}});
    l.Open.Bind(this, &LinkHost::Link_Open);
    // The link keeps its mouse events to itself: none of these may run.
    l.MouseEnter.Bind([this](fw::Object&) { ++ownerMouseEvents; });
    l.MouseExit.Bind([this](fw::Object&) { ++ownerMouseEvents; });
    // The comma operator counts first, then makes the handler return false.
    l.MouseDown.Bind([this](fw::Object&, int, int) { return ++ownerMouseEvents, false; });
    l.MouseDrag.Bind([this](fw::Object&, int, int) { ++ownerMouseEvents; });
    l.MouseUp.Bind([this](fw::Object&, int, int) { ++ownerMouseEvents; });
  }
  void Link_Open(LinkingStaticText& l) {
    ++ownerOpens;
    colorSeenAtOpen = l.mColorOrig;
    // Setting the text here changes the address that later clicks open, as the Open test checks.
    if (!openText.isEmpty()) l.SetText(openText);
  }
  // Looked up by the name given to New, so it works only after Constructor has built the controls.
  LinkingStaticText& Link() { return Find<LinkingStaticText>("Link"); }
};

class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override { fw::seams::ClearCapturedUrls(); }
  void TearDown() override { fw::seams::ClearCapturedUrls(); }
};

// Pointer events built by hand and sent to the label's widget, through the layer's bridging.
enum class Kind { Enter, Leave, Press, Move, Release };
struct Step {
  Kind kind;
  int x = 5, y = 5;
};

// Returns whether the widget accepted the event; a QEvent starts out accepted, so false means a
// handler ignored it. sendEvent delivers straight to the widget, so no hit test is made and points
// outside the widget still arrive.
bool Send(QWidget* w, const Step& s) {
  QPointF local(s.x, s.y), global(w->mapToGlobal(QPoint(s.x, s.y)));
  switch (s.kind) {
    case Kind::Enter: {
      // The local point also serves as the scene point.
      QEnterEvent e(local, local, global);
      QApplication::sendEvent(w, &e);
      return e.isAccepted();
    }
    case Kind::Leave: {
      QEvent e(QEvent::Leave);
      QApplication::sendEvent(w, &e);
      return e.isAccepted();
    }
    case Kind::Press:
    case Kind::Move:
    case Kind::Release: {
      QEvent::Type t = s.kind == Kind::Press  ? QEvent::MouseButtonPress
                       : s.kind == Kind::Move ? QEvent::MouseMove
                                              : QEvent::MouseButtonRelease;
      // A move changes no button but holds the left one, as a drag does; a release changes the
      // left button and leaves none held.
      Qt::MouseButton button = s.kind == Kind::Move ? Qt::NoButton : Qt::LeftButton;
      Qt::MouseButtons held = s.kind == Kind::Release ? Qt::NoButton : Qt::LeftButton;
      QMouseEvent e(t, local, global, button, held, Qt::NoModifier);
      QApplication::sendEvent(w, &e);
      return e.isAccepted();
    }
  }
  // Reached only for a Kind value outside the enum's named ones.
  return false;
}

// These default to the point 5,5, inside the link; only drags and some releases name other points.
const Step Enter{Kind::Enter}, Leave{Kind::Leave}, Press{Kind::Press}, Release{Kind::Release};
Step Drag(int x, int y) { return {Kind::Move, x, y}; }

// One row: the steps sent in order, whether the link ends highlighted, and how many times its
// address opened.
struct StateCase {
  const char* name;
  std::vector<Step> steps;
  bool highlighted;
  int opened;
};

// Bounds are inclusive: Drag(kW, 5) at x 120 stays highlighted, Drag(kW + 1, 5) at 121 does not.
// The release point does not decide on its own: after a hover and a press, a release at -30,-30
// still opens once, while a press, a drag to 121 and a release there opens nothing. 'down twice'
// ends highlighted with one open, since its second press is never released.
TEST_F(LinkTest, StateTable) {
  const StateCase cases[] = {
      {"enter from plain", {Enter}, true, 0},
      {"enter while highlighted", {Press, Enter}, true, 0},
      {"exit from highlighted", {Enter, Leave}, false, 0},
      {"exit while plain", {Enter, Press, Drag(-1, 5), Leave}, false, 0},
      {"down from plain", {Press}, true, 0},
      {"down while highlighted", {Enter, Press}, true, 0},
      {"down twice", {Press, Release, Press}, true, 1},
      {"drag inside at X=0", {Press, Drag(0, 5)}, true, 0},
      {"drag inside at X=Width", {Press, Drag(kW, 5)}, true, 0},
      {"drag inside at Y=0", {Press, Drag(5, 0)}, true, 0},
      {"drag inside at Y=Height", {Press, Drag(5, kH)}, true, 0},
      {"drag out at X=-1", {Press, Drag(-1, 5)}, false, 0},
      {"drag out at X=Width+1", {Press, Drag(kW + 1, 5)}, false, 0},
      {"drag out at Y=-1", {Press, Drag(5, -1)}, false, 0},
      {"drag out at Y=Height+1", {Press, Drag(5, kH + 1)}, false, 0},
      {"drag back in at Width,Height", {Press, Drag(kW + 1, kH + 1), Drag(kW, kH)}, true, 0},
      {"drag back in at 0,0", {Press, Drag(-1, -1), Drag(0, 0)}, true, 0},
      {"drag outside while plain", {Press, Drag(-1, 5), Drag(5, kH + 1)}, false, 0},
      {"up while highlighted", {Press, Release}, false, 1},
      {"up while plain, no press", {Release}, false, 0},
      {"press, drag out, release", {Press, Drag(kW + 1, 5), {Kind::Release, kW + 1, 5}}, false, 0},
      {"press, drag out, drag in, release", {Press, Drag(-1, 5), Drag(5, 5), Release}, false, 1},
      {"hover, press, release outside", {Enter, Press, {Kind::Release, -30, -30}}, false, 1},
  };
  for (const auto& c : cases) {
    // Cleared per case because the fixture's SetUp runs once for the whole table.
    fw::seams::ClearCapturedUrls();
    // A new window per case, so no highlight or press carries over from the previous row.
    LinkHost w;
    w.Constructor();
    auto& l = w.Link();
    for (const Step& s : c.steps) {
      bool accepted = Send(l.Widget(), s);
      if (s.kind == Kind::Press) {
        // An ignored mouse press would be passed on to the parent widget.
        EXPECT_TRUE(accepted) << c.name << ": the press is claimed";
      }
    }
    EXPECT_EQ(l.Underline(), c.highlighted) << c.name;
    EXPECT_EQ(l.TextColor(), c.highlighted ? kBlue : kDesignColor) << c.name;
    // QStringList(n, text) holds n copies of the address, so a row with 0 opens expects an empty
    // list.
    EXPECT_EQ(fw::seams::CapturedUrls(), QStringList(c.opened, kDesignText)) << c.name;
    EXPECT_EQ(w.ownerMouseEvents, 0) << c.name;
  }
}

TEST_F(LinkTest, RealPointerHoverAndDragsThroughTheWindow) {
  LinkHost w;
  w.Constructor();
  // The window must be shown and active for QTest's window-level pointer events to reach the
  // label.
  ASSERT_TRUE(testsupport::ShowAndActivate(w.NativeWindow()));
  auto& l = w.Link();
  QWindow* win = w.NativeWindow()->windowHandle();
  // The label's top-left corner in window coordinates; every pointer point below is taken from it.
  QPoint origin = l.Widget()->mapTo(w.NativeWindow(), QPoint(0, 0));
  // outside lies 20 pixels left of the label, clear of its bounds.
  QPoint inside = origin + QPoint(5, 5), outside = origin + QPoint(-20, 5);

  QTest::mouseMove(win, inside);
  EXPECT_TRUE(l.Underline());
  EXPECT_EQ(l.TextColor(), kBlue);
  QTest::mouseMove(win, outside);
  EXPECT_FALSE(l.Underline());
  EXPECT_EQ(l.TextColor(), kDesignColor);

  // Press, drag out, release: nothing opens.
  QTest::mousePress(win, Qt::LeftButton, {}, inside);
  QTest::mouseMove(win, outside);
  EXPECT_FALSE(l.Underline());
  QTest::mouseRelease(win, Qt::LeftButton, {}, outside);
  EXPECT_TRUE(fw::seams::CapturedUrls().isEmpty());
  EXPECT_FALSE(l.Underline());

  // Press, drag out, back in on the far corner, release: opens once and ends plain.
  QTest::mousePress(win, Qt::LeftButton, {}, inside);
  QTest::mouseMove(win, outside);
  // The far corner origin + (kW, kH) counts as inside, as in the state table.
  QTest::mouseMove(win, origin + QPoint(kW, kH));
  EXPECT_TRUE(l.Underline());
  QTest::mouseRelease(win, Qt::LeftButton, {}, origin + QPoint(kW, kH));
  EXPECT_EQ(fw::seams::CapturedUrls(), QStringList{kDesignText});
  EXPECT_FALSE(l.Underline());
  EXPECT_EQ(l.TextColor(), kDesignColor);
  EXPECT_EQ(w.ownerMouseEvents, 0);
  // Parks the pointer near the window's corner, away from the link.
  QTest::mouseMove(win, QPoint(1, 1));
}

TEST_F(LinkTest, OpenCapturesTheColourBeforeTheOwnerAndUnhighlightRestoresIt) {
  LinkHost w;
  w.openText = QStringLiteral("https://owner.example/path");
  w.Constructor();
  auto& l = w.Link();
  EXPECT_EQ(w.ownerOpens, 1);
  EXPECT_EQ(w.colorSeenAtOpen, kDesignColor);  // the design's #000000 is gone before the owner runs
  EXPECT_EQ(l.Text(), w.openText);

  // A colour the owner sets later is replaced by the captured one at the next un-highlight.
  l.SetTextColor(RGBHex(0xFF0000));
  l.ShowClickable(false);
  EXPECT_EQ(l.TextColor(), kDesignColor);
  EXPECT_FALSE(l.Underline());

  // The click opens the text the owner set in Open, not the design's address.
  Send(l.Widget(), Press);
  Send(l.Widget(), Release);
  EXPECT_EQ(fw::seams::CapturedUrls(), QStringList{w.openText});
}

// Records the order in which the label's font and colour change.
class ChangeOrder : public QObject {
 public:
  QStringList seen;
  // A font change stands for the underline and a palette change for the colour; returning false
  // lets each event go on to the label.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FontChange) seen << "underline";
    if (e->type() == QEvent::PaletteChange) seen << "colour";
    return false;
  }
};

TEST_F(LinkTest, ShowClickableSetsUnderlineThenColour) {
  LinkHost w;
  w.Constructor();
  auto& l = w.Link();
  ChangeOrder order;
  l.Widget()->installEventFilter(&order);
  l.ShowClickable(true);
  EXPECT_EQ(order.seen, QStringList({"underline", "colour"}));
  EXPECT_TRUE(l.Widget()->font().underline());
  order.seen.clear();
  l.ShowClickable(false);
  EXPECT_EQ(order.seen, QStringList({"underline", "colour"}));
  EXPECT_FALSE(l.Widget()->font().underline());
  // Removed before order goes out of scope.
  l.Widget()->removeEventFilter(&order);
}

// A field and a link after it, as the window's order has them.
class FieldAndLink : public LinkHost {
 public:
  void CreateControls() override {
    // The field is made before the link, which puts it first in the window's order, so Tab goes
    // from it to the link.
    fw::ApplyDesign(New<fw::TextField>("Field"), {{"Left", 40}, {"Top", 60}, {"Width", 100}, {"Height", 24}});
    LinkHost::CreateControls();
  }
  fw::TextField& Field() { return Find<fw::TextField>("Field"); }
};

// The keyboard reaches the link: it looks clickable while it has the focus, and Return, keypad
// Enter and Space open its address. A click still leaves the focus where it was.
TEST_F(LinkTest, TheKeyboardReachesItAndOpensItsAddress) {
  FieldAndLink w;
  w.Constructor();
  ASSERT_TRUE(testsupport::ShowAndActivate(w.NativeWindow()));
  auto& l = w.Link();
  QWindow* win = w.NativeWindow()->windowHandle();
  w.Field().SetFocus();
  QTest::keyClick(win, Qt::Key_Tab);
  ASSERT_TRUE(l.HasFocus()) << "Tab did not reach the link";
  EXPECT_TRUE(l.Underline());
  EXPECT_EQ(l.TextColor(), kBlue);
  // A letter key opens nothing.
  QTest::keyClick(win, Qt::Key_A);
  EXPECT_TRUE(fw::seams::CapturedUrls().isEmpty());
  QTest::keyClick(win, Qt::Key_Return);
  QTest::keyClick(win, Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(win, Qt::Key_Space);
  EXPECT_EQ(fw::seams::CapturedUrls(), QStringList(3, kDesignText));
  // Tab moves the focus on to the field, and the link drops its highlight with it.
  QTest::keyClick(win, Qt::Key_Tab);
  EXPECT_TRUE(w.Field().HasFocus());
  EXPECT_FALSE(l.Underline());
  EXPECT_EQ(l.TextColor(), kDesignColor);

  QPoint inside = l.Widget()->mapTo(w.NativeWindow(), QPoint(5, 5));
  // The click opens the address a fourth time, while the focus stays on the field.
  QTest::mouseClick(win, Qt::LeftButton, {}, inside);
  EXPECT_TRUE(w.Field().HasFocus()) << "a click on the link took the focus";
  EXPECT_EQ(fw::seams::CapturedUrls(), QStringList(4, kDesignText));
  QTest::mouseMove(win, QPoint(1, 1));
}

}  // namespace
