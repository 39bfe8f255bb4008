#pragma once

#include <string>

#include "engine/architecture/command.hpp"

namespace embers {

// Counts a picked-up item in PlayerState's backpack, then publishes CollectItemEvent with its name and,
// after every reaction to that has finished, EventTrigeerEvent with "Collect:" + the name.
class CollectItemCommand final : public engine::Command {
public:
    explicit CollectItemCommand(std::string itemname) : _itemname(std::move(itemname)) {}

private:
    // Runs once, inside dispatch.
    void OnExecute() override;

    std::string _itemname;
};

}  // namespace embers
