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
  // Sorts once into the ascending order of the lines' keys, each key made once per line (a
  // stable sort: lines of equal keys keep their order).
  template <class Key>
  void SortByKey(Key key);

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
#include <utility>

template <class Key>
void TStrings::SortByKey(Key key) {
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(lines_.size());
  for (std::string& line : lines_) {
    std::string k = key(line);
    keyed.emplace_back(std::move(k), std::move(line));
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) lines_[i] = std::move(keyed[i].second);
  Changed();
}
