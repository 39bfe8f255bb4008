#pragma once
// Describes a panel: its template's resource path (also its key in the panel manager), the name its view
// gets (the part of the path after the last "/"), and whether its events are bound.

#include <string>

namespace Tavrin {

class UIType {
public:
    explicit UIType(std::string path) : path_(std::move(path)) {
        auto slash = path_.rfind('/');
        name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    }
    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    bool Init() const { return init_; }
    void SetInit(bool init) { init_ = init; }
    std::string ToString() const { return "name : " + name_ + " , path : " + path_; }

private:
    std::string name_;
    std::string path_;
    bool init_ = false;
};

}  // namespace Tavrin
