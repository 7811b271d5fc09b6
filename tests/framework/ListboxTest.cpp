/*
 * Exercises the Listbox widget through a small window that owns one list and records every Change
 * event it raises. The tests cover selection changes, cell texts, row keys and row tags across
 * removals and moves, and large lists. They also cover mouse clicks, drag reordering within the
 * list and file drops from outside. Each test compares the list's own accessors with what the
 * underlying tree view's model and selection model report, so the two are checked to stay in step.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "framework/FileType.h"
#include "framework/Listbox.h"
#include "framework/Window.h"
#include "support/Support.h"

using namespace fw;

namespace {

// A hidden 300 by 300 window holding one list named "List" with 20-pixel rows. Each Change event
// appends the list's index to changes, so tests can check both how many events fired and in what
// order.
class ListWindow : public Window {
 public:
  void Layout() override { ApplyDesign(*this, {{"Width", 300}, {"Height", 300}, {"Visible", false}}); }
  void CreateControls() override {
    auto& l = New<Listbox>("List");
    ApplyDesign(l, {{"Left", 10}, {"Top", 10}, {"Width", 280}, {"Height", 200}, {"DefaultRowHeight", 20}});
    // ListIndex is read inside the handler, so each entry is the index after the change, or -1
    // when the selection was cleared.
    l.Change.Bind([this](Object&) { changes << List().ListIndex(); });
  }
  Listbox& List() { return Find<Listbox>("List"); }
  QList<int> changes;
};

// Setting the same index twice must raise Change only once. Removing a row above the selection
// moves the index from 1 to 0 without an event. Removing the selected row clears the index to -1
// with exactly one event.
TEST(Listbox, SelectionChangesRaiseChangeOnceAndRemovalLeavesNoSelection) {
  ListWindow w;
  w.Constructor();
  auto& l = w.List();
  for (auto t : {"a.txt", "b.txt", "c.txt"}) l.AddRow(t);
  EXPECT_EQ(l.LastIndex(), 2);
  EXPECT_EQ(l.ListIndex(), -1);
  l.SetListIndex(1);
  l.SetListIndex(1);
  EXPECT_EQ(w.changes, QList<int>({1}));
  l.RemoveRow(0);  // a row above the selection: the same row stays selected
  EXPECT_EQ(l.ListIndex(), 0);
  EXPECT_EQ(l.List(0), "b.txt");
  l.RemoveRow(0);
  EXPECT_EQ(l.ListIndex(), -1);
  EXPECT_EQ(w.changes, QList<int>({1, -1}));
  EXPECT_EQ(l.ListCount(), 1);
}

TEST(Listbox, ACellSetFromCodeIsWhatTheViewShowsAndWhatTheKeysCount) {
  ListWindow w;
  w.Constructor();
  auto& l = w.List();
  // The key is the text up to its first dot, so "a.txt" gives "a". After "b.txt" becomes "c.pdf",
  // key "b" must be gone and "c" present, which shows keys are recounted when a cell is edited.
  l.SetRowKey([](const String& text) { return text.section('.', 0, 0); });
  l.AddRow("a.txt");
  l.AddRow("b.txt");
  QAbstractItemModel* model = l.Tree()->model();
  // Counts dataChanged signals from the view's model, so a test can check whether the view was
  // told to repaint.
  QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
  l.SetCell(1, 0, "c.pdf");
  EXPECT_EQ(model->data(model->index(1, 0)).toString(), "c.pdf");
  EXPECT_EQ(l.List(1), "c.pdf");
  EXPECT_EQ(changed.count(), 1) << "the view is told, so it paints the new text";
  l.SetCell(1, 0, "c.pdf");
  EXPECT_EQ(changed.count(), 1) << "the same text again changes nothing";
  EXPECT_TRUE(l.HasRowWithKey("c"));
  EXPECT_FALSE(l.HasRowWithKey("b"));
  EXPECT_TRUE(l.HasRowWithKey("a"));
}

// Each row keeps its text exactly as given, short or long, of one-byte characters or not, and its
// own tag, a file or any other value, through new texts, removals and moves.
TEST(Listbox, RowsKeepTheirTextsAndTagsExactly) {
  // The texts differ in length and in how wide their characters are, and one is empty, so each
  // row's storage is tested with varied content.
  const String texts[] = {
      "",
      "a",
      String(23, 'x'),
      String(24, 'y'),
      String::fromUtf8("été à l'œil.txt"),
      String::fromUtf8("café crème.txt"),
      String::fromUtf8("photo \U0001F4F7.jpg"),
      String(300, QChar(0xe9)),
      String(QChar(0xd800)) + "seul.txt",
  };
  const int n = int(std::size(texts));
  ListWindow w;
  w.Constructor();
  auto& l = w.List();
  // What each row should hold: its text, and its tag as a file or as a text.
  struct Row {
    String text;
    FolderItemPtr file;
    String tag;
  };
  // Mirrors what each row should hold. Every step below changes the list and this vector together,
  // and check compares them.
  std::vector<Row> want;
  for (int i = 0; i < n; ++i) {
    l.AddRow(texts[i]);
    Row r{texts[i], nullptr, {}};
    // Odd rows get a text tag and even rows a file tag, so both kinds of std::any sit side by side
    // in the list.
    if (i % 2) r.tag = "tag " + String::number(i);
    else r.file = FolderItem::FromNativePath("/nowhere/f" + QByteArray::number(i));
    l.SetRowTag(l.LastIndex(), r.file ? std::any(r.file) : std::any(r.tag));
    want.push_back(r);
  }
  // Compares the row count, each text both through List and through the model, and each tag by its
  // type. The pointer form of any_cast returns null on a type mismatch, so an ASSERT stops the
  // check before the value form would throw.
  auto check = [&](const char* step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(l.ListCount(), int(want.size()));
    for (int i = 0; i < l.ListCount(); ++i) {
      EXPECT_EQ(l.List(i), want[size_t(i)].text) << i;
      EXPECT_EQ(l.Tree()->model()->index(i, 0).data().toString(), want[size_t(i)].text) << i;
      const std::any tag = l.RowTag(i);
      if (want[size_t(i)].file) {
        ASSERT_TRUE(std::any_cast<FolderItemPtr>(&tag)) << i;
        EXPECT_EQ(std::any_cast<FolderItemPtr>(tag), want[size_t(i)].file) << i;
      } else {
        ASSERT_TRUE(std::any_cast<String>(&tag)) << i;
        EXPECT_EQ(std::any_cast<String>(tag), want[size_t(i)].tag) << i;
      }
    }
  };
  check("added");
  // Each text takes the next one's place: short and long, narrow and wide, trade places.
  for (int i = 0; i < n; ++i) {
    // Row i takes the next text. With n = 9, row 8 takes texts[0], the empty text.
    want[size_t(i)].text = texts[(i + 1) % n];
    l.SetCell(i, 0, want[size_t(i)].text);
  }
  check("new texts");
  // A text tag in place of a file, and a file in place of a text tag.
  want[0].file = nullptr, want[0].tag = "now a text";
  l.SetRowTag(0, want[0].tag);
  want[1].file = FolderItem::FromNativePath("/nowhere/g"), want[1].tag = {};
  l.SetRowTag(1, want[1].file);
  check("new tags");
  // A Nil file is given back as a file, Nil.
  l.SetRowTag(2, FolderItemPtr());
  const std::any nil = l.RowTag(2);
  ASSERT_TRUE(std::any_cast<FolderItemPtr>(&nil));
  EXPECT_EQ(std::any_cast<FolderItemPtr>(nil), nullptr);
  // The file is put back so the later checks still match want.
  l.SetRowTag(2, want[2].file);
  l.RemoveRow(3);
  want.erase(want.begin() + 3);
  check("removed");
  // MoveRow(0, 5) takes row 0 to index 5 and shifts rows 1 to 5 up by one. Rotating [0, 6) so that
  // element 1 leads gives want the same order.
  l.MoveRow(0, 5);
  std::rotate(want.begin(), want.begin() + 1, want.begin() + 6);
  // MoveRow(6, 2) takes row 6 to index 2. Rotating [2, 7) around element 6 puts that element first
  // and shifts rows 2 to 5 down by one.
  l.MoveRow(6, 2);
  std::rotate(want.begin() + 2, want.begin() + 6, want.begin() + 7);
  check("moved");
  l.DeleteAllRows();
  want.clear();
  l.AddRow(texts[6]);
  want.push_back({texts[6], nullptr, {}});
  // The re-added row gets an empty text tag, which matches want's default-constructed tag and null
  // file.
  l.SetRowTag(0, String());
  check("emptied and added again");
}

// The row texts in list order.
QStringList Texts(const Listbox& l) {
  QStringList t;
  for (int i = 0; i < l.ListCount(); ++i) t << l.List(i);
  return t;
}

// The row the view shows as selected, by its text; empty when none.
String ViewSelection(const Listbox& l) {
  // When the view reports more than one selected index, this also returns an empty text.
  const QModelIndexList selected = l.Tree()->selectionModel()->selectedIndexes();
  return selected.size() == 1 ? selected.first().data().toString() : String();
}

// Row c.txt at index 2 is selected before each removal. Removing a row above it shifts the index
// to 1, removing one below it keeps 2, and removing c.txt itself gives -1 and one Change event.
// Index 9 is past the end and leaves the list and the selection as they were.
TEST(Listbox, ARemovedRowTakesItsTagAndTheSelectionStaysOnItsRowInTheViewToo) {
  const struct {
    int removed;
    int listIndex;
    QStringList rows;
    std::vector<int> changes;
  } cases[] = {
      {0, 1, {"b.txt", "c.txt", "d.txt", "e.txt"}, {}},    {1, 1, {"a.txt", "c.txt", "d.txt", "e.txt"}, {}},
      {3, 2, {"a.txt", "b.txt", "c.txt", "e.txt"}, {}},    {4, 2, {"a.txt", "b.txt", "c.txt", "d.txt"}, {}},
      {2, -1, {"a.txt", "b.txt", "d.txt", "e.txt"}, {-1}}, {9, 2, {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.removed);
    ListWindow w;
    w.Constructor();
    // The window is shown so that RowRect and the mouse clicks work on real view geometry.
    ASSERT_TRUE(testsupport::ShowAndActivate(w.NativeWindow()));
    auto& l = w.List();
    for (auto t : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}) {
      l.AddRow(t);
      l.SetRowTag(l.LastIndex(), String(t) + "-tag");
    }
    l.SetListIndex(2);
    w.changes.clear();
    l.RemoveRow(c.removed);
    EXPECT_EQ(Texts(l), c.rows);
    EXPECT_EQ(l.Tree()->model()->rowCount(), c.rows.size()) << "the view has as many rows";
    for (int i = 0; i < l.ListCount(); ++i) {
      EXPECT_EQ(std::any_cast<String>(l.RowTag(i)), l.List(i) + "-tag") << i;
      EXPECT_EQ(l.Tree()->model()->index(i, 0).data().toString(), l.List(i)) << i;
    }
    EXPECT_EQ(l.ListIndex(), c.listIndex);
    EXPECT_EQ(ViewSelection(l), c.listIndex < 0 ? String() : String("c.txt"));
    EXPECT_EQ(std::vector<int>(w.changes.begin(), w.changes.end()), c.changes);
    EXPECT_EQ(l.LastIndex(), l.ListCount() - 1);
    // A click on the last row now selects the row drawn there.
    QTest::mouseClick(l.Tree()->viewport(), Qt::LeftButton, {}, l.RowRect(l.ListCount() - 1).center());
    EXPECT_EQ(l.ListIndex(), l.ListCount() - 1);
    EXPECT_EQ(ViewSelection(l), c.rows.last());
  }
}

// Adds 20000 rows, then repeats the same steps after DeleteAllRows to check that the emptied list
// can be filled again.
TEST(Listbox, ManyRowsKeepTheirOwnTextAndTheSelectedOneIsShown) {
  ListWindow w;
  w.Constructor();
  ASSERT_TRUE(testsupport::ShowAndActivate(w.NativeWindow()));
  auto& l = w.List();
  const int n = 20000;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    for (int i = 0; i < n; ++i) l.AddRow(QStringLiteral("fichier %1.txt").arg(i));
    ASSERT_EQ(l.ListCount(), n);
    EXPECT_EQ(l.LastIndex(), n - 1);
    for (int i : {0, 1, n / 2, n - 1}) EXPECT_EQ(l.List(i), QStringLiteral("fichier %1.txt").arg(i));
    l.SetCell(n - 1, 0, "dernier.txt");
    EXPECT_EQ(l.Tree()->model()->index(n - 1, 0).data().toString(), "dernier.txt");
    // Selected from code, the last row is brought into view, and a click there keeps it.
    l.SetListIndex(n - 1);
    // Lets the view handle pending events, such as scrolling to the newly selected row, before its
    // rectangle is read.
    QCoreApplication::processEvents();
    QRect last = l.RowRect(n - 1);
    EXPECT_TRUE(l.Tree()->viewport()->rect().contains(last.center())) << "the selected row is not shown";
    // The click must land on row n - 2, so RowRect has to give coordinates in the current scroll
    // position.
    QTest::mouseClick(l.Tree()->viewport(), Qt::LeftButton, {}, l.RowRect(n - 2).center());
    EXPECT_EQ(l.ListIndex(), n - 2);
    EXPECT_EQ(ViewSelection(l), QStringLiteral("fichier %1.txt").arg(n - 2));
    w.changes.clear();
    l.DeleteAllRows();
    EXPECT_EQ(l.ListCount(), 0);
    EXPECT_EQ(l.ListIndex(), -1);
    EXPECT_EQ(l.Tree()->model()->rowCount(), 0);
    // Clearing a list that has a selection raises Change once, with -1.
    EXPECT_EQ(w.changes, QList<int>({-1}));
  }
}

TEST(Listbox, ClicksSelectRowsAndAClickBelowTheLastRowClearsTheSelection) {
  ListWindow w;
  w.Constructor();
  ASSERT_TRUE(testsupport::ShowAndActivate(w.NativeWindow()));
  auto& l = w.List();
  l.AddRow("a.txt");
  l.AddRow("b.txt");
  QWidget* vp = l.Tree()->viewport();
  QRect second = l.RowRect(1);
  QTest::mouseClick(vp, Qt::LeftButton, {}, second.center());
  EXPECT_EQ(l.ListIndex(), 1);
  // 30 pixels below the second row, which ends near y = 40 with 20-pixel rows, still lies inside
  // the 200-pixel-high list, where there are no rows.
  QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(20, second.bottom() + 30));
  EXPECT_EQ(l.ListIndex(), -1);
  EXPECT_EQ(w.changes, QList<int>({1, -1}));
}

// Drags data over the list's viewport and drops it at a point, as the desktop does. True when
// the list took the drop.
bool DragAndDrop(Listbox& l, const QMimeData* data, QPoint at) {
  // Sends enter, move and drop in the order a real drag would. A drop is only sent if the list
  // accepted the move.
  QWidget* vp = l.Tree()->viewport();
  const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
  QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(vp, &enter);
  QDragMoveEvent move(at, actions, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(vp, &move);
  if (!move.isAccepted()) return false;
  QDropEvent drop(QPointF(at), actions, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(vp, &drop);
  return drop.isAccepted();
}

// Each fixture starts with a shown list keyed by the first character of each row's text, with drag
// reordering on, filled by Fill.
class ReorderTest : public ::testing::Test {
 public:
  void SetUp() override {
    w.Constructor();
    ASSERT_TRUE(testsupport::ShowAndActivate(w.NativeWindow()));
    l().SetRowKey([](const String& text) { return text.left(1); });
    l().SetEnableDragReorder(true);
    Fill();
  }
  // Rows a to d, each tagged with its text, b selected.
  void Fill() {
    for (auto t : {"a.txt", "b.txt", "c.txt", "d.txt"}) {
      l().AddRow(t);
      l().SetRowTag(l().LastIndex(), String(t) + "-tag");
    }
    l().SetListIndex(1);
    w.changes.clear();
  }
  Listbox& l() { return w.List(); }
  // A point in the upper or lower half of a row, or below the last row.
  QPoint Upper(int row) { return Rect(row).center() - QPoint(0, 4); }
  QPoint Lower(int row) { return Rect(row).center() + QPoint(0, 4); }
  // 40 pixels below the bottom of the last row, still inside the list's area.
  QPoint BelowRows() { return QPoint(20, Rect(l().ListCount() - 1).bottom() + 40); }
  QRect Rect(int row) { return l().RowRect(row); }
  ListWindow w;
};

TEST_F(ReorderTest, ADraggedRowMovesWithItsTagAndTheSelectionFollowsIt) {
  const struct {
    int from;
    QPoint (ReorderTest::*at)(int);
    int atRow;
    QStringList order;
    int selected;
  } cases[] = {
      {0, &ReorderTest::Lower, 2, {"b.txt", "c.txt", "a.txt", "d.txt"}, 0},
      {3, &ReorderTest::Upper, 0, {"d.txt", "a.txt", "b.txt", "c.txt"}, 2},
      {1, &ReorderTest::Upper, 3, {"a.txt", "c.txt", "b.txt", "d.txt"}, 2},
      {2, &ReorderTest::Upper, 2, {"a.txt", "b.txt", "c.txt", "d.txt"}, 1},
      {2, &ReorderTest::Lower, 1, {"a.txt", "b.txt", "c.txt", "d.txt"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    // The test takes ownership of the returned data through unique_ptr.
    std::unique_ptr<QMimeData> data(l().RowDragData(c.from));
    EXPECT_TRUE(DragAndDrop(l(), data.get(), (this->*c.at)(c.atRow)));
    EXPECT_EQ(Texts(l()), c.order);
    for (int i = 0; i < l().ListCount(); ++i)
      EXPECT_EQ(std::any_cast<String>(l().RowTag(i)), l().List(i) + "-tag") << i;
    EXPECT_EQ(l().ListIndex(), c.selected);
    const QModelIndexList selected = l().Tree()->selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().data().toString(), "b.txt") << "the selected row stays selected";
    // The same row stays selected at a new index, so no Change event is expected.
    EXPECT_TRUE(w.changes.isEmpty()) << "the selected file is the same";
    // Back to the starting order for the next case.
    while (l().ListCount()) l().RemoveRow(0);
    for (auto key : {"a", "b", "c", "d"}) EXPECT_FALSE(l().HasRowWithKey(key)) << "the key counts stayed right";
    Fill();
  }
}

TEST_F(ReorderTest, ARowDroppedBelowTheLastRowGoesLastAndAClickThereStillClearsTheSelection) {
  std::unique_ptr<QMimeData> data(l().RowDragData(0));
  EXPECT_TRUE(DragAndDrop(l(), data.get(), BelowRows()));
  EXPECT_EQ(Texts(l()), QStringList({"b.txt", "c.txt", "d.txt", "a.txt"}));
  // b.txt moved from index 1 to index 0 once a.txt went last.
  EXPECT_EQ(l().ListIndex(), 0);
  QTest::mouseClick(l().Tree()->viewport(), Qt::LeftButton, {}, BelowRows());
  EXPECT_EQ(l().ListIndex(), -1);
  EXPECT_EQ(w.changes, QList<int>({-1}));
}

// A row's drag data carries a single format with no text and no URLs. A drop from another list's
// row, a drop naming a row index the list lacks, and any drop while reordering is off must all be
// refused, leaving both lists unchanged.
TEST_F(ReorderTest, ARowDragNeverLeavesItsListAndIsRefusedWhenReorderingIsOff) {
  std::unique_ptr<QMimeData> data(l().RowDragData(0));
  EXPECT_EQ(data->formats().size(), 1) << "no text, no address: nothing outside the list takes it";
  EXPECT_FALSE(data->hasText());
  EXPECT_FALSE(data->hasUrls());

  ListWindow other;
  other.Constructor();
  other.List().AddRow("x.txt");
  other.List().AddRow("y.txt");
  other.List().SetEnableDragReorder(true);
  std::unique_ptr<QMimeData> foreign(other.List().RowDragData(0));
  EXPECT_FALSE(DragAndDrop(l(), foreign.get(), Lower(3)));
  EXPECT_EQ(other.List().ListCount(), 2);

  // Index 7 on a four-row list.
  std::unique_ptr<QMimeData> stale(l().RowDragData(7));
  EXPECT_FALSE(DragAndDrop(l(), stale.get(), Lower(3))) << "a row the list does not have";

  l().SetEnableDragReorder(false);
  EXPECT_FALSE(DragAndDrop(l(), data.get(), Lower(3)));
  EXPECT_EQ(Texts(l()), QStringList({"a.txt", "b.txt", "c.txt", "d.txt"}));
  EXPECT_EQ(l().ListIndex(), 1);
}

// A file manager sends each path's bytes percent-encoded; a name that is not UTF-8 must arrive as
// the file it names, not as a look-alike that does not exist.
TEST(Listbox, ADropHandsOverTheFilesByTheirOwnBytes) {
  testsupport::TempFolder dir;
  auto type = std::make_shared<FileType>();
  type->Name = "text/plain";
  type->Extensions = ".txt";
  type->ToString();
  const QByteArray names[] = {"caf\xe9.txt", "\xff\xfe.txt", "été 100% #1?.txt"};
  QByteArray list;
  std::vector<QByteArray> paths;
  for (const QByteArray& n : names) {
    paths.push_back(dir.MakeFile(n));
    list += "file://" + paths.back().toPercentEncoding("/") + "\r\n";
  }

  ListWindow w;
  w.Constructor();
  auto& l = w.List();
  l.AcceptFileDrop("text/plain;");
  std::vector<QByteArray> got;
  l.DropObject.Bind([&](Object&, DragItem& item, int) {
    // The do-while reads the current item before calling NextItem, so the first file is included.
    do got.push_back(item.FolderItem()->NativePath());
    while (item.NextItem());
  });
  QMimeData mime;
  mime.setData("text/uri-list", list);
  QWidget* vp = l.Tree()->viewport();
  QPoint at = vp->rect().center();
  // Only enter and drop are sent here, without a move event in between.
  QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(vp, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(vp, &drop);
  // Paths are compared byte for byte and in the order they were listed.
  EXPECT_EQ(got, paths);
  // The temporary folder removes its files by text, which misses these names.
  for (const QByteArray& p : paths) ::unlink(p.constData());
}

// An address whose path stops short at a NUL, or is relative to wherever this program runs, names
// another file than the sender meant: the drop leaves it out, and takes the rest.
TEST(Listbox, AnAddressThatWouldReachAnotherFileIsLeftOut) {
  testsupport::TempFolder dir;
  auto type = std::make_shared<FileType>();
  type->Name = "text/plain";
  type->Extensions = ".txt";
  type->ToString();
  const QByteArray kept = dir.MakeFile("kept.txt");
  dir.MakeFile("other.pdf");
  dir.MakeFile("relative.txt");
  // Three addresses: one with %00 inside its name, a relative file: address, and the absolute path
  // of kept.txt.
  const QByteArray list = "file://" + dir.Path().toPercentEncoding("/") + "/other.pdf%00.txt\r\n" +
                          "file:relative.txt\r\n" + "file://" + kept.toPercentEncoding("/") + "\r\n";

  ListWindow w;
  w.Constructor();
  auto& l = w.List();
  l.AcceptFileDrop("text/plain;");
  std::vector<QByteArray> got;
  l.DropObject.Bind([&](Object&, DragItem& item, int) {
    do got.push_back(item.FolderItem()->NativePath());
    while (item.NextItem());
  });
  QMimeData mime;
  mime.setData("text/uri-list", list);
  const QString cwd = QDir::currentPath();
  // relative.txt exists in the new working folder, so a relative address would resolve to a real
  // file and has to be left out on other grounds.
  ASSERT_TRUE(QDir::setCurrent(QFile::decodeName(dir.Path())));
  EXPECT_TRUE(DragAndDrop(l, &mime, l.Tree()->viewport()->rect().center()));
  // The working folder is restored before the checks below, so a failed EXPECT does not leave it
  // changed.
  QDir::setCurrent(cwd);
  EXPECT_EQ(got, std::vector<QByteArray>{kept});
}

}  // namespace
