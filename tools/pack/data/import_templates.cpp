// "<path>.json" becomes "<path>.template". Includes stay references, resolved when loading.
#include "importers.h"
#include "json_source.h"

namespace purlwick::pack {

void ImportTemplates(Build& build) {
  build.ForEach(build.Files("templates"), [&](const SourceFile& file) {
    build.Add(ReadJsonAsset(file, file.Stem(".json") + ".template"));
  });
}

}  // namespace purlwick::pack
