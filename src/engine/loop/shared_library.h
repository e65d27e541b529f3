// A system library that the program opens when it first needs it instead of linking it, so that a launch
// that never needs it loads neither it nor the libraries it brings, and the libraries that are loaded are
// fewer for every look-up that the loader (and the GL driver's own loading) makes among them. The library
// is opened on its own, away from the program's symbols, and stays open for the rest of the process.
//
//   static SharedLibrary library("libexample.so.1");
//   library.Find(open_example, "example_open");
//   if (!library.Usable()) ...   // library.Error() says why
#pragma once

#include <string>

namespace purlwick {

class SharedLibrary {
 public:
  explicit SharedLibrary(const char* file);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Null, and the library no longer usable, when it has no such function.
  template <class Function>
  void Find(Function*& function, const char* name) {
    function = reinterpret_cast<Function*>(Lookup(name));
  }
  // Whether it opened and had every function asked for.
  bool Usable() const { return handle_ && error_.empty(); }
  const std::string& Error() const { return error_; }

 private:
  void* Lookup(const char* name);

  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace purlwick
