object ProductForm: TForm
  Left = 0
  Top = 0
  Caption = 'Products'
  ClientWidth = 1180
  ClientHeight = 690
  object Products: TPGDataSet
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
  object StockLabel: TLabel
    Left = 10
    Top = 116
    Width = 80
    Height = 16
    Caption = 'Stock'
  end
  object StockEdit: TQEVDbIntEdit
    Left = 100
    Top = 112
    Width = 100
    Height = 24
    TabOrder = 3
    DataSource = ProductSource
    DataField = 'stock'
  end
  object WeightLabel: TLabel
    Left = 10
    Top = 150
    Width = 80
    Height = 16
    Caption = 'Weight (kg)'
  end
  object WeightEdit: TQEVDbFloatEdit
    Left = 100
    Top = 146
    Width = 100
    Height = 24
    TabOrder = 4
    DataSource = ProductSource
    DataField = 'weight'
  end
  object DiscountLabel: TLabel
    Left = 10
    Top = 184
    Width = 80
    Height = 16
    Caption = 'Discount'
  end
  object DiscountEdit: TQEVDbPercentEdit
    Left = 100
    Top = 180
    Width = 100
    Height = 24
    TabOrder = 5
    DataSource = ProductSource
    DataField = 'discount'
  end
  object PriceLabel: TLabel
    Left = 10
    Top = 218
    Width = 80
    Height = 16
    Caption = 'Price'
  end
  object PriceEdit: TQEVDbCurrencyEdit
    Left = 100
    Top = 214
    Width = 100
    Height = 24
    TabOrder = 6
    DataSource = ProductSource
    DataField = 'price'
  end
  object SearchEdit: TEdit
    Left = 100
    Top = 256
    Width = 240
    Height = 24
    TabOrder = 7
  end
  object MadeLabel: TLabel
    Left = 380
    Top = 14
    Width = 80
    Height = 16
    Caption = 'Made in'
  end
  object MadeEdit: TQEVDbYearEdit
    Left = 470
    Top = 10
    Width = 60
    Height = 24
    TabOrder = 8
    DataSource = ProductSource
    DataField = 'made'
    BoundLowerYear = 1900
    BoundUpperYear = 2100
    YearCutoff = 1950
    YearDigitType = tdyCutoff
  end
  object RestockLabel: TLabel
    Left = 380
    Top = 48
    Width = 80
    Height = 16
    Caption = 'Restocked'
  end
  object RestockEdit: TQEVDbMonthEdit
    Left = 470
    Top = 44
    Width = 100
    Height = 24
    TabOrder = 9
    DataSource = ProductSource
    DataField = 'restock_month'
    BoundLower = 1
    BoundUpper = 12
    MonthFormat = mfmLong
  end
  object DeliveryLabel: TLabel
    Left = 380
    Top = 82
    Width = 80
    Height = 16
    Caption = 'Delivered on'
  end
  object DeliveryEdit: TQEVDbDOWEdit
    Left = 470
    Top = 78
    Width = 100
    Height = 24
    TabOrder = 10
    DataSource = ProductSource
    DataField = 'delivery_day'
    DOWFormat = wfmLong
    BoundLower = 1
    BoundUpper = 7
  end
  object AddedLabel: TLabel
    Left = 380
    Top = 256
    Width = 80
    Height = 16
    Caption = 'Added'
  end
  object AddedEdit: TQEVDbDateEdit
    Left = 470
    Top = 252
    Width = 100
    Height = 24
    TabOrder = 13
    DataSource = ProductSource
    DataField = 'added'
    YearCutoff = 1950
    YearDigitType = tdyCutoff
    BoundLower = 45292
    BoundUpper = 46387
    BoundsEnabled = True
  end
  object OpensLabel: TLabel
    Left = 380
    Top = 290
    Width = 80
    Height = 16
    Caption = 'Opens at'
  end
  object OpensEdit: TQEVDbTimeEdit
    Left = 470
    Top = 286
    Width = 100
    Height = 24
    TabOrder = 14
    DataSource = ProductSource
    DataField = 'opens'
    BoundLower = 0.25
    BoundUpper = 0.75
    BoundsEnabled = True
  end
  object CheckedEditLabel: TLabel
    Left = 380
    Top = 324
    Width = 80
    Height = 16
    Caption = 'Checked'
  end
  object CheckedEdit: TQEVDbDateTimeEdit
    Left = 470
    Top = 320
    Width = 200
    Height = 24
    TabOrder = 15
    DataSource = ProductSource
    DataField = 'checked'
  end
  object Restock: TPGDataSet
    TableName = 'restock'
  end
  object RestockSource: TDataSource
    DataSet = Restock
  end
  object ReorderLabel: TLabel
    Left = 590
    Top = 14
    Width = 80
    Height = 16
    Caption = 'Reorder at'
  end
  object ReorderSpin: TQEVDBIntSpinEdit
    Left = 680
    Top = 10
    Width = 100
    Height = 24
    TabOrder = 11
    DataSource = RestockSource
    DataField = 'level'
    MaxLength = 0
    Step = 5
    PageStep = 25
    Value = 0
  end
  object ToleranceLabel: TLabel
    Left = 590
    Top = 48
    Width = 80
    Height = 16
    Caption = 'Tolerance'
  end
  object ToleranceSpin: TQEVDBFloatSpinEdit
    Left = 680
    Top = 44
    Width = 100
    Height = 24
    TabOrder = 12
    DataSource = RestockSource
    DataField = 'tolerance'
    DecimalPlaces = 2
    Max = 5
    MaxLength = 0
    Min = 0
    PageStep = 1
    Step = 0.05
  end
  object SinceLabel: TLabel
    Left = 590
    Top = 82
    Width = 80
    Height = 16
    Caption = 'Since'
  end
  object SinceSpin: TQEVDBYearSpinEdit
    Left = 680
    Top = 78
    Width = 100
    Height = 24
    TabOrder = 13
    DataSource = RestockSource
    DataField = 'since'
    MaxLength = 0
    YearCutoff = 1950
    YearDigitType = tdyCutoff
  end
  object MonthLabel: TLabel
    Left = 590
    Top = 116
    Width = 80
    Height = 16
    Caption = 'Checked in'
  end
  object MonthSpin: TQEVDBMonthSpinEdit
    Left = 680
    Top = 112
    Width = 100
    Height = 24
    TabOrder = 14
    DataSource = RestockSource
    DataField = 'month'
  end
  object WeekdayLabel: TLabel
    Left = 590
    Top = 150
    Width = 80
    Height = 16
    Caption = 'Checked on'
  end
  object WeekdaySpin: TQEVDBDOWSpinEdit
    Left = 680
    Top = 146
    Width = 100
    Height = 24
    TabOrder = 15
    DataSource = RestockSource
    DataField = 'weekday'
    DOWFormat = wfmLong
  end
  object QuantityLabel: TLabel
    Left = 590
    Top = 184
    Width = 80
    Height = 16
    Caption = 'Order'
  end
  object QuantityCalc: TQEVDBCalcEdit
    Left = 680
    Top = 180
    Width = 100
    Height = 24
    TabOrder = 16
    CalcTitle = 'Quantity'
    DataSource = RestockSource
    DataField = 'quantity'
    DecimalPlaces = 0
  end
  object CostLabel: TLabel
    Left = 590
    Top = 218
    Width = 80
    Height = 16
    Caption = 'Unit cost'
  end
  object CostCalc: TQEVDbCurrCalcEdit
    Left = 680
    Top = 214
    Width = 100
    Height = 24
    TabOrder = 17
    CalcTitle = 'Unit cost'
    DataSource = RestockSource
    DataField = 'unit_cost'
  end
  object BudgetLabel: TLabel
    Left = 590
    Top = 252
    Width = 80
    Height = 16
    Caption = 'Budget'
  end
  object BudgetCalc: TQEVDbCurrencyCalcEdit
    Left = 680
    Top = 248
    Width = 100
    Height = 24
    TabOrder = 18
    CalcTitle = 'Budget'
    DataSource = RestockSource
    DataField = 'budget'
  end
  object HoleLabel: TLabel
    Left = 380
    Top = 188
    Width = 80
    Height = 16
    Caption = 'Hole offset'
  end
  object HoleEdit: TQEVDbComplexEdit
    Left = 470
    Top = 184
    Width = 121
    Height = 24
    TabOrder = 19
    DataFieldReal = 'hole_x'
    DataFieldImaginary = 'hole_y'
    DataSource = ProductSource
    DecimalPlaces = 2
  end
  object CategoryLabel: TLabel
    Left = 590
    Top = 82
    Width = 86
    Height = 16
    Caption = 'Category'
  end
  object CategoryCombo: TQEVDBComboBox
    Left = 680
    Top = 78
    Width = 110
    Height = 24
    TabOrder = 20
    DataSource = ProductSource
    DataField = 'category'
    Items.Strings = (
      'Fasteners'
      'Fittings'
      'Tools'
      'Washers')
    Style = csOwnerDrawVariable
  end
  object OriginLabel: TLabel
    Left = 590
    Top = 116
    Width = 86
    Height = 16
    Caption = 'Origin'
  end
  object OriginCombo: TQEVDbCountryComboBox
    Left = 680
    Top = 112
    Width = 110
    Height = 24
    TabOrder = 21
    DataSource = ProductSource
    DataField = 'origin'
  end
  object ReviewMonthLabel: TLabel
    Left = 590
    Top = 150
    Width = 86
    Height = 16
    Caption = 'Review month'
  end
  object ReviewMonthCombo: TQEVDBMonthComboBox
    Left = 680
    Top = 146
    Width = 110
    Height = 24
    TabOrder = 22
    DataSource = ProductSource
    DataField = 'review_month'
  end
  object ReviewDayLabel: TLabel
    Left = 590
    Top = 184
    Width = 86
    Height = 16
    Caption = 'Review day'
  end
  object ReviewDayCombo: TQEVDBDOWComboBox
    Left = 680
    Top = 180
    Width = 110
    Height = 24
    TabOrder = 23
    DataSource = ProductSource
    DataField = 'review_day'
    ISO8601 = True
  end
  object CodeDbLabel: TQEVDBLabel
    Left = 230
    Top = 48
    Width = 110
    Height = 16
    AutoSize = False
    DataSource = ProductSource
    DataField = 'code'
  end
  object WebsiteCaption: TLabel
    Left = 10
    Top = 294
    Width = 80
    Height = 16
    Caption = 'Website'
  end
  object WebsiteLabel: TQEVDbUrlLabel
    Left = 100
    Top = 294
    Width = 240
    Height = 16
    AutoSize = False
    DataSource = ProductSource
    DataField = 'website'
    URLType = utHTTPS
  end
  object CheckedCaption: TLabel
    Left = 10
    Top = 318
    Width = 80
    Height = 16
    Caption = 'Checked'
  end
  object CheckedLabel: TQEVDbDateTimeLabel
    Left = 100
    Top = 318
    Width = 240
    Height = 16
    AutoSize = False
    DataSource = ProductSource
    DataField = 'checked'
  end
  object ShareLabel: TLabel
    Left = 380
    Top = 116
    Width = 80
    Height = 16
    Caption = 'Pack share'
  end
  object ShareEdit: TQEVDbFractEdit
    Left = 470
    Top = 112
    Width = 100
    Height = 24
    TabOrder = 24
    DataSource = ProductSource
    DataField = 'pack_share'
    BoundLower = 0
    BoundUpper = 1
    BoundsEnabled = True
  end
  object PitchLabel: TLabel
    Left = 380
    Top = 150
    Width = 80
    Height = 16
    Caption = 'Pitch'
  end
  object PitchEdit: TQEVDbFractEdit
    Left = 470
    Top = 146
    Width = 100
    Height = 24
    TabOrder = 25
    DataSource = ProductSource
    DataField = 'pitch'
    DataFieldExpr = True
    BoundLower = 0
    BoundUpper = 0
  end
  object Rigs: TPGDataSet
    TableName = 'rigs'
  end
  object RigSource: TDataSource
    DataSet = Rigs
  end
  object Measurements: TPGDataSet
    TableName = 'measurements'
  end
  object MeasurementSource: TDataSource
    DataSet = Measurements
  end
  object LengthStats: TQEVDBDescStats
    DataSource = MeasurementSource
    DataField = 'length'
  end
  object LengthTest: TQEVDBHypMean
    DataSource = MeasurementSource
    DataField = 'length'
    MeanPop = 10
    Confidence = 95
  end
  object AddressLabel: TLabel
    Left = 10
    Top = 368
    Width = 80
    Height = 16
    Caption = 'Address'
  end
  object AddressEdit: TQEVDbIPEdit
    Left = 90
    Top = 364
    Width = 100
    Height = 24
    TabOrder = 26
    DataSource = RigSource
    DataField = 'address'
  end
  object MaskLabel: TLabel
    Left = 210
    Top = 368
    Width = 80
    Height = 16
    Caption = 'Mask'
  end
  object MaskEdit: TQEVDbHexEdit
    Left = 290
    Top = 364
    Width = 100
    Height = 24
    TabOrder = 27
    DataSource = RigSource
    DataField = 'mask'
  end
  object CyclesLabel: TLabel
    Left = 410
    Top = 368
    Width = 80
    Height = 16
    Caption = 'Cycles'
  end
  object CyclesEdit: TQEVDbPosEdit
    Left = 490
    Top = 364
    Width = 100
    Height = 24
    TabOrder = 28
    DataSource = RigSource
    DataField = 'cycles'
  end
  object GapLabel: TLabel
    Left = 610
    Top = 368
    Width = 80
    Height = 16
    Caption = 'Gap'
  end
  object GapEdit: TQEVDbPosFloatEdit
    Left = 690
    Top = 364
    Width = 100
    Height = 24
    TabOrder = 29
    DataSource = RigSource
    DataField = 'gap'
  end
  object LeakLabel: TLabel
    Left = 10
    Top = 408
    Width = 80
    Height = 16
    Caption = 'Leak rate'
  end
  object LeakEdit: TQEVDbSciFloatEdit
    Left = 90
    Top = 404
    Width = 100
    Height = 24
    TabOrder = 30
    DataSource = RigSource
    DataField = 'leak'
  end
  object DepositLabel: TLabel
    Left = 210
    Top = 408
    Width = 80
    Height = 16
    Caption = 'Deposit'
  end
  object DepositEdit: TQEVDbCurrEdit
    Left = 290
    Top = 404
    Width = 100
    Height = 24
    TabOrder = 31
    DataSource = RigSource
    DataField = 'deposit'
  end
  object DriftLabel: TLabel
    Left = 410
    Top = 408
    Width = 80
    Height = 16
    Caption = 'Drift'
  end
  object DriftEdit: TQEVComplexPartEdit
    Left = 490
    Top = 404
    Width = 100
    Height = 24
    TabOrder = 32
    DataSource = RigSource
    DataField = 'drift'
  end
  object ToolsTitle: TQEVLYRLabel
    Left = 10
    Top = 444
    Width = 120
    Height = 20
    Caption = 'Workshop tools'
    LabelStyle = lsRaised
    Font.Height = -15
    Font.Style = [fsBold]
  end
  object ToolsNote: TQEVLYRLabel
    Left = 150
    Top = 446
    Width = 300
    Height = 16
    Caption = 'figures and conversions of the bench'
    LabelStyle = lsSunken
  end
  object ToolsLine: TQEVHLine
    Left = 10
    Top = 468
    Width = 780
  end
  object OffsetLabel: TLabel
    Left = 10
    Top = 498
    Width = 80
    Height = 16
    Caption = 'Offset'
  end
  object OffsetVector: TQEVLabelledVectorEdit
    Left = 90
    Top = 478
    TabOrder = 33
    CellWidth = 60
    Count = 3
    Values = (
      '0.5'
      '-1.25'
      '2')
    Labels = (
      'x'
      'y'
      'z')
  end
  object DirectionLabel: TLabel
    Left = 10
    Top = 534
    Width = 80
    Height = 16
    Caption = 'Direction'
  end
  object DirectionVector: TQEVVectorEdit
    Left = 90
    Top = 530
    TabOrder = 34
    CellWidth = 60
    Count = 2
    Decimals = 2
    Values = (
      '1'
      '0')
  end
  object TransformLabel: TLabel
    Left = 300
    Top = 482
    Width = 80
    Height = 16
    Caption = 'Transform'
  end
  object TransformMatrix: TQEVMatrixEdit
    Left = 380
    Top = 478
    TabOrder = 35
    CellWidth = 56
    Rows = 2
    Cols = 2
    Decimals = 2
    Values = (
      '1'
      '0'
      '0'
      '1')
  end
  object ToolsSplit: TQEVVLine
    Left = 610
    Top = 478
    Height = 150
  end
  object ToolsCorner: TQEVDLine
    Left = 630
    Top = 478
    Width = 60
    Height = 60
  end
  object GravityCaption: TLabel
    Left = 10
    Top = 574
    Width = 80
    Height = 16
    Caption = 'Gravity'
  end
  object GravityLabel: TQEVMathLabel
    Left = 90
    Top = 574
    Value = 9.80665
    Decimals = 5
  end
  object CalibratedCaption: TLabel
    Left = 210
    Top = 574
    Width = 80
    Height = 16
    Caption = 'Calibrated'
  end
  object CalibratedLabel: TQEVDateTimeLabel
    Left = 290
    Top = 574
    Value = 45444.5
    FormatType = dtfCustom
    Format = 'yyyy-mm-dd hh:nn'
  end
  object ManualCaption: TLabel
    Left = 410
    Top = 574
    Width = 80
    Height = 16
    Caption = 'Manual'
  end
  object ManualLabel: TQEVUrlLabel
    Left = 490
    Top = 574
    Caption = 'example.com/bench'
  end
  object Settings: TQEVGlobalSettings
    NullStr = '(null)'
  end
  object BenchStats: TQEVDescStats
    Values = (
      '10.12'
      '10.05'
      '9.98'
      '10.2')
  end
  object BenchCalculator: TQEVCalculator
    Caption = 'Bench'
  end
  object BenchTemperature: TQEVTempConvertor
    Value = 21.5
  end
  object BenchDistance: TQEVDistConvertor
    Value = 1
  end
  object BenchMass: TQEVMassConvertor
    Value = 1
  end
  object BenchVolume: TQEVVolConvertor
    Value = 1
  end
  object BenchArea: TQEVAreaConvertor
    Value = 1
  end
  object BenchPressure: TQEVPressureConvertor
    Value = 101.325
  end
  object BenchVelocity: TQEVVelocityConvertor
    Value = 100
  end
  object BenchAcceleration: TQEVAccelConvertor
    Value = 9.80665
  end
  object BenchForce: TQEVForceConvertor
    Value = 1
  end
  object BenchEnergy: TQEVEnergyConvertor
    Value = 1
  end
  object BenchPower: TQEVPowerConvertor
    Value = 1
  end
  object BenchFuel: TQEVFuelConvertor
    Value = 8
  end
  object BenchFlow: TQEVFlowConvertor
    Value = 1
  end
  object BenchFlowMass: TQEVFlowMassConvertor
    Value = 1
  end
  object BenchTorque: TQEVTorqueConvertor
    Value = 1
  end
  object BenchReactive: TQEVRActiveConvertor
    Value = 1500
  end
  object Suppliers: TPGDataSet
    TableName = 'suppliers'
  end
  object SupplierSource: TDataSource
    DataSet = Suppliers
  end
  object SupplierLabel: TLabel
    Left = 10
    Top = 654
    Width = 80
    Height = 16
    Caption = 'Supplier'
  end
  object SupplierEdit: TQEVLYRDbEdit
    Left = 100
    Top = 650
    Width = 210
    Height = 24
    TabOrder = 36
    DataSource = SupplierSource
    DataField = 'name'
  end
  object SupplierCjkEdit: TQEVLYRDbEdit
    Left = 320
    Top = 650
    Width = 200
    Height = 24
    TabOrder = 37
    DataSource = SupplierSource
    DataField = 'local_name'
  end
  object SupplierArabicEdit: TQEVLYRDbEdit
    Left = 530
    Top = 650
    Width = 210
    Height = 24
    BiDiMode = bdRightToLeft
    TabOrder = 38
    DataSource = SupplierSource
    DataField = 'arabic_name'
  end
  object PlainEdit: TQEVLYREdit
    Left = 810
    Top = 10
    Width = 170
    Height = 24
    TabOrder = 40
    Value = 'Spare parts'
    ProperAdjust = True
  end
  object CountEdit: TQEVPosEdit
    Left = 990
    Top = 10
    Width = 170
    Height = 24
    TabOrder = 41
    Value = 12
  end
  object OffsetEdit: TQEVIntEdit
    Left = 810
    Top = 43
    Width = 170
    Height = 24
    TabOrder = 42
    Value = -40
    ShowThousandSeparators = True
  end
  object LoadEdit: TQEVPosFloatEdit
    Left = 990
    Top = 43
    Width = 170
    Height = 24
    TabOrder = 43
    Value = 2.5
    DecimalPlaces = 2
  end
  object TrimEdit: TQEVFloatEdit
    Left = 810
    Top = 76
    Width = 170
    Height = 24
    TabOrder = 44
    Value = -0.125
  end
  object ConstantEdit: TQEVSciFloatEdit
    Left = 990
    Top = 76
    Width = 170
    Height = 24
    TabOrder = 45
    Value = 6.02214076E23
    DecimalPlaces = 3
  end
  object RateEdit: TQEVPercentEdit
    Left = 810
    Top = 109
    Width = 170
    Height = 24
    TabOrder = 46
    Value = 0.075
    ShowPercent = True
  end
  object GatewayEdit: TQEVIPEdit
    Left = 990
    Top = 109
    Width = 170
    Height = 24
    TabOrder = 47
    Value = 3232235777
  end
  object MaskCodeEdit: TQEVHexEdit
    Left = 810
    Top = 142
    Width = 170
    Height = 24
    TabOrder = 48
    Value = 255
    Digits = 4
  end
  object FoundedEdit: TQEVYearEdit
    Left = 990
    Top = 142
    Width = 170
    Height = 24
    TabOrder = 49
    Value = 1987
    BoundsEnabled = True
    BoundLower = 1900
    BoundUpper = 2100
  end
  object DueEdit: TQEVDateEdit
    Left = 810
    Top = 175
    Width = 170
    Height = 24
    TabOrder = 50
    Value = 45383
  end
  object AlarmEdit: TQEVTimeEdit
    Left = 990
    Top = 175
    Width = 170
    Height = 24
    TabOrder = 51
    Value = 0.3125
  end
  object RestDayEdit: TQEVDOWEdit
    Left = 810
    Top = 208
    Width = 170
    Height = 24
    TabOrder = 52
    Value = 1
    DOWFormat = wfmLong
  end
  object CloseMonthEdit: TQEVMonthEdit
    Left = 990
    Top = 208
    Width = 170
    Height = 24
    TabOrder = 53
    Value = 3
    MonthFormat = mfmShort
  end
  object MeetingEdit: TQEVDateTimeEdit
    Left = 810
    Top = 241
    Width = 170
    Height = 24
    TabOrder = 54
    Value = 45383.5625
  end
  object FeeEdit: TQEVCurrEdit
    Left = 990
    Top = 241
    Width = 170
    Height = 24
    TabOrder = 55
    Value = 1250
  end
  object BudgetEdit: TQEVLongCurrEdit
    Left = 810
    Top = 274
    Width = 170
    Height = 24
    TabOrder = 56
    Value = 250000000
    ShowThousandSeparators = True
  end
  object ListPriceEdit: TQEVCurrencyEdit
    Left = 990
    Top = 274
    Width = 170
    Height = 24
    TabOrder = 57
    Value = 19.99
  end
  object ImpedanceEdit: TQEVComplexEdit
    Left = 810
    Top = 307
    Width = 170
    Height = 24
    TabOrder = 58
    Real = 3
    Imaginary = -4
  end
  object RatioEdit: TQEVFractionEdit
    Left = 990
    Top = 307
    Width = 170
    Height = 24
    TabOrder = 59
    Numerator = 3
    Denominator = 4
  end
  object ScaleEdit: TQEVFractEdit
    Left = 810
    Top = 340
    Width = 170
    Height = 24
    TabOrder = 60
    Value = 0.375
  end
  object QuantitySpin: TQEVPosSpinEdit
    Left = 990
    Top = 340
    Width = 170
    Height = 21
    TabOrder = 61
    Value = 5
  end
  object LevelSpin: TQEVIntSpinEdit
    Left = 810
    Top = 373
    Width = 170
    Height = 21
    TabOrder = 62
    Min = -10
    Max = 10
    Value = 0
  end
  object StepSpin: TQEVFloatSpinEdit
    Left = 990
    Top = 373
    Width = 170
    Height = 21
    TabOrder = 63
    Value = 1.5
    DecimalPlaces = 1
  end
  object SeasonYearSpin: TQEVYearSpinEdit
    Left = 810
    Top = 406
    Width = 170
    Height = 21
    TabOrder = 64
    Value = 2024
  end
  object SeasonMonthSpin: TQEVMonthSpinEdit
    Left = 990
    Top = 406
    Width = 170
    Height = 21
    TabOrder = 65
    Value = 12
    MonthFormat = mfmLong
  end
  object SeasonDaySpin: TQEVDOWSpinEdit
    Left = 810
    Top = 439
    Width = 170
    Height = 21
    TabOrder = 66
    Value = 7
    DOWFormat = wfmShort
  end
  object ColourCombo: TQEVComboBox
    Left = 990
    Top = 439
    Width = 170
    Height = 24
    TabOrder = 67
    Items.Strings = (
      'Red'
      'Green'
      'Blue')
    Value = 'Green'
  end
  object PayMonthCombo: TQEVMonthComboBox
    Left = 810
    Top = 472
    Width = 170
    Height = 24
    TabOrder = 68
    Value = 6
  end
  object PayDayCombo: TQEVDOWComboBox
    Left = 990
    Top = 472
    Width = 170
    Height = 24
    TabOrder = 69
    ISO8601 = True
    Value = 5
  end
  object ZoneCombo: TQEVTZComboBox
    Left = 810
    Top = 505
    Width = 250
    Height = 24
    TabOrder = 70
    KeyName = 'Europe/Berlin'
  end
  object LegacyCurrencyCombo: TQEVEMUComboBox
    Left = 810
    Top = 538
    Width = 170
    Height = 24
    TabOrder = 71
    Value = 'DEM'
  end
  object HomeCountryCombo: TQEVCountryComboBox
    Left = 990
    Top = 538
    Width = 170
    Height = 24
    TabOrder = 72
    Value = 'NO'
  end
  object TotalCalc: TQEVCalcEdit
    Left = 810
    Top = 571
    Width = 170
    Height = 21
    TabOrder = 73
    Value = 42
    CalcTitle = 'Total'
  end
  object TipCalc: TQEVCurrCalcEdit
    Left = 990
    Top = 571
    Width = 170
    Height = 21
    TabOrder = 74
    Value = 350
    CalcTitle = 'Tip'
  end
  object LedgerCalc: TQEVLongCurrCalcEdit
    Left = 810
    Top = 604
    Width = 170
    Height = 21
    TabOrder = 75
    Value = 1000000
    CalcTitle = 'Ledger'
  end
  object CashCalc: TQEVCurrencyCalcEdit
    Left = 990
    Top = 604
    Width = 170
    Height = 21
    TabOrder = 76
    Value = 12.5
    CalcTitle = 'Cash'
  end
  object ZoneClock: TQEVTimeStatusLabel
    Left = 1070
    Top = 509
    Width = 100
    Height = 24
    KeyName = 'Europe/Berlin'
  end
end
