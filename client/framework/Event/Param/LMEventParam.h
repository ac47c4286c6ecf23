// The base of every event parameter: the one object an event of either event mechanism carries.
#pragma once

namespace LMFramework {

// A parameter belongs to whoever created it. The event mechanisms copy a parameter with Clone
// when they queue its event, own that copy and delete it after delivery.
class LMEventParam {
public:
  LMEventParam() = default;
  LMEventParam(const LMEventParam&) = default;
  LMEventParam& operator=(const LMEventParam&) = default;
  virtual ~LMEventParam() = default;

  // A new heap copy; the caller owns it. A class may return null when it has no copy.
  virtual LMEventParam* Clone() const;

  // The value slot: senders of server replies put the reply's result code here (0 = success).
  // Reply handlers name it either way, so both names share the one int.
  union {
    int m_nResultID = 0;
    int nResult;
  };
};

}  // namespace LMFramework
