/*
 * Gives the target notification its id, made from a static text.
 */
#include "IVBVariableClassBase.h"

static const char targetText[] = "IVBVariableClassBase::target";
const INotificationId IVBVariableClassBase::targetId = targetText;
