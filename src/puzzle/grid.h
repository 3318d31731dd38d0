#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace velmora {

// A contiguous W x H grid of cells indexed [x][y]: W columns of H cells,
// stored column after column, so one column is one run of memory. Every
// column has the same height by construction. `grid[x]` is a column view
// with `[y]`, `size()` and iterators, as a vector of columns would give;
// `contains` and `at` test the bounds. Plain bool cells (not a packed bit
// vector) keep `grid[x][y]` an ordinary reference.
template <typename T>
class Grid {
 public:
  // One column: a view of H cells.
  template <typename Cell>
  class ColumnView {
   public:
    using value_type = std::remove_const_t<Cell>;
    using iterator = Cell*;
    using const_iterator = const Cell*;

    ColumnView(Cell* cells, std::size_t height) : cells_(cells), height_(height) {}
    Cell& operator[](std::size_t y) const { return cells_[y]; }
    std::size_t size() const { return height_; }
    bool empty() const { return height_ == 0; }
    Cell* data() const { return cells_; }
    Cell* begin() const { return cells_; }
    Cell* end() const { return cells_ + height_; }

    friend bool operator==(const ColumnView& a, const std::vector<value_type>& b) {
      return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

   private:
    Cell* cells_;
    std::size_t height_;
  };
  using Column = ColumnView<T>;
  using ConstColumn = ColumnView<const T>;

  // Walks the columns from the left.
  template <typename Cell>
  class ColumnIterator {
   public:
    using value_type = ColumnView<Cell>;
    using difference_type = std::ptrdiff_t;
    using reference = value_type;
    using iterator_category = std::input_iterator_tag;

    ColumnIterator(Cell* cells, std::size_t height) : cells_(cells), height_(height) {}
    value_type operator*() const { return {cells_, height_}; }
    ColumnIterator& operator++() {
      cells_ += height_;
      ++column_;
      return *this;
    }
    ColumnIterator operator++(int) {
      ColumnIterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const ColumnIterator& other) const { return cells_ == other.cells_ && column_ == other.column_; }

   private:
    friend class Grid;
    ColumnIterator(Cell* cells, std::size_t height, std::size_t column)
        : cells_(cells), height_(height), column_(column) {}
    Cell* cells_;
    std::size_t height_;
    std::size_t column_ = 0;  // tells columns of zero height apart
  };
  using value_type = Column;
  using iterator = ColumnIterator<T>;
  using const_iterator = ColumnIterator<const T>;

  Grid() = default;
  Grid(std::size_t width, std::size_t height, const T& value = T{}) { assign(width, height, value); }
  // W copies of one column, as `vector(W, column)` would build.
  Grid(std::size_t width, const std::vector<T>& column) { assign(width, column); }
  // Columns listed from the left, each from the bottom up. Shorter columns
  // are padded with T{} to the tallest one.
  Grid(const std::vector<std::vector<T>>& columns) { AssignColumns(columns); }  // NOLINT: converts
  Grid(std::initializer_list<std::initializer_list<T>> columns) {
    std::vector<std::vector<T>> copy;
    copy.reserve(columns.size());
    for (const auto& column : columns) copy.emplace_back(column);
    AssignColumns(copy);
  }
  Grid(const Grid& other) { CopyFrom(other); }
  Grid(Grid&&) noexcept = default;
  Grid& operator=(const Grid& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  Grid& operator=(Grid&&) noexcept = default;

  void assign(std::size_t width, std::size_t height, const T& value = T{}) {
    Allocate(width, height);
    std::fill_n(cells_.get(), width * height, value);
  }
  void assign(std::size_t width, const std::vector<T>& column) {
    Allocate(width, column.size());
    for (std::size_t x = 0; x < width; ++x) std::copy(column.begin(), column.end(), cells_.get() + x * height_);
  }
  void clear() { Allocate(0, 0); }

  std::size_t width() const { return width_; }
  std::size_t height() const { return height_; }
  // The number of columns, as for a vector of columns.
  std::size_t size() const { return width_; }
  bool empty() const { return width_ == 0; }
  // True when (x, y) is a cell of the grid; any integer type.
  template <typename I>
  bool contains(I x, I y) const {
    if constexpr (std::is_signed_v<I>)
      if (x < 0 || y < 0) return false;
    return static_cast<std::size_t>(x) < width_ && static_cast<std::size_t>(y) < height_;
  }
  // The cell at (x, y); std::out_of_range outside the grid.
  template <typename I>
  T& at(I x, I y) {
    Check(contains(x, y), x, y);
    return cells_[static_cast<std::size_t>(x) * height_ + static_cast<std::size_t>(y)];
  }
  template <typename I>
  const T& at(I x, I y) const {
    Check(contains(x, y), x, y);
    return cells_[static_cast<std::size_t>(x) * height_ + static_cast<std::size_t>(y)];
  }

  Column operator[](std::size_t x) { return {cells_.get() + x * height_, height_}; }
  ConstColumn operator[](std::size_t x) const { return {cells_.get() + x * height_, height_}; }
  Column front() { return (*this)[0]; }
  ConstColumn front() const { return (*this)[0]; }
  iterator begin() { return {cells_.get(), height_, 0}; }
  iterator end() { return {cells_.get() + width_ * height_, height_, width_}; }
  const_iterator begin() const { return {cells_.get(), height_, 0}; }
  const_iterator end() const { return {cells_.get() + width_ * height_, height_, width_}; }
  // All cells, column after column.
  T* data() { return cells_.get(); }
  const T* data() const { return cells_.get(); }

  // The grid as a vector of columns, the shape files and the analysis keep.
  std::vector<std::vector<T>> ToColumns() const {
    std::vector<std::vector<T>> out(width_);
    for (std::size_t x = 0; x < width_; ++x) out[x].assign((*this)[x].begin(), (*this)[x].end());
    return out;
  }

  friend bool operator==(const Grid& a, const Grid& b) {
    return a.width_ == b.width_ && a.height_ == b.height_ &&
           std::equal(a.cells_.get(), a.cells_.get() + a.width_ * a.height_, b.cells_.get());
  }
  friend bool operator==(const Grid& a, const std::vector<std::vector<T>>& columns) {
    if (a.width_ != columns.size()) return false;
    for (std::size_t x = 0; x < a.width_; ++x)
      if (!(a[x] == columns[x])) return false;
    return true;
  }

 private:
  void Allocate(std::size_t width, std::size_t height) {
    if (width * height != width_ * height_ || !cells_) cells_ = std::make_unique<T[]>(width * height);
    width_ = width;
    height_ = height;
  }
  void AssignColumns(const std::vector<std::vector<T>>& columns) {
    std::size_t height = 0;
    for (const auto& column : columns) height = std::max(height, column.size());
    assign(columns.size(), height, T{});
    for (std::size_t x = 0; x < columns.size(); ++x)
      std::copy(columns[x].begin(), columns[x].end(), cells_.get() + x * height_);
  }
  void CopyFrom(const Grid& other) {
    Allocate(other.width_, other.height_);
    std::copy_n(other.cells_.get(), width_ * height_, cells_.get());
  }
  template <typename I>
  static void Check(bool inside, I x, I y) {
    if (!inside)
      throw std::out_of_range("cell " + std::to_string(x) + "," + std::to_string(y) + " lies outside the grid");
  }

  std::unique_ptr<T[]> cells_;
  std::size_t width_ = 0;
  std::size_t height_ = 0;
};

}  // namespace velmora
