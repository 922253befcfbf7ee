/*
 * Teaches the content library to turn a font name into a Font that holds the name and the path
 * found for it; the font file itself is not read here.
 */
#include "engine/widgets/FontAssets.h"

#include <filesystem>
#include <memory>
#include <string>

#include "engine/ContentLibrary.h"
#include "platform/Font.h"

namespace rpg {

namespace fs = std::filesystem;

void RegisterFontAssets(ContentLibrary& library) {
    // The loader keeps a reference to the library, which must therefore outlive it.
    library.RegisterAssetKind("font", [&library](const std::string& name, std::string& error) {
        // A name is a file name: it must not reach out of the font folders.
        if (name.empty() || name.find_first_of("/\\") != std::string::npos || name[0] == '.') {
            error =
                "a font is named by its file name without folders or \".ttf\" "
                "(\"DejaVuSans-Bold\")";
            return std::shared_ptr<const void>();
        }
        std::string file = library.FindFile("fonts/" + name + ".ttf");
        // With an error code, exists() answers false on a failure instead of throwing. The
        // system's file counts only when the content has none.
        std::error_code ignored;
        fs::path system = fs::path(kSystemFontDir) / (name + ".ttf");
        if (file.empty() && fs::exists(system, ignored)) file = system.string();
        if (file.empty()) {
            error = "there is no fonts/" + name + ".ttf in the content folder or the generated " +
                    "assets, nor " + system.string();
            return std::shared_ptr<const void>();
        }
        return std::shared_ptr<const void>(std::make_shared<const Font>(Font{name, file}));
    });
}

}  // namespace rpg
