#pragma once
// Fixed-size two-dimensional tables with inclusive upper bounds, bounds-checked on every access.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fw {

// Raised when a table is read or written outside its bounds.
class OutOfBoundsException : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// Raised when code uses an object that is not there (a table not allocated, a missing item).
class NilObjectException : public std::runtime_error {
public:
    NilObjectException() : std::runtime_error("NilObjectException") {}
    explicit NilObjectException(const std::string& what) : std::runtime_error(what) {}
};

template <typename T>
class Table {
public:
    Table(int lastRow, int lastColumn)
        : rows_(lastRow + 1), columns_(lastColumn + 1), cells_(static_cast<size_t>(rows_) * columns_) {}

    int LastRow() const { return rows_ - 1; }
    int LastColumn() const { return columns_ - 1; }

    T& operator()(int row, int column) { return cells_[Offset(row, column)]; }
    const T& operator()(int row, int column) const { return cells_[Offset(row, column)]; }

private:
    size_t Offset(int row, int column) const {
        if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
            throw OutOfBoundsException("table index (" + std::to_string(row) + ", " +
                                       std::to_string(column) + ") out of bounds");
        return static_cast<size_t>(row) * columns_ + column;
    }

    int rows_;
    int columns_;
    std::vector<T> cells_;
};

// A global that holds one table: empty until allocated, released at shutdown.
template <typename T>
class TableHolder {
public:
    void Allocate(int lastRow, int lastColumn) { table_ = std::make_unique<Table<T>>(lastRow, lastColumn); }
    void Release() { auto old = std::move(table_); }
    bool Allocated() const { return table_ != nullptr; }

    Table<T>& operator*() const {
        if (!table_) throw NilObjectException("table not allocated");
        return *table_;
    }
    T& operator()(int row, int column) const { return (**this)(row, column); }

private:
    std::unique_ptr<Table<T>> table_;
};

} // namespace fw
