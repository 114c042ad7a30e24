/*
 * Selects the banner's colour; showing a Reminder also raises the reminder count.
 */
#pragma once

namespace cw {

enum class NotificationType { Success = 0, Warning = 1, Reminder = 2 };

}  // namespace cw
