#pragma once

#include <optional>

#include "INotifier.h"
#include "IString.h"
#include "IWindowStyle.h"

class IHandler;
class IWindow;

// A file dialog part: an open dialog, or a save-as dialog once asked to be one, shown modal to
// its owner. Closing it with OK makes the chosen file its proposed file name and then announces
// pressedOkId, inside showModally. File names are the host's bytes (as QFile encodes them);
// title and OK-button text are code page 437.
class IVBFileDialog : public INotifier {
public:
  static const INotificationId pressedOkId;

  // The host draws the dialog: no style value changes it.
  using Style = IWindowStyle;
  static Style defaultStyle() { return Style(); }

  explicit IVBFileDialog(IWindow* owner);

  // The name offered when the dialog is next shown; a relative name lies in the folder that
  // the dialog opens in.
  IVBFileDialog& setFileName(const char* fileName);
  IVBFileDialog& setOKButtonText(const char* text);
  IVBFileDialog& setTitle(const char* title);
  // A save-as dialog may name a file that does not exist yet, and asks before it names one
  // that does; the dialog stays one from now on.
  IVBFileDialog& setSaveAsDialog();
  bool isSaveAsDialog() const { return saveAs; }

  // Shows the dialog modal to its owner and returns when the user has closed it: 1 for OK,
  // 0 otherwise. Parent, style and handler are accepted for the caller's sake. Throws
  // IInvalidRequest while the dialog is already shown.
  unsigned long showModally(IWindow* parent = nullptr, const Style& style = defaultStyle(),
                            IHandler* handler = nullptr);

  // The full name of the file chosen when the dialog was last closed with OK; it chooses one
  // file only, at index 0. Throws IInvalidRequest while the dialog is shown or before a file
  // has been chosen, IInvalidParameter for another index.
  IString fileName(unsigned long index = 0) const;

private:
  // Runs the host's dialog: the full name of the file chosen with OK, none otherwise.
  std::optional<IString> runHostDialog() const;

  IWindow* owner;
  IString proposedName;
  IString okButtonText;
  IString titleText;
  std::optional<IString> chosenName;
  bool saveAs = false;
  bool showing = false;
};
