/*
 * Answers a request for a button's client accessibility object with a wrapper round the system's
 * standard one. AnswerClientObject makes the standard object, hands its reference to a
 * ButtonAccessible and has the OLE libraries turn that into the message result. From then on the
 * client's calls arrive at the wrapper, which answers a few of them for the button itself and
 * passes the others, and those about a different child, to the standard object. The wrapper lives
 * by its reference count and gives up the standard object when it ends.
 */
#include "vcl/win32/ButtonAccessible.h"

#include <atomic>
#include <new>

#include "vcl/win32/Win32ButtonHandle.h"
#include "vcl/win32/OleLibraries.h"

namespace vcl::win32 {
namespace {

// CHILDID_SELF is 0, so the type has to be tested as well: an empty variant whose value happens to
// read 0 does not count as the button.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The text is copied into a BSTR because the client frees what it gets. Relies on the OLE
// libraries being there, which AnswerClientObject checks before it makes an object.
HRESULT Text(const wchar_t* text, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  *out = LoadedOleLibraries()->sysAllocString(text);
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Role, description and default action are ours; the rest is the standard
// object's. Wine's standard object for a BUTTON says "client" and has no action.
class ButtonAccessible final : public IAccessible, public IOleWindow {
 public:
  // Takes over the caller's reference to the standard object: there is no AddRef here, and the
  // destructor releases it.
  ButtonAccessible(HWND button, IAccessible* standard) : button_(button), standard_(standard) {}
  ButtonAccessible(const ButtonAccessible&) = delete;
  ButtonAccessible& operator=(const ButtonAccessible&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    // IAccessible derives from IDispatch and IUnknown, so one pointer serves all three. IUnknown
    // has to give the same pointer at every query, since COM clients compare it to tell whether
    // two objects are one.
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible))
      *out = static_cast<IAccessible*>(this);
    else if (iid == __uuidof(IOleWindow))
      *out = static_cast<IOleWindow*>(this);
    else
      return *out = nullptr, E_NOINTERFACE;
    // Each pointer handed out carries a reference of its own, which the client releases.
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The new count is kept in a local because the member is gone after the delete. The decrement
    // is atomic, so of two threads releasing at once just one sees 0.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* badArgument) override {
    return standard_->Invoke(id, iid, locale, flags, parameters, result, exception, badArgument);
  }

  // IAccessible: ours
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!IsSelf(child)) return standard_->get_accRole(child, role);
    if (role == nullptr) return E_POINTER;
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_PUSHBUTTON;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    // Empty stands for two cases here, a child other than the button and a button without a
    // description; both get the standard object's answer.
    const std::wstring text = IsSelf(child) ? Win32ButtonHandle::DescriptionOf(button_) : std::wstring();
    if (text.empty()) return standard_->get_accDescription(child, description);
    return Text(text.c_str(), description);
  }
  // The word Windows' own push buttons give, which screen readers know; not
  // the game's text, so not in the game's language.
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!IsSelf(child)) return standard_->get_accDefaultAction(child, action);
    return Text(L"Press", action);
  }
  // Only posted: the press runs from the event loop, after this call has returned.
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!IsSelf(child)) return standard_->accDoDefaultAction(child);
    // S_OK says that the message was queued, not that the press has happened. Posting fails, for
    // one, when the window no longer exists.
    return PostMessageW(button_, Win32ButtonHandle::kPressMessage, 0, 0) ? S_OK : E_FAIL;
  }

  // IAccessible: the standard object's
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return standard_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    return standard_->get_accFocus(focus);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return standard_->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
    return standard_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

  // IOleWindow: how a client finds the window of an object it was given.
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    if (window == nullptr) return E_POINTER;
    *window = button_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

 private:
  // Private, so that code outside the class can end the object only through Release.
  ~ButtonAccessible() { standard_->Release(); }

  // A copy of the handle, not ownership: a client's reference can outlast the window.
  const HWND button_;
  IAccessible* const standard_;
  // Starts at 1 for the creator, so AnswerClientObject owes one Release and no AddRef.
  std::atomic<ULONG> references_ = 1;
};

}  // namespace

// wParam is the one that came with WM_GETOBJECT and is passed on unread. Every step that fails
// before the wrapper exists returns 0.
LRESULT AnswerClientObject(HWND button, WPARAM wParam) {
  const OleLibraries* ole = LoadedOleLibraries();
  if (ole == nullptr) return 0;
  IAccessible* standard = nullptr;
  if (FAILED(ole->createStdAccessibleObject(button, OBJID_CLIENT, __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&standard))))
    return 0;
  // With nothrow a lack of memory gives a null to test; an exception would leave past the Release
  // of the standard object below.
  auto* object = new (std::nothrow) ButtonAccessible(button, standard);
  if (object == nullptr) {
    // No wrapper has taken over this reference, so it is given back here.
    standard->Release();
    return 0;
  }
  // The client holds the object from here on; ours is given up at once.
  const LRESULT answer =
      ole->lresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(object));
  // On success the count drops from the creator's 1 plus the references taken meanwhile to those
  // alone. On failure none were kept, so it goes from 1 to 0, which frees the wrapper and the
  // standard object, and the error code is returned as it came.
  object->Release();
  return answer;
}

}  // namespace vcl::win32
