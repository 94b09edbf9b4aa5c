object ProductForm: TForm
  Left = 0
  Top = 0
  Caption = 'Products'
  ClientWidth = 360
  ClientHeight = 170
  object Products: TSQLiteDataSet
    DatabaseName = 'sample.db'
    TableName = 'products'
  end
  object ProductSource: TDataSource
    DataSet = Products
  end
  object NameLabel: TLabel
    Left = 10
    Top = 14
    Width = 80
    Height = 16
    Caption = 'Name'
  end
  object NameEdit: TQEVLYRDbEdit
    Left = 100
    Top = 10
    Width = 240
    Height = 24
    TabOrder = 0
    DataSource = ProductSource
    DataField = 'name'
  end
  object CodeLabel: TLabel
    Left = 10
    Top = 48
    Width = 80
    Height = 16
    Caption = 'Code'
  end
  object CodeEdit: TQEVLYRDbEdit
    Left = 100
    Top = 44
    Width = 120
    Height = 24
    TabOrder = 1
    DataSource = ProductSource
    DataField = 'code'
    CharCase = ecUpperCase
  end
  object NoteLabel: TLabel
    Left = 10
    Top = 82
    Width = 80
    Height = 16
    Caption = 'Note'
  end
  object NoteEdit: TQEVLYRDbEdit
    Left = 100
    Top = 78
    Width = 240
    Height = 24
    TabOrder = 2
    DataSource = ProductSource
    DataField = 'note'
    NullStr = '(none)'
  end
  object SearchEdit: TEdit
    Left = 100
    Top = 120
    Width = 240
    Height = 24
    TabOrder = 3
  end
end
