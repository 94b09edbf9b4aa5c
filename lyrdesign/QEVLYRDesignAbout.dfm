object DesAboutForm: TDesAboutForm
  Left = 119
  Top = 210
  BorderStyle = bsDialog
  Caption = 'About QEVLYR'
  ClientHeight = 261
  ClientWidth = 426
  Color = clBtnFace
  Font.Charset = 1
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  ShowHint = True
  OnCreate = FormCreate
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 426
    Height = 41
    Align = alTop
    TabOrder = 0
    object QEVLYRLabel1: TQEVLYRLabel
      Left = 1
      Top = 1
      Width = 424
      Height = 39
      Align = alClient
      Alignment = taCenter
      AutoSize = False
      Caption = 'QEVLYR 1.5.0'#13#10'Data Entry Components and Routines'
      Color = clInfoBk
      Font.Charset = 0
      Font.Color = clInfoText
      Font.Height = -16
      Font.Name = 'Arial'
      Font.Style = [fsBold]
      LabelStyle = lsSunken
      Layout = tlCenter
      ParentColor = False
      ParentFont = False
      WordWrap = True
    end
  end
  object PC: TPageControl
    Left = 0
    Top = 41
    Width = 426
    Height = 183
    ActivePage = AboutTS
    Align = alClient
    Font.Charset = 1
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    TabOrder = 1
    object AboutTS: TTabSheet
      Caption = 'About'
      object Label1: TQEVLYRLabel
        Left = 3
        Top = 5
        Width = 411
        Height = 51
        AutoSize = False
        Caption = 
          'QEVLYR is a collection of Routines & Components aimed at making ' +
          'Data Entry & Manipulation easier for Developers & their users.'
        Font.Charset = 1
        Font.Color = clHighlight
        Font.Height = -13
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold]
        LabelStyle = lsRaised
        ParentFont = False
        ShowAccelChar = False
        WordWrap = True
      end
      object QEVLYRLabel2: TQEVLYRLabel
        Left = 5
        Top = 69
        Width = 201
        Height = 16
        Caption = '(c) QEV Divereruvod'
        Font.Charset = 1
        Font.Color = clHighlight
        Font.Height = -13
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold]
        LabelStyle = lsSunken
        ParentFont = False
      end
    end
    object TabSheet2: TTabSheet
      Caption = 'Properties'
      object QEVLYRLabel3: TQEVLYRLabel
        Left = 10
        Top = 8
        Width = 145
        Height = 13
        Caption = 'Currency Property Editors'
        Font.Charset = 1
        Font.Color = clHighlight
        Font.Height = -11
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold]
        LabelStyle = lsSunken
        ParentFont = False
      end
      object ThousandsCB: TCheckBox
        Left = 10
        Top = 28
        Width = 200
        Height = 17
        Hint = 'Display Thousands Separators in Object Inspector for Currency Types'
        Caption = 'Show Thousands Separators?'
        TabOrder = 0
        OnClick = ThousandsCBClick
      end
      object CurrSymbolCB: TCheckBox
        Left = 10
        Top = 53
        Width = 200
        Height = 17
        Hint = 'Show local Currency Symbol  in Object Inspector for Currency Types'
        Caption = 'Show Currency Symbol?'
        TabOrder = 1
        OnClick = CurrSymbolCBClick
      end
      object QEVHLine1: TQEVHLine
        Left = 5
        Top = 76
        Width = 406
      end
      object AllowCalcCB: TCheckBox
        Left = 10
        Top = 81
        Width = 236
        Height = 17
        Hint = 'Float types will have an optional Calculator Dialog'
        Caption = 'Allow Calculator in Float Properties?'
        TabOrder = 2
        OnClick = AllowCalcCBClick
      end
      object Label2: TLabel
        Left = 30
        Top = 99
        Width = 215
        Height = 13
        Caption = '(Takes effect the next time the designer starts)'
        Font.Charset = 1
        Font.Color = clWindowText
        Font.Height = -11
        Font.Name = 'MS Sans Serif'
        Font.Style = []
        ParentFont = False
      end
    end
  end
  object Panel2: TPanel
    Left = 0
    Top = 224
    Width = 426
    Height = 37
    Align = alBottom
    TabOrder = 2
    object BitBtn1: TBitBtn
      Left = 270
      Top = 6
      Width = 75
      Height = 25
      Font.Charset = 1
      Font.Color = clWindowText
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsBold]
      ParentFont = False
      TabOrder = 0
      Kind = bkOK
    end
    object BitBtn2: TBitBtn
      Left = 345
      Top = 6
      Width = 75
      Height = 25
      Font.Charset = 1
      Font.Color = clWindowText
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsBold]
      ParentFont = False
      TabOrder = 1
      Kind = bkCancel
    end
  end
end
