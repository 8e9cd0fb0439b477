#include "assets/settings.h"

#include "assets/xml_document.h"

namespace kestrel::assets {

Settings loadSettings(const AssetStore& store, ErrorList* errors) {
    // Messages call it "::assets/settings.xml", but to read that path would prefer a file of the working directory,
    // which may be another game's.
    const std::string path = "settings.xml";
    ErrorList failures;
    XmlDocument document;
    if (!store.exists(path)) {
        failures.push_back(path + ": not found");
    } else if (store.loadXml(path, nullptr, document, &failures)) {
        Settings settings;
        for (const pugi::xml_node child : document.root()) settings.emplace_back(child.name(), xmlNodeText(child));
        return settings;
    }
    if (errors != nullptr) errors->push_back("::assets/" + failures.front());
    return {};
}

}  // namespace kestrel::assets
