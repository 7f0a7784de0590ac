/*
 * Builds the consolidation's error texts from fixed captions, each translated into the caller's
 * language through frame::GetCaption.
 */
#include "group/consolidation/messages.h"

#include "frame/caption.h"

namespace qomar::group {

std::string missing_branches_message(std::string_view language) {
  return frame::GetCaption("缺少分支机构对应账套信息", language);
}

std::string work_table_busy_message(std::string_view language, std::string_view busy_caption,
                                    std::string_view drop_caption) {
  // Three translated captions joined by CRLF, so the refusal reads as one heading line followed by
  // the two numbered reasons.
  return frame::GetCaption("操作失败，原因如下：", language) + "\r\n" + frame::GetCaption(busy_caption, language) +
         "\r\n" + frame::GetCaption(drop_caption, language);
}

}  // namespace qomar::group
