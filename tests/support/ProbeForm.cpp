/*
 * Binds the names in a small design text to the fields and handlers of TProbeForm, and has the
 * creation handler note the state it finds: whether the global reference already points at this
 * form, and how far its first button has been built.
 */
#include "support/ProbeForm.h"

TProbeForm* ProbeForm = nullptr;

std::string_view TProbeForm::DesignText() {
  return "object Probe: TProbeForm\n"
         "  Caption = 'Probe'\n"
         "  Width = 200\n"
         "  Color = clBtnFace\n"
         "  OnCreate = Created\n"
         "  object First: TButton\n"
         "    Left = 10\n"
         "    Caption = 'A'\n"
         "    ParentFont = False\n"
         "    OnClick = Clicked\n"
         "  end\n"
         "  object Second: TButton\n"
         "    Top = 40\n"
         "  end\n"
         "end";
}

const vcl::FormClass& TProbeForm::Class() {
  // Built once, on the first call. The quoted names must match the text: its object names for the
  // fields, its OnCreate and OnClick values for the handlers.
  static const vcl::FormClass formClass{
      "TProbeForm",
      DesignText(),
      {
          {"First", vcl::FormClass::Field(&TProbeForm::First)},
          {"Second", vcl::FormClass::Field(&TProbeForm::Second)},
      },
      {
          {"Created", vcl::FormClass::Handler(&TProbeForm::Created)},
          {"Clicked", vcl::FormClass::Handler(&TProbeForm::Clicked)},
      },
      {},
  };
  return formClass;
}

void TProbeForm::Created(vcl::TObject* /*Sender*/) {
  ++CreatedCalls;
  ReferenceSetWhenCreated = ProbeForm == this;
  FirstBuiltWhenCreated = First != nullptr && First->Caption() == "A" && First->OnClick;
  if (First != nullptr) FirstLeftWhenCreated = First->Left;
}

void TProbeForm::Clicked(vcl::TObject* /*Sender*/) { ++Clicks; }
