#pragma once
// The platform's touch-screen keyboard as a stand-in: whether the device has one, the switch that
// hides its own one-line preview, and handles that Open returns. Tests drive a handle's text, active
// flag and status as the user would; the arguments of every Open are recorded.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class TouchScreenKeyboardType { Default = 0, ASCIICapable = 1, NumbersAndPunctuation = 2, URL = 3, NumberPad = 4,
                                     PhonePad = 5, NamePhonePad = 6, EmailAddress = 7 };

class TouchScreenKeyboard {
 public:
  enum class Status { Visible = 0, Done = 1, Canceled = 2, LostFocus = 3 };

  struct OpenArgs {
    std::u16string text;
    TouchScreenKeyboardType type = TouchScreenKeyboardType::Default;
    bool autocorrection = true;
    bool multiline = false;
    bool secure = false;
  };

  // Mobile players (Android, iOS, tvOS) unless a test overrides it.
  static bool isSupported();
  static void OverrideSupported(std::optional<bool> supported);
  static bool hideInput();
  static void set_hideInput(bool on);

  // Opens the keyboard (visible, active); the handle stays valid while anyone holds it.
  static std::shared_ptr<TouchScreenKeyboard> Open(std::u16string text, TouchScreenKeyboardType type, bool autocorrection,
                                                   bool multiline, bool secure);
  // The most recently opened keyboard, and every Open's arguments (tests).
  static std::shared_ptr<TouchScreenKeyboard> last();
  static const std::vector<OpenArgs>& openCalls();
  // Forgets handles, calls and overrides.
  static void Reset();

  const std::u16string& text() const { return text_; }
  void set_text(std::u16string t) { text_ = std::move(t); }
  bool active() const { return active_; }
  void set_active(bool on);
  Status status() const { return status_; }
  bool done() const { return status_ == Status::Done; }
  bool wasCanceled() const { return status_ == Status::Canceled; }

  // What the user does: the done key, cancelling, or the keyboard losing focus (all close it).
  void Finish() { Close(Status::Done); }
  void Cancel() { Close(Status::Canceled); }
  void LoseFocus() { Close(Status::LostFocus); }

 private:
  void Close(Status s);

  std::u16string text_;
  bool active_ = true;
  Status status_ = Status::Visible;
};

}  // namespace engine
