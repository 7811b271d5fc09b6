#include "framework/Listbox.h"

#include <QAbstractListModel>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLinearGradient>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

#include "framework/Accessibility.h"
#include "framework/FileType.h"
#include "framework/Menu.h"
#include "framework/Picture.h"
#include "framework/QtBridge.h"
#include "framework/UriList.h"
#include "framework/WaitCursor.h"

namespace fw {

namespace detail {

// A row's text in the least room it fits: up to 23 characters below U+0100 inside the row, one
// byte each (most file names); a longer text in a block of its own, one byte a character where
// every one fits, two where one does not.
class RowText {
 public:
  RowText() { raw_[kTag] = 0; }
  explicit RowText(const String& s) {
    const auto n = size_t(s.size());
    const bool narrow = std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 256; });
    if (narrow && n <= kTag) {
      for (size_t i = 0; i < n; ++i) raw_[i] = char(s[qsizetype(i)].unicode());
      raw_[kTag] = char(n);
      return;
    }
    const size_t bytes = narrow ? n : n * sizeof(char16_t);
    char* block = new char[bytes];
    if (narrow) {
      for (size_t i = 0; i < n; ++i) block[i] = char(s[qsizetype(i)].unicode());
    } else {
      std::memcpy(block, s.utf16(), bytes);
    }
    const auto size = uint32_t(n);
    std::memcpy(raw_, &block, sizeof block);
    std::memcpy(raw_ + sizeof block, &size, sizeof size);
    raw_[kWide] = narrow ? 0 : 1;
    raw_[kTag] = char(kLarge);
  }
  RowText(RowText&& o) noexcept {
    std::memcpy(raw_, o.raw_, sizeof raw_);
    o.raw_[kTag] = 0;
  }
  RowText& operator=(RowText&& o) noexcept {
    if (this != &o) {
      Free();
      std::memcpy(raw_, o.raw_, sizeof raw_);
      o.raw_[kTag] = 0;
    }
    return *this;
  }
  RowText(const RowText&) = delete;
  RowText& operator=(const RowText&) = delete;
  ~RowText() { Free(); }

  String ToString() const {
    if (!Large()) return raw_[kTag] ? QString::fromLatin1(raw_, qsizetype(uint8_t(raw_[kTag]))) : String();
    const char* block = Block();
    uint32_t size = 0;
    std::memcpy(&size, raw_ + sizeof block, sizeof size);
    if (!raw_[kWide]) return QString::fromLatin1(block, qsizetype(size));
    String s(qsizetype(size), Qt::Uninitialized);
    std::memcpy(s.data(), block, size * sizeof(char16_t));
    return s;
  }

 private:
  static constexpr size_t kTag = 23, kWide = 12;
  static constexpr unsigned char kLarge = 0xFF;
  // Inline: the characters, and their count in the last byte. Large: the block's address, its
  // count of characters, whether they are two bytes each, and kLarge in the last byte.
  alignas(char*) char raw_[24];

  bool Large() const { return uint8_t(raw_[kTag]) == kLarge; }
  char* Block() const {
    char* block = nullptr;
    std::memcpy(&block, raw_, sizeof block);
    return block;
  }
  void Free() {
    if (Large()) delete[] Block();
    raw_[kTag] = 0;
  }
};

// The list's rows as the view's model: a file and a text each, in one vector. A row costs its
// file and its text, with no item object of its own, and a text set from code is one change of
// one row. A tag that is not a file goes to a vector beside the rows, made only once one is set.
class ListRows : public QAbstractListModel {
 public:
  struct Row {
    FolderItemPtr file;
    RowText text;
  };

  explicit ListRows(QObject* parent) : QAbstractListModel(parent) {}

  int Count() const { return int(rows_.size()); }
  String Text(int row) const { return rows_[size_t(row)].text.ToString(); }

  std::any Tag(int row) const {
    if (!otherTags_.empty() && otherTags_[size_t(row)].has_value()) return otherTags_[size_t(row)];
    if (const FolderItemPtr& file = rows_[size_t(row)].file) return file;
    return {};
  }
  void SetTag(int row, std::any tag) {
    Row& r = rows_[size_t(row)];
    // A Nil file stays a tag of its own, so that it is given back as the file it was.
    if (const auto* file = std::any_cast<FolderItemPtr>(&tag); file && *file) {
      r.file = *file;
      if (!otherTags_.empty()) otherTags_[size_t(row)].reset();
      return;
    }
    r.file = nullptr;
    if (otherTags_.empty()) otherTags_.resize(rows_.size());
    otherTags_[size_t(row)] = std::move(tag);
  }

