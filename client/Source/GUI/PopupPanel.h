// The two kinds of lobby panels that take part in the popup queue: a panel that appears on its own
// initiative (queued by priority, shown one at a time when the lobby allows) and a panel the user
// opens (shown at once; while one is open no queued panel shows). Both are modal dialogs.
#pragma once

#include "Display/Logic/ModalDialog.h"

class LMPopupPanelBase : public CModalDialog {
public:
  explicit LMPopupPanelBase(int nPriority) : m_nPriority(nPriority) {}
  // The manager forgets the panel wherever it holds it.
  ~LMPopupPanelBase() override;

  // Tears the panel's layout down (the base has none).
  virtual void removeUI() {}
  virtual void onInit() = 0;
  // Called by the manager when the panel's turn comes.
  virtual void onShow() = 0;
  virtual void onHide() = 0;

  // Queues the panel.
  void requestShow();
  // onHide, then the manager hears that the panel closed.
  void hidePanel();
  int getPriority() const { return m_nPriority; }
  const char* getDialogName() const override { return "class LMPopupPanelBase"; }

private:
  int m_nPriority;
};

class LMPopupPanelNormal : public CModalDialog {
public:
  ~LMPopupPanelNormal() override;

  virtual void removeUI() {}
  virtual void onInit() = 0;
  virtual void onShow() = 0;
  virtual void onHide() = 0;

  // Opens the panel at once.
  void requestShow();
  void hidePanel();
  const char* getDialogName() const override { return "class LMPopupPanelNormal"; }
};
