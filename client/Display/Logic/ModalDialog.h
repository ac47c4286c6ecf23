// The modal-dialog mix-in of every dialog, popup and dialog-like panel: it reports itself to the
// dialog tracker when shown and hidden, which tells every open dialog its level.
#pragma once

class IModalDialog {
public:
  virtual void notifyShow(int nLevel, const char* szName) = 0;
  virtual void notifyHide(int nLevel, const char* szName) = 0;
  // Depth under the topmost open dialog (0 for the topmost), and the number of open dialogs.
  virtual void onLevelChanged(int nDepth, int nCount) = 0;

protected:
  ~IModalDialog() = default;
};

class CModalDialog : public IModalDialog {
public:
  // Tells the tracker to forget every entry of this dialog, in whatever scene it was shown.
  virtual ~CModalDialog();
  // Report to the tracker; a null name becomes the class's name.
  void notifyShow(int nLevel, const char* szName) override;
  void notifyHide(int nLevel, const char* szName) override;
  void onLevelChanged(int, int) override {}
  // The class's name as "class <namespace>::<class>".
  virtual const char* getDialogName() const { return "class CModalDialog"; }
};