  // Room for more rows, made once when many come together (a drop), so that the vector is not
  // left up to twice the size it needs.
  void Reserve(size_t more) {
    const size_t want = rows_.size() + more;
    if (want <= rows_.capacity()) return;
    rows_.reserve(std::max(want, rows_.capacity() + rows_.capacity() / 2));
  }

  void Append(const String& text) {
    const int row = Count();
    beginInsertRows(QModelIndex(), row, row);
    rows_.push_back({nullptr, RowText(text)});
    if (!otherTags_.empty()) otherTags_.emplace_back();
    endInsertRows();
  }
  void SetText(int row, const String& text) {
    rows_[size_t(row)].text = RowText(text);
    const QModelIndex i = index(row);
    emit dataChanged(i, i, {Qt::DisplayRole});
  }
  void Remove(int row) {
    beginRemoveRows(QModelIndex(), row, row);
    rows_.erase(rows_.begin() + row);
    if (!otherTags_.empty()) otherTags_.erase(otherTags_.begin() + row);
    endRemoveRows();
  }
  void Clear() {
    beginResetModel();
    // The memory of a long list goes back too.
    std::vector<Row>().swap(rows_);
    std::vector<std::any>().swap(otherTags_);
    endResetModel();
  }
  // Moves a row so that it ends at newRow.
  void Move(int row, int newRow) {
    beginMoveRows(QModelIndex(), row, row, QModelIndex(), newRow > row ? newRow + 1 : newRow);
    MoveIn(rows_, row, newRow);
    if (!otherTags_.empty()) MoveIn(otherTags_, row, newRow);
    endMoveRows();
  }
  void SetHeading(const String& h) {
    heading_ = h;
    emit headerDataChanged(Qt::Horizontal, 0, 0);
  }
  const String& Heading() const { return heading_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : Count(); }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.column() != 0 || index.row() >= Count()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return Text(index.row());
    return {};
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (section == 0 && orientation == Qt::Horizontal) {
      if (role == Qt::DisplayRole) return heading_;
      // Blanks centre the heading on screen; a screen reader reads only its words.
      if (role == Qt::AccessibleTextRole) return AccessibleText(heading_);
    }
    return QAbstractListModel::headerData(section, orientation, role);
  }

 private:
  std::vector<Row> rows_;
  std::vector<std::any> otherTags_;
  String heading_;

  template <class T>
  static void MoveIn(std::vector<T>& v, int row, int newRow) {
    if (row < newRow) std::rotate(v.begin() + row, v.begin() + row + 1, v.begin() + newRow + 1);
    else std::rotate(v.begin() + newRow, v.begin() + row, v.begin() + row + 1);
  }
};

}  // namespace detail

namespace {

// A drag of a row names the list it comes from and the row, in a type no other program takes.
const char* const kRowDragType = "application/x-brenvaltique-listbox-row";

class QtList : public QTreeView {
 public:
  Listbox* owner = nullptr;

  // The drop's addresses as the window system hands them over: the bytes of a text/uri-list.
  static QByteArray AddressBytes(const QMimeData* mime) {
    return mime && mime->hasUrls() ? mime->data(QStringLiteral("text/uri-list")) : QByteArray();
  }
  // The dropped files the list takes, in drop order; with firstOnly, at most the first of them.
  std::vector<FolderItemPtr> DroppedFiles(UriList& addresses, bool firstOnly = false) const {
    std::vector<FolderItemPtr> files;
    if (!firstOnly) files.reserve(size_t(addresses.Count()));
    while (std::optional<QByteArray> path = addresses.NextLocalPath()) {
      auto f = FolderItem::FromNativePath(*path);
      if (!owner->Accepts(*f)) continue;
      files.push_back(std::move(f));
      if (firstOnly) break;
    }
    return files;
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && !indexAt(e->position().toPoint()).isValid()) {
      owner->QtClickedBelowRows();
      return;
    }
    QTreeView::mousePressEvent(e);
  }
  void contextMenuEvent(QContextMenuEvent* e) override { owner->OpenContextualMenu(e->pos().x(), e->pos().y()); }

