// The user's data rights: who the user is, whether rights restrict the user,
// and the item-rights condition or join over t_ItemRight.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/data_source.h"

namespace qomar::frame {

// The descriptor's user, as QOMBase.SecurityInfo answers.
int16_t GetCurUserID(const CDataSource& data_source);
bool IsAdminUser(const CDataSource& data_source);

// True unless the user's t_user.FDataVokeType is 1, 3, 5 or 7 (no row: True).
bool IsRightsFree(const CDataSource& data_source);

// The user's rights bits on an item class (t_UserItemClassRight); 0 without a
// row. The bit 4 grants rights by number hierarchy.
int32_t GetItemClassRight(const CDataSource& data_source, int32_t user_id, int32_t item_class_id);

// Item types of BuildRightsFilter.
inline constexpr int32_t kRightsContact = -1;  // customers (receivable) or suppliers (payable)
inline constexpr int32_t kRightsDepartment = 2;
inline constexpr int32_t kRightsEmployee = 3;

// The rights filter of `item_type` over the table alias `alias`: in join form
// an " inner join (...) rtN on rtN.FItemID=<alias>.<column> " for the FROM
// list, else an " and ... in (...)" condition for the WHERE clause. Empty for
// an administrator, a user free of rights, item type 0 or a blank alias.
// Other item types raise the invalid-argument error.
std::string BuildRightsFilter(const CDataSource& data_source, int32_t item_type, std::string_view alias,
                              bool join_form);

}  // namespace qomar::frame
