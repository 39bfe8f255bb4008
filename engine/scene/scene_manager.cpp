/*
 * Holds at most one pending scene request and carries it from file to live objects. Request only
 * records it; ProcessFrame reads the description and moves through the stages, and Activate
 * replaces the world's objects and tells the listeners. LoadSceneNow does the same work within one
 * call. A description that is still null at activation means the read failed.
 */
#include "engine/scene/scene_manager.hpp"

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/resources/load_report.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/object_builder.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

std::unique_ptr<nlohmann::json> Described(std::optional<nlohmann::json> scene) {
    return scene ? std::make_unique<nlohmann::json>(std::move(*scene)) : nullptr;
}

std::vector<std::pair<std::string, SceneImporter>>& Importers() {
    static std::vector<std::pair<std::string, SceneImporter>> importers;
    return importers;
}

// Indexed by Pending::stage, 0 to 2, so its length must match the limit of 3 in ProcessFrame.
constexpr float kStageProgress[] = {0.3f, 0.6f, 0.9f};

std::optional<nlohmann::json> ReadSceneFile(const std::string& name) {
    std::string resourcePath = "Scenes/" + name;
    if (!resources::IsSafeResourcePath(resourcePath)) return std::nullopt;
    for (auto& [ext, importer] : Importers()) {
        // Importers are tried in the order of registration. The first whose file is found decides
        // the result, even if it returns nothing, and the JSON form is then not tried.
        if (resources::Locate(resourcePath + ext, {})) return importer(resourcePath + ext);
    }
    auto doc = resources::LoadJson(resourcePath, "scene");
    if (!doc) {
        // Only a file that cannot be found is called missing; one that exists but did not load
        // gets no such message.
        if (!resources::Locate(resourcePath, {".json"})) ReportLoadProblem(resourcePath, "", "no such scene");
        return std::nullopt;
    }
    return *doc;
}

}  // namespace

SceneManager::SceneManager(World& world) : world_(world) {}
// Defined here because destroying a pending description needs the complete JSON type, which the
// header only declares.
SceneManager::~SceneManager() = default;

// A known extension gets the new importer in its old place, so the order of trying stays the same.
void SceneManager::RegisterImporter(std::string extension, SceneImporter importer) {
    for (auto& [ext, fn] : Importers()) {
        if (ext == extension) {
            fn = std::move(importer);
            return;
        }
    }
    Importers().emplace_back(std::move(extension), std::move(importer));
}

std::optional<nlohmann::json> SceneManager::ReadScene(const std::string& name) {
    try {
        return ReadSceneFile(name);
    } catch (const std::exception& fault) {
        // The readers check every value they take; this only keeps a fault they missed from ending
        // the game.
        ReportEscapedLoadFault("Scenes/" + name, fault);
        return std::nullopt;
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(std::string name) {
    return Request(std::move(name), true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string name) {
    return Request(std::move(name), false);
}

std::shared_ptr<AsyncOperation> SceneManager::Request(std::string name, bool synchronous) {
    if (pending_) pending_->operation->done_ = true;  // superseded
    auto operation = std::make_shared<AsyncOperation>();
    pending_ = Pending{std::move(name), operation, synchronous, nullptr, 0};
    return operation;
}

int SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
    return static_cast<int>(listeners_.Add(std::move(listener)));
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    listeners_.Remove(static_cast<ListenerId>(id));
}

void SceneManager::ProcessFrame() {
    if (!pending_) return;
    Pending& p = *pending_;
    if (p.synchronous) {
        p.description = Described(ReadScene(p.name));
        Activate(p);
        return;
    }
    // The first three frames show 0.3, 0.6 and 0.9, with the file read in the first; the fourth is
    // the earliest that can activate. A failed read shows on the operation only then.
    if (p.stage < 3) {
        if (p.stage == 0) p.description = Described(ReadScene(p.name));
        p.operation->progress_ = kStageProgress[p.stage];
        p.stage += 1;
        return;
    }
    if (p.operation->allowActivation_) Activate(p);
}

void SceneManager::Activate(Pending& pending) {
    // The parameter refers into pending_, so it is moved out before the reset and not used
    // afterwards. With pending_ already empty, a listener can request another scene during
    // Dispatch and that request is kept.
    Pending p = std::move(pending);
    pending_.reset();
    if (!p.description) {
        log::Error("scene: cannot load the scene \"" + p.name + "\"");
        p.operation->failed_ = true;
        p.operation->done_ = true;
        return;
    }
    world_.DestroySceneObjects();
    world_.FlushDestruction();
    auto objects = p.description->find("objects");
    if (objects != p.description->end()) BuildObjects(world_, *objects, "Scenes/" + p.name);
    activeScene_ = p.name;
    p.operation->progress_ = 1;
    p.operation->done_ = true;
    listeners_.Dispatch(activeScene_);
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    if (pending_) pending_->operation->done_ = true;  // superseded
    Pending p{name, std::make_shared<AsyncOperation>(), true, Described(ReadScene(name)), 0};
    // Must be taken before the move below, which leaves p.description null.
    bool ok = p.description != nullptr;
    pending_ = std::move(p);
    Activate(*pending_);
    return ok;
}

}  // namespace engine