  // Our own drag, not the view's: the view's would remove the rows after a move accepted elsewhere.
  void startDrag(Qt::DropActions) override {
    int row = currentIndex().isValid() ? currentIndex().row() : -1;
    if (!owner->EnableDragReorder() || row < 0) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(owner->RowDragData(row));
    drag->exec(Qt::MoveAction);
  }
  void dragEnterEvent(QDragEnterEvent* e) override {
    // Looked at once per drag: the moves that follow carry the same files. One file the list
    // takes is enough to offer the drop; the drop itself looks at them all.
    UriList addresses(AddressBytes(e->mimeData()));
    addressesOffered_ = addresses.Count();
    filesOffered_ = !DroppedFiles(addresses, true).empty();
    DragOver(e);
  }
  void dragMoveEvent(QDragMoveEvent* e) override { DragOver(e); }
  void dragLeaveEvent(QDragLeaveEvent*) override { ShowIndicator(-1); }
  void dropEvent(QDropEvent* e) override {
    ShowIndicator(-1);
    if (auto row = owner->DraggedRow(e->mimeData())) {
      if (!owner->EnableDragReorder()) return e->ignore();
      int before = InsertionRow(e->position().toPoint());
      owner->MoveRow(*row, before > *row ? before - 1 : before);
      e->setDropAction(Qt::MoveAction);
      e->accept();
      return;
    }
    auto action = FileDropAction(e);
    if (!action) return e->ignore();
    // Reading the addresses and the files they name is already the work of a drop.
    WaitCursor wait(addressesOffered_);
    UriList addresses(AddressBytes(e->mimeData()));
    std::vector<FolderItemPtr> files = DroppedFiles(addresses);
    if (files.empty()) return e->ignore();
    e->setDropAction(*action);
    e->accept();
    owner->DropFiles(std::move(files));
  }
  void paintEvent(QPaintEvent* e) override {
    QTreeView::paintEvent(e);
    if (indicatorY_ < 0) return;
    QPainter p(viewport());
    p.fillRect(0, indicatorY_ - 1, viewport()->width(), 2, palette().color(QPalette::Highlight));
  }

 private:
  int indicatorY_ = -1;
  bool filesOffered_ = false;
  int addressesOffered_ = 0;

  void DragOver(QDragMoveEvent* e) {
    if (owner->DraggedRow(e->mimeData())) {
      if (!owner->EnableDragReorder()) return e->ignore();
      e->setDropAction(Qt::MoveAction);
      e->accept();
      ShowIndicator(IndicatorY(InsertionRow(e->position().toPoint())));
      return;
    }
    auto action = FileDropAction(e);
    if (action && filesOffered_) {
      e->setDropAction(*action);
      e->accept();
    } else {
      e->ignore();
    }
  }
  // The list only refers to dropped files. A drop taken as a move would tell the file manager
  // that the files now live here, and it may then delete the originals.
  static std::optional<Qt::DropAction> FileDropAction(const QDropEvent* e) {
    if (e->possibleActions() & Qt::CopyAction) return Qt::CopyAction;
    if (e->possibleActions() & Qt::LinkAction) return Qt::LinkAction;
    return std::nullopt;
  }
  // The row before which a drop at that point goes; the row count below the last row.
  int InsertionRow(QPoint pos) const {
    QModelIndex index = indexAt(pos);
    if (!index.isValid()) return pos.y() < 0 ? 0 : owner->ListCount();
    return pos.y() < visualRect(index).center().y() ? index.row() : index.row() + 1;
  }
  int IndicatorY(int before) const {
    const int rows = owner->ListCount();
    if (rows == 0) return 0;
    if (before < rows) return owner->RowRect(before).top();
    return owner->RowRect(rows - 1).bottom() + 1;
  }
  void ShowIndicator(int y) {
    if (y == indicatorY_) return;
    indicatorY_ = y;
    viewport()->update();
  }
};

