// A message sent from one thread to a window of another, waiting in the receiver's queue.
// The state moves pending -> started -> done, or pending -> withdrawn when the sender gives up
// first; a withdrawn message is never delivered, so its parameters never outlive the sender's call.
#pragma once

#include <win/user.h>

#include <atomic>
#include <functional>
#include <memory>

namespace platform::user {

class MessageQueue;

struct SentMessage {
  enum State { pending, started, done, withdrawn };

  HWND window = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  // Null for SendNotifyMessage: nobody waits for the answer.
  std::shared_ptr<MessageQueue> sender;
  // `result` and `failed` are written before the state becomes done (release), so a sender that sees
  // done reads them without the queue's lock.
  std::atomic<int> state{pending};
  bool failed = false;   // the receiving thread ended before it answered
  bool replied = false;  // ReplyMessage answered early; the final result is dropped
  LRESULT result = 0;
  // Set when the sender asks the receiving thread to carry out a call on its own window rather than
  // to deliver a message (WindowManager::runOnOwner); the message fields then stay empty.
  std::function<LRESULT()> task;
};

}  // namespace platform::user
