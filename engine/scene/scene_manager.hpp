#pragma once
// Scenes by name. A scene is a content file "Scenes/<name>.json" ({"kind": "scene", "objects": [...]})
// or a file of another format that an importer turns into that form (Tiled maps, "Scenes/<name>.tmj").
//
// Loading replaces the objects of the loaded scene and keeps the ones marked to survive scene loads.
// A synchronous load completes at the end of the frame that asked for it. An asynchronous load reads
// the file and prepares over the following frames (progress 0.3, 0.6, 0.9); while its activation is
// forbidden it stops at 0.9; once allowed it activates at the end of a frame: progress 1, done, and the
// scene-loaded listeners run. A scene that is missing or cannot be read is reported; the load request
// then ends failed, and the loaded scene stays as it was.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/listener_list.hpp"

namespace engine {

class World;
class LoadReport;

class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    // Done without a scene: the scene was missing or could not be read.
    bool Failed() const { return failed_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool allowActivation_ = true;
};

// Turns a scene file of some format into the scene form; returns nothing after reporting the fault.
using SceneImporter = std::function<std::optional<nlohmann::json>(const std::string& resourcePath)>;

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // Both return the request; a synchronous one is done at the end of the frame. A later request
    // supersedes a pending one, which ends done but not failed.
    std::shared_ptr<AsyncOperation> LoadScene(std::string name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name);

    // Listeners may remove themselves (or add others) while they run (ListenerList's rules).
    int AddSceneLoadedListener(std::function<void(const std::string& sceneName)> listener);
    void RemoveSceneLoadedListener(int id);

    // The name of the last scene activated; empty before the first.
    const std::string& ActiveSceneName() const { return activeScene_; }

    // Engine-internal: advances pending loads; runs at the end of every frame.
    void ProcessFrame();

    // Replaces the loaded scene at once (tests and the level check). Returns false when the scene file
    // is missing or unreadable.
    bool LoadSceneNow(const std::string& name);

    // Registers an importer for scene files with this extension (".tmj"); tried before ".json".
    static void RegisterImporter(std::string extension, SceneImporter importer);
    // The scene description for a name, or nothing (reported) when it is missing or unreadable.
    static std::optional<nlohmann::json> ReadScene(const std::string& name);

private:
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
        bool synchronous = true;
        std::unique_ptr<nlohmann::json> description;  // null until read, or when it cannot be
        int stage = 0;
    };
    std::shared_ptr<AsyncOperation> Request(std::string name, bool synchronous);
    void Activate(Pending& pending);

    World& world_;
    std::optional<Pending> pending_;
    std::string activeScene_;
    ListenerList<const std::string&> listeners_;
};

}  // namespace engine
