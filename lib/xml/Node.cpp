// The node's structure: its name and its children.
#include "xml/Node.h"

#include <win/crt.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "base/str/strbuffer/StrBuffer.h"
#include "base/thread/EasyPooler.h"
#include "xml/AttrFactory.h"
#include "xml/DocumentStore.h"

namespace s::xml {

namespace {

// Room a node takes when its first child arrives.
constexpr uint32_t kFirstChildRoom = 4;

}  // namespace

s::thread::EasyPooler* Node::pool() {
  static s::thread::EasyPooler* const instance =
      s::thread::EasyPooler::createFor<Node>(s::thread::EasyPooler::kDefaultLimit);
  return instance;
}

Node* Node::acquire() { return static_cast<Node*>(pool()->generate()); }

// A document's element has no place in the pool: releasing it empties it, and its memory goes with
// the document.
void Node::release() {
  if (inDocument) {
    reset();
    return;
  }
  void* self = this;
  pool()->destruct(&self);
}

s::base::IObject* Node::newInstance() const { return acquire(); }

static_assert(alignof(Node) <= alignof(void*), "the document store aligns for pointers only");

Node* Node::makeIn(DocumentStore* store) {
  void* memory = store ? store->allocate(sizeof(Node)) : nullptr;
  if (!memory) return nullptr;
  Node* node = new (memory) Node();
  node->inDocument = true;
  return node;
}

// The pool resets a node before it destroys one it has no room for, so this is usually empty.
Node::~Node() { reset(); }

void Node::reset() {
  dropName();
  attributes.reset();
  // The elements of this node's own document go with its store: only what they hold elsewhere
  // (after edits) is given back, and what lies in the store is left as it is.
  if (store) dropDocumentChildren();
  dropChildren();
  // Only now that no element of the document is in use may its store go.
  if (store) {
    DocumentStore::destroy(store);
    store = nullptr;
  }
}

void Node::dropChildren() {
  if (childTotal > 0) {
    // The pool's children go back under one entry into its lock (each is reset first, which gives
    // back its own subtree); the document's are emptied where they lie.
    uint32_t pooled = 0;
    for (uint32_t i = 0; i < childTotal; ++i) {
      Node* child = children[i];
      if (child->inDocument) {
        child->reset();
      } else {
        children[pooled++] = child;
      }
    }
    childTotal = 0;
    if (pooled > 0) pool()->destructMany(reinterpret_cast<void**>(children), pooled);
  }
  if (!childListInDocument) std::free(children);
  children = nullptr;
  childRoom = 0;
  childListInDocument = false;
}

bool Node::holdsOnlyDocumentMemory() const {
  return inDocument && !store && (!name || name == inlineName || nameInDocument) && attributes.onlyInDocument() &&
         (childTotal == 0 || childListInDocument);
}

void Node::dropDocumentChildren() {
  for (uint32_t i = 0; i < childTotal; ++i) {
    Node* child = children[i];
    if (!child->inDocument) {
      child->release();
    } else if (child->holdsOnlyDocumentMemory()) {
      child->dropDocumentChildren();
    } else {
      child->reset();
    }
  }
  childTotal = 0;
}

void Node::takeChildList(Node** list, uint32_t count) {
  if (childTotal > 0 || !list) return;
  if (!childListInDocument) std::free(children);
  children = list;
  childTotal = count;
  childRoom = count;
  childListInDocument = true;
}

void Node::dropName() {
  if (name != inlineName && !nameInDocument) delete[] name;
  name = nullptr;
  nameLength = 0;
  nameInDocument = false;
}

void Node::clear() { reset(); }

void Node::dumpTree(const char16_t* indent) {
  StrBuffer* deeper = StrBuffer::acquire();
  if (!deeper) return;
  if (indent) deeper->appendText(indent);
  deeper->appendChar(u'\t');
  for (uint32_t i = 0; i < childTotal; ++i) children[i]->dumpTree(deeper->getText());
  deeper->release();
}

char16_t* Node::shortNameRoom(int32_t length) {
  if (name || length < 0 || length > kInlineNameUnits) return nullptr;
  inlineName[length] = 0;
  name = inlineName;
  nameLength = length;
  return inlineName;
}

void Node::setName(const char16_t* text, int32_t length) { setNameIn(nullptr, text, length); }

void Node::setNameIn(DocumentStore* home, const char16_t* text, int32_t length) {
  if (!text) {
    dropName();
    return;
  }
  if (length < 0) length = lstrlenW(text);
  // The new name may be a part of the old one, so it is copied before the old block goes.
  char16_t* oldBlock = name != inlineName && !nameInDocument ? name : nullptr;
  bool inStore = false;
  if (length > kInlineNameUnits) {
    char16_t* block = nullptr;
    if (home) {
      block = static_cast<char16_t*>(home->allocate((static_cast<size_t>(length) + 1) * sizeof(char16_t)));
      if (block) {
        std::memcpy(block, text, static_cast<size_t>(length) * sizeof(char16_t));
        block[length] = 0;
        inStore = true;
      }
    } else {
      block = AttrFactory::copyUnits(text, length);
    }
    if (!block) {
      dropName();
      return;
    }
    name = block;
  } else {
    std::memmove(inlineName, text, static_cast<size_t>(length) * sizeof(char16_t));
    inlineName[length] = 0;
    name = inlineName;
  }
  nameLength = length;
  nameInDocument = inStore;
  delete[] oldBlock;
}

bool Node::nameEquals(const char16_t* text, int32_t length) const {
  if (length < 0) return _wcsicmp(name, text) == 0;
  if (nameLength != length) return false;
  if (length == 0) return true;
  return text && std::memcmp(name, text, static_cast<size_t>(length) * sizeof(char16_t)) == 0;
}

bool Node::roomForChild() {
  if (childTotal < childRoom) return true;
  if (childRoom >= UINT32_MAX / 2) return false;
  uint32_t room = childRoom == 0 ? kFirstChildRoom : childRoom * 2;
  if (childListInDocument) {
    // The reader's list stays where it is, in the document's store; the list moves to the heap.
    auto* moved = static_cast<Node**>(std::malloc(static_cast<size_t>(room) * sizeof(Node*)));
    if (!moved) return false;
    std::memcpy(moved, children, static_cast<size_t>(childTotal) * sizeof(Node*));
    children = moved;
    childListInDocument = false;
  } else {
    auto* grown = static_cast<Node**>(std::realloc(children, static_cast<size_t>(room) * sizeof(Node*)));
    if (!grown) return false;
    children = grown;
  }
  childRoom = room;
  return true;
}

Node* Node::addChild(const char16_t* childName, int32_t length) {
  Node* child = acquire();
  if (!child) return nullptr;
  child->setName(childName, length);
  uint32_t before = childTotal;
  appendChild(child);
  // Out of memory the child was given back; never hand out a released node.
  return childTotal == before ? nullptr : child;
}

void Node::appendChild(Node* child) {
  if (!child || child == this) return;
  // A child that found no room is still owned by this node: give it back rather than lose it.
  if (!roomForChild()) {
    child->release();
    return;
  }
  children[childTotal++] = child;
}

void Node::removeChild(uint32_t index) {
  if (index >= childTotal) return;
  Node* child = children[index];
  std::memmove(children + index, children + index + 1, static_cast<size_t>(childTotal - index - 1) * sizeof(Node*));
  --childTotal;
  child->release();
}

bool Node::findChild(const char16_t* childName, uint32_t* index, int32_t length) const {
  for (uint32_t i = 0; i < childTotal; ++i) {
    if (children[i]->nameEquals(childName, length)) {
      if (index) *index = i;
      return true;
    }
  }
  return false;
}

Node* Node::childByName(const char16_t* childName, int32_t length) const {
  uint32_t index = 0;
  return findChild(childName, &index, length) ? children[index] : nullptr;
}

}  // namespace s::xml
