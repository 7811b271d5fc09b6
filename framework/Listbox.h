// A one-column list with a heading. Rows carry a text and a tag; at most one row is selected.
#pragma once

#include <QHash>
#include <QRect>
#include <QStringList>
#include <any>
#include <functional>
#include <optional>
#include <vector>

#include "framework/Control.h"
#include "framework/DragItem.h"

class QMimeData;
class QTreeView;

namespace fw {

class Graphics;
class MenuItem;
using MenuItemPtr = std::shared_ptr<MenuItem>;

namespace detail {
class ListRows;
}  // namespace detail

class Listbox : public RectControl {
 public:
  explicit Listbox(ControlHost& host);

  void AddRow(const String& text);
  int ListCount() const;
  // The row most recently added, -1 before the first.
  int LastIndex() const { return lastIndex_; }
  String List(int row) const { return Cell(row, 0); }
  String Cell(int row, int column) const;
  void SetCell(int row, int column, const String& text);
  std::any RowTag(int row) const;
  void SetRowTag(int row, std::any tag);
  void RemoveRow(int row);
  void DeleteAllRows();

  // The selected row, -1 when none (also after a click below the last row).
  int ListIndex() const { return listIndex_; }
  // Selects a row from code; raises Change like a click when the selection changes.
  void SetListIndex(int row);

  // Accepts dropped files whose extension belongs to a registered file type named in the filter.
  void AcceptFileDrop(const String& filter);
  String AcceptedFileTypes() const { return fileFilter_; }
  // Hands files to the drop handler as a drop does once the type filter has kept them (Nil entries
  // stand for items that carry no file); false, and nothing raised, when there are none.
  bool DropFiles(std::vector<FolderItemPtr> files);

  // Rows dragged within the list move there; they never leave it.
  bool EnableDragReorder() const { return enableDragReorder_; }
  void SetEnableDragReorder(bool on);
  // Moves a row with its tag so that it ends at newRow; the selection stays on the row it was on.
  // The selected file does not change, so Change is not raised.
  void MoveRow(int row, int newRow);
  // What a drag of a row carries: private to this list, so nothing outside it takes the drop.
  QMimeData* RowDragData(int row) const;
  // The row a drag's data stands for, when it comes from this list.
  std::optional<int> DraggedRow(const QMimeData* data) const;

  // Keeps a count of the rows' keys (a function of a row's text), so that a search for a key no
  // row has is answered at once. The rows are still searched in order to find the first match.
  void SetRowKey(std::function<String(const String&)> key);
  // False: no row has the key. True: a row has it, or (rarely) a key of the same hash.
  bool HasRowWithKey(const String& key) const { return keyCounts_.contains(KeyHash(key)); }

  String Heading() const;
  void SetHeading(const String& h);

  Event<void()> Change;
  Event<void(DragItem&, int)> DropObject;
  Event<bool(Graphics&, int, int)> CellBackgroundPaint;
  Event<bool(MenuItem&, int, int)> ConstructContextualMenu;
  Event<bool(MenuItem*)> ContextualMenuAction;

  virtual void Event_Change() { Change.Raise(*this); }
  virtual void Event_DropObject(DragItem& item, int action) { DropObject.Raise(*this, item, action); }
  virtual bool Event_CellBackgroundPaint(Graphics& g, int row, int column) {
    return CellBackgroundPaint.Raise(*this, g, row, column);
  }
  virtual bool Event_ConstructContextualMenu(MenuItem& base, int x, int y) {
    return ConstructContextualMenu.Raise(*this, base, x, y);
  }
  virtual bool Event_ContextualMenuAction(MenuItem* item) { return ContextualMenuAction.Raise(*this, item); }

  // Offers the contextual menu at a point of the list, as a right-click does.
  void OpenContextualMenu(int x, int y);

  bool ApplyProperty(std::string_view name, const Value& v) override;
  // The view that shows the rows; its model holds them.
  QTreeView* Tree() const;
  // Where a row is drawn, in the coordinates of the view's viewport; empty for no such row.
  QRect RowRect(int row) const;

  // Whether a dropped file is of a type the filter names.
  bool Accepts(const FolderItem& file) const;

  // The Qt side reports here.
  void QtSelectionChanged();
  void QtClickedBelowRows();

 private:
  // The rows (text and tag), owned by the view as its model.
  detail::ListRows* rows_;
  int lastIndex_ = -1;
  int listIndex_ = -1;
  int rowHeight_ = 20;
  bool settingSelection_ = false;
  // Shows row as the one selected (-1: none) without raising anything.
  void ShowSelection(int row);
  bool enableDragReorder_ = false;
  quint64 dragId_;
  String fileFilter_;
  std::function<String(const String&)> rowKey_;
  QHash<uint32_t, int> keyCounts_;
  static uint32_t KeyHash(const String& key);
  void CountKey(const String& text, int delta);
  void CountHash(uint32_t keyHash, int delta);
};

// Shows a list's contextual menu, built by the list's handler, and gives the item chosen (Nil:
// dismissed). The default is a Qt menu at the pointer; a test puts its own in its place.
class ContextualMenuPresenter {
 public:
  virtual ~ContextualMenuPresenter() = default;
  virtual MenuItemPtr Choose(Listbox& list, const MenuItem& menu, int x, int y);
};
// nullptr: the Qt menu.
void SetContextualMenuPresenter(ContextualMenuPresenter* presenter);

}  // namespace fw
