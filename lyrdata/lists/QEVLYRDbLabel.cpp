#include "lyrdata/lists/QEVLYRDbLabel.h"

#include <exception>

#include "vcl/controls/Forms.h"

namespace lyrdata {

using namespace vcl;

VCL_REGISTER_ABSTRACT(TQEVCustomDBLabel);
VCL_REGISTER(TQEVDBLabel);

void TQEVCustomDBLabel::DescribeProperties(TPropertyTable& t) {
  t.Hide("Caption");
  t.String("DataField", &Self::GetDataField, &Self::SetDataField);
  t.Reference("DataSource", &Self::GetDataSource, &Self::SetDataSource);
}

TQEVCustomDBLabel::TQEVCustomDBLabel(TComponent* owner) : TQEVCustomLabel(owner) {
  dataLink_ = std::make_unique<TFieldDataLink>();
  dataLink_->SetControl(this);
  // Bound through virtual calls, so the most derived override answers the link.
  dataLink_->OnDataChange = [this](TObject* sender) { DataChange(sender); };
  dataLink_->OnActiveChange = [this](TObject* sender) { ActiveChange(sender); };
  // Sized to the empty text it starts with, as a form file read back sizes it.
  AdjustBounds();
}

TQEVCustomDBLabel::~TQEVCustomDBLabel() {
  dataLink_->DetachCallbacks();
  dataLink_.reset();
}

void TQEVCustomDBLabel::SetDataSource(TDataSource* value) {
  dataLink_->BindDataSource(value);
}

void TQEVCustomDBLabel::Notification(TComponent* component, TOperation operation) {
  TQEVCustomLabel::Notification(component, operation);
  if (dataLink_) dataLink_->DataSourceRemoved(component, operation);
}

void TQEVCustomDBLabel::SetDataField(const std::string& value) {
  dataLink_->SetFieldName(value);
}

void TQEVCustomDBLabel::Loaded() {
  TQEVCustomLabel::Loaded();
  // A label without a field shows its own name in the designer.
  if (IsDesigning()) DataChange(this);
}

void TQEVCustomDBLabel::DataChange(TObject*) {
  TField* field = Field();
  if (!field) return ShowUnbound();
  try {
    SetCaption(field->Text());
  } catch (const std::exception&) {
    ShowUnreadable(*field);
  }
}

void TQEVCustomDBLabel::ActiveChange(TObject*) {}

void TQEVCustomDBLabel::ShowUnbound() {
  SetCaption(IsDesigning() ? Name() : std::string());
}

void TQEVCustomDBLabel::ShowUnreadable(const TField& field) {
  std::string raw;
  if (field.Value().IsText()) {
    raw = field.Value().Text();
  } else {
    try {
      raw = field.AsString();
    } catch (const std::exception&) {
      // Nothing readable: the label stays empty.
    }
  }
  SetCaption(raw);
  Application.HandleException(this);
}

}  // namespace lyrdata
