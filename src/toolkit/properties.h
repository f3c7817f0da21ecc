// Layout properties: each kind of component declares, in its constructor, the properties that a
// window layout may set on it, in the order they are applied. The layout reader knows no kind.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/picture.h"
#include "toolkit/types.h"

class TComponent;

// The value of one property as the layout gives it, read in the type the property wants.
class PropertyValue {
 public:
  virtual ~PropertyValue() = default;
  virtual std::string String() = 0;
  virtual int Int() = 0;
  virtual bool Bool() = 0;
  virtual TColor Color() = 0;
  // A picture that the layout names.
  virtual TPicture Picture() = 0;
  // The window's handlers that the value names.
  virtual TNotifyEvent NotifyHandler() = 0;
  virtual TKeyPressEvent KeyPressHandler() = 0;
  virtual TCloseEvent CloseHandler() = 0;
  // A component of the window read before this one (the window itself included), or null.
  virtual TComponent* Component() = 0;
  // An error that names the component and the property.
  [[noreturn]] virtual void Fail(const std::string& what) = 0;
};

struct Property {
  std::string name;
  std::function<void(PropertyValue&)> set;
};

class PropertyList {
 public:
  void Declare(std::string name, std::function<void(PropertyValue&)> set) {
    properties_.push_back({std::move(name), std::move(set)});
  }
  const std::vector<Property>& All() const { return properties_; }

 private:
  std::vector<Property> properties_;
};