// The heading, drawn here rather than by the style. The style draws its long lines pixel by
// pixel, and Qt's painter hands a run of that many pixels to a pool of threads, which it would
// start for this alone as the window first shows.
class HeadingView : public QHeaderView {
 public:
  explicit HeadingView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }

 protected:
  void paintSection(QPainter* p, const QRect& rect, int section) const override {
    if (!rect.isValid()) return;
    const QPalette& pal = palette();
    QLinearGradient ground(rect.topLeft(), rect.bottomLeft());
    ground.setColorAt(0, pal.button().color().lighter(104));
    ground.setColorAt(1, pal.button().color().darker(104));
    p->fillRect(rect, ground);
    const QColor line = pal.button().color().darker(140);
    p->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), line);
    if (section < count() - 1) p->fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), line);
    QStyleOptionHeader label;
    initStyleOption(&label);
    label.rect = rect.adjusted(4, 0, -4, -1);
    label.section = section;
    label.text = model() ? model()->headerData(section, orientation(), Qt::DisplayRole).toString() : QString();
    label.textAlignment = defaultAlignment();
    style()->drawControl(QStyle::CE_HeaderLabel, &label, p, this);
  }
};

class RowDelegate : public QStyledItemDelegate {
 public:
  RowDelegate(Listbox* owner, int* rowHeight, QObject* parent)
      : QStyledItemDelegate(parent), owner_(owner), rowHeight_(rowHeight) {}
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
    p->save();
    p->translate(opt.rect.topLeft());
    p->setClipRect(0, 0, opt.rect.width(), opt.rect.height());
    Graphics g(p, opt.rect.width(), opt.rect.height());
    owner_->Event_CellBackgroundPaint(g, index.row(), index.column());
    p->restore();
    QStyledItemDelegate::paint(p, opt, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(opt, index);
    s.setHeight(*rowHeight_);
    return s;
  }

 private:
  Listbox* owner_;
  int* rowHeight_;
};

}  // namespace

namespace {
quint64 nextDragId = 1;
}  // namespace

Listbox::Listbox(ControlHost& host) : RectControl(host, new detail::Bridged<QtList>()), dragId_(nextDragId++) {
  auto* t = static_cast<QtList*>(Widget());
  t->owner = this;
  // The view owns its model, as it owns its delegate.
  rows_ = new detail::ListRows(t);
  t->setModel(rows_);
  t->setRootIsDecorated(false);
  t->setItemsExpandable(false);
  t->setUniformRowHeights(true);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setAcceptDrops(true);
  t->viewport()->setAcceptDrops(true);
  t->setDragDropMode(QAbstractItemView::DropOnly);
  t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  t->setHeader(new HeadingView(t));
  t->header()->setSectionsMovable(false);
  t->header()->setStretchLastSection(true);
  t->setItemDelegate(new RowDelegate(this, &rowHeight_, t));
  t->setFocusPolicy(Qt::StrongFocus);
  QObject::connect(t->selectionModel(), &QItemSelectionModel::selectionChanged, [this] { QtSelectionChanged(); });
}

QTreeView* Listbox::Tree() const { return static_cast<QTreeView*>(Widget()); }

QRect Listbox::RowRect(int row) const {
  if (row < 0 || row >= ListCount()) return {};
  return Tree()->visualRect(rows_->index(row));
}

