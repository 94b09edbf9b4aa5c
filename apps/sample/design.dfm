object DesignForm: TForm
  Caption = 'Design'
  ClientHeight = 200
  ClientWidth = 360
  object Price: TQEVCurrEdit
    Left = 8
    Top = 8
    Width = 120
    Height = 21
    Value = 150000
  end
  object Turnover: TQEVLongCurrEdit
    Left = 8
    Top = 36
    Width = 120
    Height = 21
    Value = 123456789
  end
  object Rate: TQEVCurrencyEdit
    Left = 8
    Top = 64
    Width = 120
    Height = 21
    Value = 1.2345
  end
  object Ratio: TQEVFloatEdit
    Left = 8
    Top = 92
    Width = 120
    Height = 21
    Value = 0.5
  end
  object Zone: TQEVTZComboBox
    Left = 160
    Top = 8
    Width = 190
    Height = 21
  end
  object Clock: TQEVTimeStatusLabel
    Left = 160
    Top = 40
    Width = 190
    Height = 13
  end
  object Title: TQEVLYRLabel
    Left = 160
    Top = 64
    Width = 120
    Height = 13
    Caption = 'Design sample'
  end
end
