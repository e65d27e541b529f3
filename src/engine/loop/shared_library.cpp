/*
 * Opens a library through SDL and keeps the first error, so that one missing function marks it
 * unusable for good.
 */
#include "engine/loop/shared_library.h"

#include <SDL.h>

namespace purlwick {

SharedLibrary::SharedLibrary(const char* file) : handle_(SDL_LoadObject(file)) {
  if (!handle_) error_ = SDL_GetError();
}

void* SharedLibrary::Lookup(const char* name) {
  if (!handle_) return nullptr;
  void* function = SDL_LoadFunction(handle_, name);
  if (!function && error_.empty()) error_ = SDL_GetError();
  return function;
}

}  // namespace purlwick
