#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"

namespace rpg {

// Which chests were opened, by chest identifier, so that an opened chest stays open when its
// scene loads again; a save slot keeps the record.
class ChestManager : public Component {
  public:
    static inline Ref<ChestManager> instance;

    std::vector<std::string> chests;  // entry 0 is the placeholder
    std::vector<bool> openedChests;

    void OnStart() override;

    int32_t GetChestNumber(const std::string& chestToFind) const;
    bool CheckIfOpened(const std::string& chestToCheck) const;
    void MarkChestOpened(const std::string& chestToMark);
    void MarkChestUnopened(const std::string& chestToMark);
    void UpdateLocalChestObjects();
    // Every chest unopened again: a game over or a quit.
    void ClearOpenedChests();
    void SaveChestData(int saveSlot);
    // Every flag from the slot, false where it has none; chest markers are not updated.
    void LoadChestData(int saveSlot);

    static void Describe(ClassBuilder<ChestManager>& c);

  private:
    void Mark(const std::string& chestToMark, bool opened);
};

}  // namespace rpg
