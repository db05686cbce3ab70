// What every container class shares on top of the component: the owned list of children, the
// layout manager, the content insets and sizes, the nesting counter of layout passes, and adding,
// attaching and removing children. Children are attached on the window's thread through UM_ATTACH.
#pragma once

#include "gui/ILayoutManager.h"
#include "gui/win/Component.h"

namespace s::gui::win {

template <class Interface, class Native = CWnd>
class Container : public Component<Interface, Native> {
  using Base = Component<Interface, Native>;

 public:
  using IComponent = s::gui::IComponent;
  using ILayoutManager = s::gui::ILayoutManager;
  using ArrayP = s::col::_array::ArrayP;

  void add(IComponent* child) override {
    if (!child) return;
    children.appendPointer(child);
    HWND own = this->m_hWnd;
    if (!own) return;
    attachChild(child);
    if (insetLeft || insetTop) child->setOrigin(insetLeft, insetTop);
    this->layout();
    relayoutParent();
  }
  void remove(IComponent* child, bool deep) override {
    if (!takeOut(child, deep)) return;
    this->layout();
  }
  void removeAll(bool deep) override {
    if (children.size() == 0) return;
    for (uint32_t i = children.size(); i-- > 0;) takeOut(static_cast<IComponent*>(children.get(i)), deep);
    this->layout();
  }
  bool isContainer() override { return true; }
  void relayoutChildren() override { this->layout(); }
  uint32_t getChildCount() override { return children.size(); }
  IComponent* getChild(uint32_t index) override {
    return index < children.size() ? static_cast<IComponent*>(children.get(index)) : nullptr;
  }
  ArrayP* getChildren() override { return &children; }
  void setSizeWithin(int32_t w, int32_t h) override {
    Base::setSizeWithin(w, h);
    this->layout();
  }
  void suspendLayout() override {
    Base::suspendLayout();
    for (uint32_t i = 0; i < children.size(); ++i) getChild(i)->suspendLayout();
  }
  void resumeLayout() override {
    Base::resumeLayout();
    for (uint32_t i = 0; i < children.size(); ++i) getChild(i)->resumeLayout();
  }

  bool handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_ATTACH) {
      auto* child = reinterpret_cast<IComponent*>(wParam);
      *result = child && child->setParent(this) ? 1 : 0;
      return true;
    }
    return Base::handleMessage(result, message, wParam, lParam);
  }

  int32_t getInsetLeft() const { return insetLeft; }
  int32_t getInsetRight() const { return insetRight; }
  int32_t getInsetTop() const { return insetTop; }
  int32_t getInsetBottom() const { return insetBottom; }
  int32_t getContentMinWidth() const { return contentMinWidth; }
  int32_t getContentMinHeight() const { return contentMinHeight; }
  int32_t getContentPreferredWidth() const { return contentPreferredWidth; }
  int32_t getContentPreferredHeight() const { return contentPreferredHeight; }

 protected:
  // The child's setParent (this) on the window's thread: sent unless this is that thread.
  void attachChild(IComponent* child) {
    HWND own = this->m_hWnd;
    if (isOwnThread(own))
      child->setParent(this);
    else
      ::SendMessageW(own, UM_ATTACH, reinterpret_cast<WPARAM>(child), 0);
  }
  // Attaches the children held before the native window existed, in order, without laying out in
  // between; then one pass and the parent's.
  void afterCreate() override {
    attaching = true;
    for (uint32_t i = 0; i < children.size(); ++i) {
      IComponent* child = getChild(i);
      child->setParent(this);
      if (insetLeft || insetTop) child->setOrigin(insetLeft, insetTop);
    }
    attaching = false;
    this->layout();
    relayoutParent();
  }
  // How many times the parent lays out after this container changed (a flow box's height depends
  // on its width, so it asks twice).
  virtual int parentPasses() { return 1; }
  void relayoutParent() {
    if (!this->parent) return;
    for (int i = parentPasses(); i > 0; --i) this->parent->relayoutChildren();
  }
  // Takes the child out of the list, detaches it and gives it back to its pool.
  bool takeOut(IComponent* child, bool deep) {
    for (uint32_t i = children.size(); i-- > 0;) {
      if (children.get(i) != child) continue;
      children.remove(i, 1);
      if (deep && child->isContainer()) child->removeAll(true);
      child->setParent(nullptr);
      child->release();
      return true;
    }
    return false;
  }
  void resetContainer() {
    removeAll(true);
    this->resetComponent();
    children.freeMemory();
    layoutManager = nullptr;
    insetLeft = insetRight = insetTop = insetBottom = 0;
    contentMinWidth = contentMinHeight = contentPreferredWidth = contentPreferredHeight = 0;
    layoutDepth = 0;
    attaching = false;
  }

  ArrayP children;
  ILayoutManager* layoutManager = nullptr;
  int32_t insetLeft = 0;
  int32_t insetRight = 0;
  int32_t insetTop = 0;
  int32_t insetBottom = 0;
  int32_t contentMinWidth = 0;
  int32_t contentMinHeight = 0;
  int32_t contentPreferredWidth = 0;
  int32_t contentPreferredHeight = 0;
  int32_t layoutDepth = 0;
  bool attaching = false;
};

}  // namespace s::gui::win
