/*
 * Keeps a two- or three-dimensional array in one flat vector, the last index running fastest. A
 * default-made array has no cells, and no method changes the sizes; only assigning another array
 * does. Indexes are checked by assert alone, so a build with NDEBUG does not check them. The
 * element type cannot be bool, as vector<bool> gives no T&.
 */
#pragma once
// Rectangular arrays of the count grids and balance tables: g(row, level).

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

template <class T>
class Array2 {
public:
    Array2() = default;
    Array2(int rows, int cols, T fill = T{}) : rows_(rows), cols_(cols), v_(size_t(rows * cols), fill) {}
    // The first row sets the column count and the others must match it, or later cells would
    // shift.
    Array2(std::initializer_list<std::initializer_list<T>> rows) {
        rows_ = int(rows.size());
        cols_ = rows_ ? int(rows.begin()->size()) : 0;
        for (auto& r : rows) {
            assert(int(r.size()) == cols_);
            v_.insert(v_.end(), r.begin(), r.end());
        }
    }
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    bool Empty() const { return v_.empty(); }
    T& operator()(int r, int c) {
        assert(r >= 0 && r < rows_ && c >= 0 && c < cols_);
        // With 4 columns, (2, 1) is cell 2 * 4 + 1 = 9.
        return v_[size_t(r * cols_ + c)];
    }
    const T& operator()(int r, int c) const {
        assert(r >= 0 && r < rows_ && c >= 0 && c < cols_);
        return v_[size_t(r * cols_ + c)];
    }
    const std::vector<T>& Cells() const { return v_; }
    friend bool operator==(const Array2&, const Array2&) = default;

private:
    int rows_ = 0, cols_ = 0;
    std::vector<T> v_;
};

template <class T>
class Array3 {
public:
    Array3() = default;
    Array3(int n0, int n1, int n2, T fill = T{}) : n0_(n0), n1_(n1), n2_(n2), v_(size_t(n0 * n1 * n2), fill) {}
    int Size(int dim) const { return dim == 0 ? n0_ : dim == 1 ? n1_ : n2_; }
    T& operator()(int a, int b, int c) {
        assert(a >= 0 && a < n0_ && b >= 0 && b < n1_ && c >= 0 && c < n2_);
        // In a 2 by 3 by 4 array, (1, 2, 3) is (1 * 3 + 2) * 4 + 3 = 23, the last of 24 cells.
        return v_[size_t((a * n1_ + b) * n2_ + c)];
    }
    const T& operator()(int a, int b, int c) const {
        assert(a >= 0 && a < n0_ && b >= 0 && b < n1_ && c >= 0 && c < n2_);
        return v_[size_t((a * n1_ + b) * n2_ + c)];
    }
    friend bool operator==(const Array3&, const Array3&) = default;

private:
    int n0_ = 0, n1_ = 0, n2_ = 0;
    std::vector<T> v_;
};

using Grid = Array2<int32_t>;
using Gridf = Array2<float>;
using Grid3 = Array3<int32_t>;
using Grid3f = Array3<float>;
