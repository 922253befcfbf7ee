// artgen: turns content/art/*.art sources into PNG atlases, atlas JSON and Tiled tilesets.
#include "tools/art/ArtParser.h"
#include "tools/art/AtlasWriter.h"
#include "tools/common/ToolMain.h"

int main(int argc, char** argv) {
    using namespace rpg::tools;
    return RunOverSources(argc, argv, "artgen OUTPUT_FOLDER SOURCE.art...",
                          [](const std::string& folder, const std::string& source) {
                              WriteArtOutputs(ParseArtFile(source), folder);
                          });
}
