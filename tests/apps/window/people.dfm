object PeopleForm: TForm
  Left = 0
  Top = 0
  Caption = 'People'
  ClientWidth = 320
  ClientHeight = 150
  object People: TSQLiteDataSet
    TableName = 'people'
  end
  object PeopleSource: TDataSource
    DataSet = People
  end
  object NameLabel: TLabel
    Left = 10
    Top = 14
    Width = 60
    Height = 16
    Caption = 'Name'
  end
  object NameEdit: TQEVLYRDbEdit
    Left = 80
    Top = 10
    Width = 200
    Height = 24
    TabOrder = 0
    DataSource = PeopleSource
    DataField = 'name'
  end
  object CityLabel: TLabel
    Left = 10
    Top = 48
    Width = 60
    Height = 16
    Caption = 'City'
  end
  object CityEdit: TQEVLYRDbEdit
    Left = 80
    Top = 44
    Width = 200
    Height = 24
    TabOrder = 1
    DataSource = PeopleSource
    DataField = 'city'
  end
  object AgeLabel: TLabel
    Left = 10
    Top = 82
    Width = 60
    Height = 16
    Caption = 'Age'
  end
  object AgeEdit: TQEVDbIntEdit
    Left = 80
    Top = 78
    Width = 80
    Height = 24
    TabOrder = 2
    DataSource = PeopleSource
    DataField = 'age'
  end
end
