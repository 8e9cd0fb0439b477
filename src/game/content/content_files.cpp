/*
 * Gathers content from the XML files of one name, wherever the asset store lists them. Both
 * readers walk the files through `forEachElement`, in the store's order and then in document
 * order, and keep duplicates. One copies the child nodes of an element as text; the other turns an
 * element into a script name and looks for that script under the base folder of the file that
 * named it.
 */
#include "game/content/content_files.h"

#include "assets/xml_document.h"
#include "base/text.h"

namespace kestrel::game {
namespace {

constexpr std::string_view kScriptExtension = ".lua";
constexpr std::size_t kShortestBaseFolder = 4;

/// Calls `visit` with the file's path and the element.
template <class Visit>
void forEachElement(const assets::AssetStore& store, std::string_view fileName, const char* elementName,
                    assets::ErrorList& messages, Visit&& visit) {
    for (const std::string& path : store.listBySuffix(fileName)) {
        // The document lasts for one pass of the loop and `visit` gets a handle into it, so a
        // visitor must copy whatever it wants to keep.
        assets::XmlDocument document;
        if (!store.loadXml(path, "root", document, &messages)) continue;
        for (const pugi::xml_node element : document.root().children(elementName)) visit(path, element);
    }
}

std::string scriptName(pugi::xml_node element) {
    // Without a `name` child the element's own text is the name.
    const pugi::xml_node nameElement = element.child("name");
    return std::string(withoutSuffix(assets::xmlNodeText(nameElement ? nameElement : element), kScriptExtension));
}

std::optional<std::string> findScript(const assets::AssetStore& store, const std::string& base,
                                      const std::string& name) {
    const std::string file = name + std::string(kScriptExtension);
    // For `intro` under `data/` this tries `data/intro/intro.lua` and then `data/intro.lua`, so a
    // script in a folder of its own wins.
    if (auto inOwnFolder = store.resolve(base + name + "/" + file)) return inOwnFolder;
    return store.resolve(base + file);
}

}  // namespace

std::vector<ContentRecord> readContentRecords(const assets::AssetStore& store, std::string_view fileName,
                                              const char* elementName, assets::ErrorList& messages) {
    std::vector<ContentRecord> records;
    forEachElement(store, fileName, elementName, messages, [&](const std::string& /*path*/, pugi::xml_node element) {
        ContentRecord& record = records.emplace_back();
        for (const pugi::xml_node node : element.children()) {
            record.emplace_back(node.name(), assets::xmlNodeText(node));
        }
    });
    return records;
}

std::vector<std::string> readScriptList(const assets::AssetStore& store, std::string_view fileName,
                                        const char* elementName, assets::ErrorList& messages) {
    std::vector<std::string> scripts;
    forEachElement(store, fileName, elementName, messages, [&](const std::string& path, pugi::xml_node element) {
        const std::string name = scriptName(element);
        // A nameless element is passed over silently, while a name without a script leaves a
        // message.
        if (name.empty()) return;
        if (auto script = findScript(store, contentBaseFolder(path), name)) {
            scripts.push_back(std::move(*script));
        } else {
            messages.push_back(path + ": no script found for '" + name + "'");
        }
    });
    return scripts;
}

std::string contentBaseFolder(std::string_view path) {
    // `mods/a/ports.xml` gives `mods/`, but `abc/de/ports.xml` gives `abc/de/`, since its first
    // slash is at index 3. With no slash from index 4 on, the whole path is kept and a slash
    // added.
    return std::string(path.substr(0, path.find('/', kShortestBaseFolder))) + '/';
}

}  // namespace kestrel::game
