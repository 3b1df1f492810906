#pragma once

// The first parameter of a window event: one 32-bit word whose low half, for a command,
// is the command id.
class IEventParameter1 {
public:
  IEventParameter1(unsigned long word = 0) : word(word & 0xFFFFFFFFul) {}

  unsigned long asUnsignedLong() const { return word; }
  unsigned short number1() const { return static_cast<unsigned short>(word & 0xFFFFu); }
  unsigned short number2() const { return static_cast<unsigned short>(word >> 16); }

private:
  unsigned long word;
};

// A window event, as the window layer hands it on with a notification such as "IWindow::command".
class IEvent {
public:
  IEvent(unsigned long eventId, IEventParameter1 parameter1) : id(eventId), first(parameter1) {}

  unsigned long eventId() const { return id; }
  IEventParameter1 parameter1() const { return first; }

private:
  unsigned long id;
  IEventParameter1 first;
};
