#include "framework/core/singleton.h"

#include "base/debug_utility.h"

namespace purlwick {

void ISingleton::ReportDuplicate(std::string_view type) {
  DebugUtility::LogError("Singleton", Format("[{0}] 单例类已经注册过了", type));
}

void ISingleton::ThrowMissing(std::string_view type) {
  DebugUtility::LogError("Singleton", Format("[{0}]类使用前需要通过SingleontManager注册", type));
  throw DeadReferenceError();
}

}  // namespace purlwick