namespace {
// While the list changes its rows or shows a selection itself, the selection model's signals are
// its own doing, not the user's.
class Quietly {
 public:
  explicit Quietly(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~Quietly() { flag_ = was_; }
  Quietly(const Quietly&) = delete;
  Quietly& operator=(const Quietly&) = delete;

 private:
  bool& flag_;
  bool was_;
};
}  // namespace

void Listbox::AddRow(const String& text) {
  {
    Quietly quiet(settingSelection_);
    rows_->Append(text);
  }
  CountKey(text, 1);
  lastIndex_ = ListCount() - 1;
}

int Listbox::ListCount() const { return rows_->Count(); }

String Listbox::Cell(int row, int column) const {
  if (row < 0 || row >= ListCount() || column != 0) return {};
  return rows_->Text(row);
}

void Listbox::SetCell(int row, int column, const String& text) {
  if (row < 0 || row >= ListCount() || column != 0) return;
  const String old = rows_->Text(row);
  if (old == text) return;
  // A new extension keeps the key of a name: its count then stays as it is.
  if (rowKey_) {
    const uint32_t from = KeyHash(rowKey_(old)), to = KeyHash(rowKey_(text));
    if (from != to) CountHash(from, -1), CountHash(to, 1);
  }
  rows_->SetText(row, text);
}

void Listbox::SetRowKey(std::function<String(const String&)> key) {
  rowKey_ = std::move(key);
  keyCounts_.clear();
  for (int i = 0; i < ListCount(); ++i) CountKey(List(i), 1);
}

// Counted by the key's hash, not the key: a list of many files keeps no second copy of each
// name. Two keys of one hash share a count, which only costs a search of the rows; 32 bits make
// that rare among 100,000 rows, and each count takes half the room of a 64-bit one.
uint32_t Listbox::KeyHash(const String& key) { return uint32_t(qHash(key, 0)); }

void Listbox::CountKey(const String& text, int delta) {
  if (rowKey_) CountHash(KeyHash(rowKey_(text)), delta);
}

void Listbox::CountHash(uint32_t k, int delta) {
  int n = keyCounts_.value(k) + delta;
  if (n > 0) keyCounts_.insert(k, n);
  else keyCounts_.remove(k);
}

std::any Listbox::RowTag(int row) const {
  if (row < 0 || row >= ListCount()) return {};
  return rows_->Tag(row);
}

void Listbox::SetRowTag(int row, std::any tag) {
  if (row < 0 || row >= ListCount()) return;
  rows_->SetTag(row, std::move(tag));
}

void Listbox::RemoveRow(int row) {
  if (row < 0 || row >= ListCount()) return;
  // A removed selected row leaves no selection: Qt would otherwise pick a neighbour.
  if (row == listIndex_) SetListIndex(-1);
  CountKey(List(row), -1);
  {
    Quietly quiet(settingSelection_);
    rows_->Remove(row);
  }
  if (listIndex_ > row) --listIndex_;
  if (lastIndex_ >= ListCount()) lastIndex_ = ListCount() - 1;
}

void Listbox::DeleteAllRows() {
  if (listIndex_ != -1) SetListIndex(-1);
  {
    Quietly quiet(settingSelection_);
    rows_->Clear();
  }
  keyCounts_.clear();
  lastIndex_ = -1;
}

void Listbox::SetListIndex(int row) {
  if (row < -1 || row >= ListCount() || row == listIndex_) return;
  ShowSelection(row);
  listIndex_ = row;
  Event_Change();
}

void Listbox::ShowSelection(int row) {
  Quietly quiet(settingSelection_);
  QItemSelectionModel* selection = Tree()->selectionModel();
  if (row >= 0) {
    // As a click does: the row becomes current and the only one selected, and the view shows it.
    // Told to the selection itself: the view would read the modifiers held and could deselect.
    selection->setCurrentIndex(rows_->index(row), QItemSelectionModel::ClearAndSelect);
  } else {
    selection->clear();
  }
}

void Listbox::QtSelectionChanged() {
  if (settingSelection_) return;
  const QModelIndexList selected = Tree()->selectionModel()->selectedIndexes();
  int row = selected.isEmpty() ? -1 : selected.first().row();
  if (row == listIndex_) return;
  listIndex_ = row;
  Event_Change();
}

void Listbox::QtClickedBelowRows() { SetListIndex(-1); }

void Listbox::SetEnableDragReorder(bool on) {
  enableDragReorder_ = on;
  Tree()->setDragEnabled(on);
}

void Listbox::MoveRow(int row, int newRow) {
  int n = ListCount();
  if (row < 0 || row >= n || newRow < 0 || newRow >= n || row == newRow) return;
  if (listIndex_ == row) listIndex_ = newRow;
  else if (row < listIndex_ && listIndex_ <= newRow) --listIndex_;
  else if (newRow <= listIndex_ && listIndex_ < row) ++listIndex_;
  {
    Quietly quiet(settingSelection_);
    rows_->Move(row, newRow);
  }
  ShowSelection(listIndex_);
}

QMimeData* Listbox::RowDragData(int row) const {
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(kRowDragType), QByteArray::number(dragId_) + ' ' + QByteArray::number(row));
  return data;
}

std::optional<int> Listbox::DraggedRow(const QMimeData* data) const {
  if (!data || !data->hasFormat(QString::fromLatin1(kRowDragType))) return std::nullopt;
  QList<QByteArray> parts = data->data(QString::fromLatin1(kRowDragType)).split(' ');
  bool idOk = false, rowOk = false;
  if (parts.size() != 2 || parts[0].toULongLong(&idOk) != dragId_ || !idOk) return std::nullopt;
  int row = parts[1].toInt(&rowOk);
  if (!rowOk || row < 0 || row >= ListCount()) return std::nullopt;
  return row;
}

