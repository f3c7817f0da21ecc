// The lines of a combo box or a list box. The list notifies its control of every change, so the
// widget set can mirror it.
#pragma once

#include <string>
#include <vector>

class TControl;

class TStrings {
 public:
  using value_type = std::string;
  using const_iterator = std::vector<std::string>::const_iterator;
  using iterator = const_iterator;

  explicit TStrings(TControl& owner) : owner_(owner) {}
  TStrings(const TStrings&) = delete;
  TStrings& operator=(const TStrings&) = delete;

  void Clear();
  void Add(const std::string& s);
  // Sorts once with the given order (a stable sort: equal lines keep their order).
  template <class Less>
  void Sort(Less less);

  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& operator[](int index) const { return lines_.at(static_cast<size_t>(index)); }
  const std::vector<std::string>& Lines() const { return lines_; }
  operator const std::vector<std::string>&() const { return lines_; }
  bool operator==(const std::vector<std::string>& other) const { return lines_ == other; }

  bool empty() const { return lines_.empty(); }
  std::size_t size() const { return lines_.size(); }
  const_iterator begin() const { return lines_.begin(); }
  const_iterator end() const { return lines_.end(); }

 private:
  void Changed();
  TControl& owner_;
  std::vector<std::string> lines_;
};

#include <algorithm>

template <class Less>
void TStrings::Sort(Less less) {
  std::stable_sort(lines_.begin(), lines_.end(), less);
  Changed();
}
