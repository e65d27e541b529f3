// A template that is loaded when it is first wanted, and then kept. A failed load is tried again next time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ref.h"

namespace purlwick {

class Template;

class LazyTemplate : public Tracked {
 public:
  LazyTemplate(std::string folder, std::string name) : folder_(std::move(folder)), name_(std::move(name)) {}

  // Null until it has loaded.
  const Template* Get() const { return template_.get(); }
  // `done` runs when the load has ended, well or not, unless this object has gone; perhaps during the call.
  void Load(std::function<void()> done);

 private:
  void Finish(std::shared_ptr<Template> loaded);

  std::string folder_;
  std::string name_;
  std::shared_ptr<Template> template_;
  std::vector<std::function<void()>> waiting_;
};

}  // namespace purlwick