void Listbox::AcceptFileDrop(const String& filter) { fileFilter_ = filter; }

bool Listbox::Accepts(const FolderItem& file) const {
  return !fileFilter_.isEmpty() && !file.Directory() && FileTypeRegistry::Accepts(fileFilter_, file.Name());
}

bool Listbox::DropFiles(std::vector<FolderItemPtr> files) {
  if (files.empty()) return false;
  // The handler may add a row for each file.
  rows_->Reserve(files.size());
  DragItem item(std::move(files));
  Event_DropObject(item, 0);
  return true;
}

String Listbox::Heading() const { return rows_->Heading(); }
void Listbox::SetHeading(const String& h) { rows_->SetHeading(h); }

namespace {
ContextualMenuPresenter qtMenu;
ContextualMenuPresenter* menuPresenter = &qtMenu;
}  // namespace

void SetContextualMenuPresenter(ContextualMenuPresenter* presenter) { menuPresenter = presenter ? presenter : &qtMenu; }

MenuItemPtr ContextualMenuPresenter::Choose(Listbox& list, const MenuItem& base, int x, int y) {
  QMenu menu(list.Tree());
  std::map<QAction*, MenuItemPtr> actions;
  for (int i = 0; i < base.Count(); ++i) {
    MenuItemPtr item = base.Item(i);
    if (item->IsSeparator()) menu.addSeparator();
    else actions[menu.addAction(item->Text)] = item;
  }
  QAction* a = menu.exec(list.Tree()->viewport()->mapToGlobal(QPoint(x, y)));
  return a ? actions[a] : nullptr;
}

void Listbox::OpenContextualMenu(int x, int y) {
  MenuItem base;
  if (!Event_ConstructContextualMenu(base, x, y) || base.Count() == 0) return;
  MenuItemPtr chosen = menuPresenter->Choose(*this, base, x, y);
  // A dismissed menu chose nothing, and nothing is raised.
  if (chosen) Event_ContextualMenuAction(chosen.get());
}

bool Listbox::ApplyProperty(std::string_view name, const Value& v) {
  if (name == "InitialValue") return SetHeading(AsString(v, name).section(QLatin1Char('\t'), 0, 0)), true;
  if (name == "HasHeading") {
    // Only a change: showing the heading that already shows would measure it at once, in the
    // font the list has before its own is applied.
    const bool hidden = !AsBool(v, name);
    if (Tree()->isHeaderHidden() != hidden) Tree()->setHeaderHidden(hidden);
    return true;
  }
  if (name == "DefaultRowHeight") {
    int h = AsInt(v, name);
    if (h > 0) rowHeight_ = h;
    return true;
  }
  if (name == "ScrollBarVertical")
    return Tree()->setVerticalScrollBarPolicy(AsBool(v, name) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff), true;
  if (name == "ScrollbarHorizontal")
    return Tree()->setHorizontalScrollBarPolicy(AsBool(v, name) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff), true;
  if (name == "Border") return Tree()->setFrameShape(AsBool(v, name) ? QFrame::StyledPanel : QFrame::NoFrame), true;
  if (name == "ColumnCount") return AsInt(v, name) == 1 ? true : throw RuntimeException("one column only");
  if (name == "ColumnWidths" || name == "DataSource" || name == "DataField") return AsString(v, name), true;
  static const std::string_view ints[] = {"HeadingIndex", "GridLinesHorizontal", "GridLinesVertical",
                                          "_ScrollWidth", "_ScrollOffset",       "SelectionType"};
  for (auto n : ints)
    if (name == n) return AsInt(v, name), true;
  if (name == "EnableDragReorder") return SetEnableDragReorder(AsBool(v, name)), true;
  static const std::string_view bools[] = {"Hierarchical", "EnableDrag", "RequiresSelection", "ColumnsResizable",
                                           "AutoHideScrollbars"};
  for (auto n : bools)
    if (name == n) return AsBool(v, name), true;
  return RectControl::ApplyProperty(name, v);
}

}  // namespace fw
