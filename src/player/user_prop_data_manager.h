// The inventory: coins, boosters and any other item of the catalogue. Every grant goes through AddProp and
// every spending through UseProp; both announce the change, report it and save.
#pragma once

#include "player/data_manager.h"

namespace purlwick {

enum class EPropType { NORMAL = 1, TIMELIMIT = 2 };

struct PropItem {
  bool PropExist() const;

  int m_PropID = 0;
  EPropType m_PropType = EPropType::NORMAL;
  int m_Count = 0;
  // Reserved.
  int M_UseCount = 0;
  // A time-limited item's window, in local ticks; 0 when it is not running.
  int64_t m_PutInTime = 0;
  int64_t m_OverLimitTime = 0;
  PURLWICK_FIELDS(PropItem, m_PropID, m_PropType, m_Count, M_UseCount, m_PutInTime, m_OverLimitTime)
};

struct PropDatas : BaseData {
  static constexpr int InitialPurlwickLightCount = 3;

  static PropDatas GetDefaultValue();
  static bool NeedsInitialPurlwickLightGrant(const std::vector<PropItem>& list);

  std::vector<PropItem> m_PropList;
  PURLWICK_FIELDS(PropDatas, m_PropList)
};

struct RewardData {
  int RewardId = 0;
  int RewardNum = 0;
};

// What analytics is told a grant came from: a text, or a member of analyze::PropertyChange::SourceEnum.
struct PropSource {
  PropSource(const char* text) : text(text) {}
  PropSource(std::string text) : text(std::move(text)) {}
  template <class Member>
    requires requires(Member member) { member.text; }
  PropSource(Member member) : text(member.text) {}

  std::string text;
};

class UserPropDataManager : public DataManagerSingleton<UserPropDataManager, PropDatas> {
 public:
  void Init(const std::string& file_name) override;

  // `count` is seconds for a time-limited item. An id that the catalogue lacks is ignored.
  void AddProp(int id, int count, const PropSource& source, bool send_message = true,
               bool is_first_add_coin = false);
  // False, changing nothing, when the stock is short.
  bool UseProp(int id, int count);

  int GetRemainCount(int id) const;
  // Null without an entry; good until the next grant.
  PropItem* GetProp(int id) const;
  static bool IsRightProp(int id);
  // Empty for an id that the catalogue lacks.
  static std::string GetPropPicname(int id);

  // Clears the windows that have run out.
  void DealTimeLimitProp();
  void GiveInitialPurlwickLightIfNeeded();
  static void TrackVirtualResourceTransaction(int id, int value);

 private:
  PropItem& Entry(int id, EPropType type);
  void AddStack(int id, int amount, const PropSource& source, bool send_message, bool is_first_add_coin);
  void AddTime(int id, int seconds, bool send_message);
};

}  // namespace purlwick
