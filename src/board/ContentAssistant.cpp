#include "board/ContentAssistant.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/Scene.h"

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

namespace chipfall {

namespace {
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// "chipfall::Chip" rather than the mangled "N8chipfall4ChipE", where the toolchain can tell.
std::string TypeName(const std::type_info& type) {
#if __has_include(<cxxabi.h>)
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && readable) return readable.get();
#endif
    return type.name();
}
}  // namespace

void ContentAssistant::Awake() {
    main = this;
    content.clear();
    for (size_t i = 0; i < cItems.size(); ++i) {
        const ContentAssistantItem& entry = cItems[i];
        SceneObject* item = entry.item.Get();
        if (!item) {
            throw std::invalid_argument("ContentAssistant: item " + std::to_string(i) +
                                        " of cItems (category " + Quoted(entry.category) +
                                        ") has no template object");
        }
        // Registration stops here: the templates after a duplicate stay unregistered, so the
        // mistake shows at once instead of as a missing template much later.
        if (!content.emplace(item->GetName(), entry.item).second) {
            throw std::invalid_argument(
                "ContentAssistant: two templates are named " + Quoted(item->GetName()) + " (item " +
                std::to_string(i) +
                " of cItems repeats an earlier name); give each template a name of its own");
        }
    }
}

void ContentAssistant::OnDestroy() {
    if (main == this) main = nullptr;
}

void ContentAssistant::AddItem(SceneObject& item, std::string category) {
    cItems.push_back({Ref<SceneObject>(item), std::move(category)});
}

const SceneObject& ContentAssistant::Template(const std::string& key) const {
    auto found = content.find(key);
    if (found == content.end())
        throw std::out_of_range("ContentAssistant: " + Quoted(key) + " is not registered");
    const SceneObject* item = found->second.Get();
    if (!item) {
        throw std::out_of_range("ContentAssistant: the template registered as " + Quoted(key) +
                                " has been destroyed");
    }
    return *item;
}

SceneObject& ContentAssistant::GetItem(const std::string& key) {
    // Templates wait under a dormant holder; a copy placed beside them would stay dormant too.
    // So the copy is a root with the template's local placement, and the caller parents it.
    return GetScene().Instantiate(Template(key), nullptr);
}

SceneObject& ContentAssistant::GetItem(const std::string& key, Vector3 position) {
    SceneObject& copy = GetItem(key);
    copy.SetPosition(position);
    zObj = &copy;
    return copy;
}

SceneObject& ContentAssistant::GetItem(const std::string& key, Vector3 position,
                                       Vector3 rotationEulerDegrees) {
    SceneObject& copy = GetItem(key, position);
    copy.SetLocalEulerAngles(rotationEulerDegrees);
    return copy;
}

void ContentAssistant::ThrowMissingBehaviour(const std::string& key, const std::type_info& type) {
    throw std::invalid_argument("ContentAssistant: the template " + Quoted(key) + " carries no " +
                                TypeName(type));
}

}  // namespace chipfall
