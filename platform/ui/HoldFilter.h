#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

// Sorts the input of every window of the program while it is held, before the toolkit acts on
// it:
// - the pointer's input (clicks, the wheel, a click's pop-up request, drops) is refused: no
//   focus moves, no button is pressed;
// - keys, text from an input method, the menu key's pop-up request and a request to close a
//   frame or dialog are kept: a copy goes to `keep`, and the toolkit sees nothing of them;
// - the rest, painting and resizing among it, passes.
// Meanwhile every control says that it takes text from an input method, so that an accent
// typed with a dead key is composed with the next key as typed, even where the keyboard is on
// a button: the keys before it may yet take the text to a field.
class HoldFilter : public QObject {
public:
  struct Kept {
    QPointer<QWidget> window;  // the window it was typed into, or that is to be closed
    std::unique_ptr<QEvent> event;
  };

  explicit HoldFilter(std::function<void(Kept)> keep);
  ~HoldFilter() override { sortNothing(); }

  // Sorts all input, the program's own too.
  void sortAll() { sortFrom(Sorting::all); }
  // Sorts the user's input; the program's own passes: kept input that goes on, and what it
  // brings about.
  void sortTheUsers() { sortFrom(Sorting::theUsers); }
  // Input goes as usual.
  void sortNothing() { sortFrom(Sorting::nothing); }

  // Sends kept input on to `receiver`, as the program's own.
  void sendOn(QObject* receiver, QEvent* event);

protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

private:
  enum class Sorting { nothing, all, theUsers };
  enum class Sorted { passed, refused, kept };

  void sortFrom(Sorting next);
  bool isTheUsers(const QEvent* event) const;
  static Sorted sort(QObject* receiver, const QEvent* event);

  std::function<void(Kept)> keep;
  Sorting sorting = Sorting::nothing;
  const QEvent* goingOn = nullptr;  // the kept input that is being sent on
};
