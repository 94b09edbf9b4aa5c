object GalleryForm: TForm
  Left = 0
  Top = 0
  Caption = 'Gallery'
  ClientWidth = 900
  ClientHeight = 470
  object Products: TSQLiteDataSet
    DatabaseName = 'sample.db'
    TableName = 'products'
  end
  object ProductSource: TDataSource
    DataSet = Products
  end
  object Restock: TSQLiteDataSet
    DatabaseName = 'sample.db'
    TableName = 'restock'
  end
  object RestockSource: TDataSource
    DataSet = Restock
  end
  object Rigs: TSQLiteDataSet
    DatabaseName = 'sample.db'
    TableName = 'rigs'
  end
  object RigSource: TDataSource
    DataSet = Rigs
  end
  object Measurements: TSQLiteDataSet
    DatabaseName = 'sample.db'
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
  object ProductFirst: TDataSetFirst
    DataSource = ProductSource
  end
  object ProductPrior: TDataSetPrior
    DataSource = ProductSource
  end
  object ProductNext: TDataSetNext
    DataSource = ProductSource
  end
  object ProductLast: TDataSetLast
    DataSource = ProductSource
  end
  object ProductPost: TDataSetPost
    DataSource = ProductSource
  end
  object ProductCancel: TDataSetCancel
    DataSource = ProductSource
  end
  object RestockFirst: TDataSetFirst
    DataSource = RestockSource
  end
  object RestockPrior: TDataSetPrior
    DataSource = RestockSource
  end
  object RestockNext: TDataSetNext
    DataSource = RestockSource
  end
  object RestockLast: TDataSetLast
    DataSource = RestockSource
  end
  object RestockPost: TDataSetPost
    DataSource = RestockSource
  end
  object RestockCancel: TDataSetCancel
    DataSource = RestockSource
  end
  object RigFirst: TDataSetFirst
    DataSource = RigSource
  end
  object RigPrior: TDataSetPrior
    DataSource = RigSource
  end
  object RigNext: TDataSetNext
    DataSource = RigSource
  end
  object RigLast: TDataSetLast
    DataSource = RigSource
  end
  object RigPost: TDataSetPost
    DataSource = RigSource
  end
  object RigCancel: TDataSetCancel
    DataSource = RigSource
  end
  object MeasurementFirst: TDataSetFirst
    DataSource = MeasurementSource
  end
  object MeasurementPrior: TDataSetPrior
    DataSource = MeasurementSource
  end
  object MeasurementNext: TDataSetNext
    DataSource = MeasurementSource
  end
  object MeasurementLast: TDataSetLast
    DataSource = MeasurementSource
  end
  object MeasurementPost: TDataSetPost
    DataSource = MeasurementSource
  end
  object MeasurementCancel: TDataSetCancel
    DataSource = MeasurementSource
  end
  object Pages: TPageControl
    Left = 0
    Top = 0
    Width = 900
    Height = 470
    TabOrder = 0
    OnChange = ShowStatistics
    object TextPage: TTabSheet
      Caption = 'Text'
      object NameLabel: TLabel
        Left = 10
        Top = 16
        Width = 80
        Height = 16
        Caption = 'Name'
      end
      object NameEdit: TQEVLYRDbEdit
        Left = 120
        Top = 12
        Width = 240
        TabOrder = 0
        Height = 24
        DataSource = ProductSource
        DataField = 'name'
      end
      object CodeLabel: TLabel
        Left = 10
        Top = 56
        Width = 80
        Height = 16
        Caption = 'Code'
      end
      object CodeEdit: TQEVLYRDbEdit
        Left = 120
        Top = 52
        Width = 120
        TabOrder = 1
        Height = 24
        DataSource = ProductSource
        DataField = 'code'
        CharCase = ecUpperCase
      end
      object NoteLabel: TLabel
        Left = 10
        Top = 96
        Width = 80
        Height = 16
        Caption = 'Note'
      end
      object NoteEdit: TQEVLYRDbEdit
        Left = 120
        Top = 92
        Width = 240
        TabOrder = 2
        Height = 24
        DataSource = ProductSource
        DataField = 'note'
        NullStr = '(none)'
      end
      object CategoryLabel: TLabel
        Left = 10
        Top = 136
        Width = 86
        Height = 16
        Caption = 'Category'
      end
      object CategoryCombo: TQEVDBComboBox
        Left = 120
        Top = 132
        Width = 110
        TabOrder = 3
        Height = 24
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
        Left = 10
        Top = 176
        Width = 86
        Height = 16
        Caption = 'Origin'
      end
      object OriginCombo: TQEVDbCountryComboBox
        Left = 120
        Top = 172
        Width = 110
        TabOrder = 4
        Height = 24
        DataSource = ProductSource
        DataField = 'origin'
      end
      object CodeDbCaption: TLabel
        Left = 10
        Top = 216
        Width = 100
        Height = 16
        Caption = 'Code label'
      end
      object CodeDbLabel: TQEVDBLabel
        Left = 120
        Top = 212
        Width = 110
        Height = 16
        AutoSize = False
        DataSource = ProductSource
        DataField = 'code'
      end
      object WebsiteCaption: TLabel
        Left = 380
        Top = 16
        Width = 80
        Height = 16
        Caption = 'Website'
      end
      object WebsiteLabel: TQEVDbUrlLabel
        Left = 490
        Top = 12
        Width = 240
        Height = 16
        AutoSize = False
        DataSource = ProductSource
        DataField = 'website'
        URLType = utHTTPS
      end
      object TextFirstButton: TButton
        Left = 10
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 15
        Caption = '|<'
        Action = ProductFirst
      end
      object TextPriorButton: TButton
        Left = 92
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 16
        Caption = '<'
        Action = ProductPrior
      end
      object TextNextButton: TButton
        Left = 174
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 17
        Caption = '>'
        Action = ProductNext
      end
      object TextLastButton: TButton
        Left = 256
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 18
        Caption = '>|'
        Action = ProductLast
      end
      object TextPostButton: TButton
        Left = 338
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 19
        Caption = 'Post'
        Action = ProductPost
      end
      object TextCancelButton: TButton
        Left = 420
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 20
        Caption = 'Cancel'
        Action = ProductCancel
      end
    end
    object NumbersPage: TTabSheet
      Caption = 'Numbers'
      object StockLabel: TLabel
        Left = 10
        Top = 16
        Width = 80
        Height = 16
        Caption = 'Stock'
      end
      object StockEdit: TQEVDbIntEdit
        Left = 120
        Top = 12
        Width = 100
        TabOrder = 0
        Height = 24
        DataSource = ProductSource
        DataField = 'stock'
      end
      object WeightLabel: TLabel
        Left = 10
        Top = 56
        Width = 80
        Height = 16
        Caption = 'Weight (kg)'
      end
      object WeightEdit: TQEVDbFloatEdit
        Left = 120
        Top = 52
        Width = 100
        TabOrder = 1
        Height = 24
        DataSource = ProductSource
        DataField = 'weight'
      end
      object DiscountLabel: TLabel
        Left = 10
        Top = 96
        Width = 80
        Height = 16
        Caption = 'Discount'
      end
      object DiscountEdit: TQEVDbPercentEdit
        Left = 120
        Top = 92
        Width = 100
        TabOrder = 2
        Height = 24
        DataSource = ProductSource
        DataField = 'discount'
      end
      object PriceLabel: TLabel
        Left = 10
        Top = 136
        Width = 80
        Height = 16
        Caption = 'Price'
      end
      object PriceEdit: TQEVDbCurrencyEdit
        Left = 120
        Top = 132
        Width = 100
        TabOrder = 3
        Height = 24
        DataSource = ProductSource
        DataField = 'price'
      end
      object ShareLabel: TLabel
        Left = 10
        Top = 176
        Width = 80
        Height = 16
        Caption = 'Pack share'
      end
      object ShareEdit: TQEVDbFractEdit
        Left = 120
        Top = 172
        Width = 100
        TabOrder = 4
        Height = 24
        DataSource = ProductSource
        DataField = 'pack_share'
        BoundLower = 0
        BoundUpper = 1
        BoundsEnabled = True
      end
      object PitchLabel: TLabel
        Left = 10
        Top = 216
        Width = 80
        Height = 16
        Caption = 'Pitch'
      end
      object PitchEdit: TQEVDbFractEdit
        Left = 120
        Top = 212
        Width = 100
        TabOrder = 5
        Height = 24
        DataSource = ProductSource
        DataField = 'pitch'
        DataFieldExpr = True
        BoundLower = 0
        BoundUpper = 0
      end
      object HoleLabel: TLabel
        Left = 380
        Top = 16
        Width = 80
        Height = 16
        Caption = 'Hole offset'
      end
      object HoleEdit: TQEVDbComplexEdit
        Left = 490
        Top = 12
        Width = 121
        TabOrder = 6
        Height = 24
        DataFieldReal = 'hole_x'
        DataFieldImaginary = 'hole_y'
        DataSource = ProductSource
        DecimalPlaces = 2
      end
      object NumbersFirstButton: TButton
        Left = 10
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 17
        Caption = '|<'
        Action = ProductFirst
      end
      object NumbersPriorButton: TButton
        Left = 92
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 18
        Caption = '<'
        Action = ProductPrior
      end
      object NumbersNextButton: TButton
        Left = 174
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 19
        Caption = '>'
        Action = ProductNext
      end
      object NumbersLastButton: TButton
        Left = 256
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 20
        Caption = '>|'
        Action = ProductLast
      end
      object NumbersPostButton: TButton
        Left = 338
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 21
        Caption = 'Post'
        Action = ProductPost
      end
      object NumbersCancelButton: TButton
        Left = 420
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 22
        Caption = 'Cancel'
        Action = ProductCancel
      end
    end
    object DatesPage: TTabSheet
      Caption = 'Dates'
      object AddedLabel: TLabel
        Left = 10
        Top = 16
        Width = 80
        Height = 16
        Caption = 'Added'
      end
      object AddedEdit: TQEVDbDateEdit
        Left = 120
        Top = 12
        Width = 100
        TabOrder = 0
        Height = 24
        DataSource = ProductSource
        DataField = 'added'
        YearCutoff = 1950
        YearDigitType = tdyCutoff
        BoundLower = 45292
        BoundUpper = 46387
        BoundsEnabled = True
      end
      object OpensLabel: TLabel
        Left = 10
        Top = 56
        Width = 80
        Height = 16
        Caption = 'Opens at'
      end
      object OpensEdit: TQEVDbTimeEdit
        Left = 120
        Top = 52
        Width = 100
        TabOrder = 1
        Height = 24
        DataSource = ProductSource
        DataField = 'opens'
        BoundLower = 0.25
        BoundUpper = 0.75
        BoundsEnabled = True
      end
      object CheckedEditLabel: TLabel
        Left = 10
        Top = 96
        Width = 80
        Height = 16
        Caption = 'Checked'
      end
      object CheckedEdit: TQEVDbDateTimeEdit
        Left = 120
        Top = 92
        Width = 200
        TabOrder = 2
        Height = 24
        DataSource = ProductSource
        DataField = 'checked'
      end
      object MadeLabel: TLabel
        Left = 10
        Top = 136
        Width = 80
        Height = 16
        Caption = 'Made in'
      end
      object MadeEdit: TQEVDbYearEdit
        Left = 120
        Top = 132
        Width = 60
        TabOrder = 3
        Height = 24
        DataSource = ProductSource
        DataField = 'made'
        BoundLowerYear = 1900
        BoundUpperYear = 2100
        YearCutoff = 1950
        YearDigitType = tdyCutoff
      end
      object RestockLabel: TLabel
        Left = 10
        Top = 176
        Width = 80
        Height = 16
        Caption = 'Restocked'
      end
      object RestockEdit: TQEVDbMonthEdit
        Left = 120
        Top = 172
        Width = 100
        TabOrder = 4
        Height = 24
        DataSource = ProductSource
        DataField = 'restock_month'
        BoundLower = 1
        BoundUpper = 12
        MonthFormat = mfmLong
      end
      object DeliveryLabel: TLabel
        Left = 10
        Top = 216
        Width = 80
        Height = 16
        Caption = 'Delivered on'
      end
      object DeliveryEdit: TQEVDbDOWEdit
        Left = 120
        Top = 212
        Width = 100
        TabOrder = 5
        Height = 24
        DataSource = ProductSource
        DataField = 'delivery_day'
        DOWFormat = wfmLong
        BoundLower = 1
        BoundUpper = 7
      end
      object ReviewMonthLabel: TLabel
        Left = 380
        Top = 16
        Width = 86
        Height = 16
        Caption = 'Review month'
      end
      object ReviewMonthCombo: TQEVDBMonthComboBox
        Left = 490
        Top = 12
        Width = 110
        TabOrder = 6
        Height = 24
        DataSource = ProductSource
        DataField = 'review_month'
      end
      object ReviewDayLabel: TLabel
        Left = 380
        Top = 56
        Width = 86
        Height = 16
        Caption = 'Review day'
      end
      object ReviewDayCombo: TQEVDBDOWComboBox
        Left = 490
        Top = 52
        Width = 110
        TabOrder = 7
        Height = 24
        DataSource = ProductSource
        DataField = 'review_day'
        ISO8601 = True
      end
      object CheckedCaption: TLabel
        Left = 380
        Top = 96
        Width = 80
        Height = 16
        Caption = 'Checked'
      end
      object CheckedLabel: TQEVDbDateTimeLabel
        Left = 490
        Top = 92
        Width = 240
        Height = 16
        AutoSize = False
        DataSource = ProductSource
        DataField = 'checked'
      end
      object DatesFirstButton: TButton
        Left = 10
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 18
        Caption = '|<'
        Action = ProductFirst
      end
      object DatesPriorButton: TButton
        Left = 92
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 19
        Caption = '<'
        Action = ProductPrior
      end
      object DatesNextButton: TButton
        Left = 174
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 20
        Caption = '>'
        Action = ProductNext
      end
      object DatesLastButton: TButton
        Left = 256
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 21
        Caption = '>|'
        Action = ProductLast
      end
      object DatesPostButton: TButton
        Left = 338
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 22
        Caption = 'Post'
        Action = ProductPost
      end
      object DatesCancelButton: TButton
        Left = 420
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 23
        Caption = 'Cancel'
        Action = ProductCancel
      end
    end
    object RestockPage: TTabSheet
      Caption = 'Spins'
      object ReorderLabel: TLabel
        Left = 10
        Top = 16
        Width = 80
        Height = 16
        Caption = 'Reorder at'
      end
      object ReorderSpin: TQEVDBIntSpinEdit
        Left = 120
        Top = 12
        Width = 100
        TabOrder = 0
        Height = 24
        DataSource = RestockSource
        DataField = 'level'
        MaxLength = 0
        Step = 5
        PageStep = 25
        Value = 0
      end
      object ToleranceLabel: TLabel
        Left = 10
        Top = 56
        Width = 80
        Height = 16
        Caption = 'Tolerance'
      end
      object ToleranceSpin: TQEVDBFloatSpinEdit
        Left = 120
        Top = 52
        Width = 100
        TabOrder = 1
        Height = 24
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
        Left = 10
        Top = 96
        Width = 80
        Height = 16
        Caption = 'Since'
      end
      object SinceSpin: TQEVDBYearSpinEdit
        Left = 120
        Top = 92
        Width = 100
        TabOrder = 2
        Height = 24
        DataSource = RestockSource
        DataField = 'since'
        MaxLength = 0
        YearCutoff = 1950
        YearDigitType = tdyCutoff
      end
      object MonthLabel: TLabel
        Left = 10
        Top = 136
        Width = 80
        Height = 16
        Caption = 'Checked in'
      end
      object MonthSpin: TQEVDBMonthSpinEdit
        Left = 120
        Top = 132
        Width = 100
        TabOrder = 3
        Height = 24
        DataSource = RestockSource
        DataField = 'month'
      end
      object WeekdayLabel: TLabel
        Left = 10
        Top = 176
        Width = 80
        Height = 16
        Caption = 'Checked on'
      end
      object WeekdaySpin: TQEVDBDOWSpinEdit
        Left = 120
        Top = 172
        Width = 100
        TabOrder = 4
        Height = 24
        DataSource = RestockSource
        DataField = 'weekday'
        DOWFormat = wfmLong
      end
      object QuantityLabel: TLabel
        Left = 10
        Top = 216
        Width = 80
        Height = 16
        Caption = 'Order'
      end
      object QuantityCalc: TQEVDBCalcEdit
        Left = 120
        Top = 212
        Width = 100
        TabOrder = 5
        Height = 24
        CalcTitle = 'Quantity'
        DataSource = RestockSource
        DataField = 'quantity'
        DecimalPlaces = 0
      end
      object CostLabel: TLabel
        Left = 380
        Top = 16
        Width = 80
        Height = 16
        Caption = 'Unit cost'
      end
      object CostCalc: TQEVDbCurrCalcEdit
        Left = 490
        Top = 12
        Width = 100
        TabOrder = 6
        Height = 24
        CalcTitle = 'Unit cost'
        DataSource = RestockSource
        DataField = 'unit_cost'
      end
      object BudgetLabel: TLabel
        Left = 380
        Top = 56
        Width = 80
        Height = 16
        Caption = 'Budget'
      end
      object BudgetCalc: TQEVDbCurrencyCalcEdit
        Left = 490
        Top = 52
        Width = 100
        TabOrder = 7
        Height = 24
        CalcTitle = 'Budget'
        DataSource = RestockSource
        DataField = 'budget'
      end
      object RestockFirstButton: TButton
        Left = 10
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 18
        Caption = '|<'
        Action = RestockFirst
      end
      object RestockPriorButton: TButton
        Left = 92
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 19
        Caption = '<'
        Action = RestockPrior
      end
      object RestockNextButton: TButton
        Left = 174
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 20
        Caption = '>'
        Action = RestockNext
      end
      object RestockLastButton: TButton
        Left = 256
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 21
        Caption = '>|'
        Action = RestockLast
      end
      object RestockPostButton: TButton
        Left = 338
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 22
        Caption = 'Post'
        Action = RestockPost
      end
      object RestockCancelButton: TButton
        Left = 420
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 23
        Caption = 'Cancel'
        Action = RestockCancel
      end
    end
    object RigsPage: TTabSheet
      Caption = 'Formats'
      object AddressLabel: TLabel
        Left = 10
        Top = 16
        Width = 80
        Height = 16
        Caption = 'Address'
      end
      object AddressEdit: TQEVDbIPEdit
        Left = 120
        Top = 12
        Width = 100
        TabOrder = 0
        Height = 24
        DataSource = RigSource
        DataField = 'address'
      end
      object MaskLabel: TLabel
        Left = 10
        Top = 56
        Width = 80
        Height = 16
        Caption = 'Mask'
      end
      object MaskEdit: TQEVDbHexEdit
        Left = 120
        Top = 52
        Width = 100
        TabOrder = 1
        Height = 24
        DataSource = RigSource
        DataField = 'mask'
      end
      object CyclesLabel: TLabel
        Left = 10
        Top = 96
        Width = 80
        Height = 16
        Caption = 'Cycles'
      end
      object CyclesEdit: TQEVDbPosEdit
        Left = 120
        Top = 92
        Width = 100
        TabOrder = 2
        Height = 24
        DataSource = RigSource
        DataField = 'cycles'
      end
      object GapLabel: TLabel
        Left = 10
        Top = 136
        Width = 80
        Height = 16
        Caption = 'Gap'
      end
      object GapEdit: TQEVDbPosFloatEdit
        Left = 120
        Top = 132
        Width = 100
        TabOrder = 3
        Height = 24
        DataSource = RigSource
        DataField = 'gap'
      end
      object LeakLabel: TLabel
        Left = 10
        Top = 176
        Width = 80
        Height = 16
        Caption = 'Leak rate'
      end
      object LeakEdit: TQEVDbSciFloatEdit
        Left = 120
        Top = 172
        Width = 100
        TabOrder = 4
        Height = 24
        DataSource = RigSource
        DataField = 'leak'
      end
      object DepositLabel: TLabel
        Left = 10
        Top = 216
        Width = 80
        Height = 16
        Caption = 'Deposit'
      end
      object DepositEdit: TQEVDbCurrEdit
        Left = 120
        Top = 212
        Width = 100
        TabOrder = 5
        Height = 24
        DataSource = RigSource
        DataField = 'deposit'
      end
      object DriftLabel: TLabel
        Left = 380
        Top = 16
        Width = 80
        Height = 16
        Caption = 'Drift'
      end
      object DriftEdit: TQEVComplexPartEdit
        Left = 490
        Top = 12
        Width = 100
        TabOrder = 6
        Height = 24
        DataSource = RigSource
        DataField = 'drift'
      end
      object RigsFirstButton: TButton
        Left = 10
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 17
        Caption = '|<'
        Action = RigFirst
      end
      object RigsPriorButton: TButton
        Left = 92
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 18
        Caption = '<'
        Action = RigPrior
      end
      object RigsNextButton: TButton
        Left = 174
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 19
        Caption = '>'
        Action = RigNext
      end
      object RigsLastButton: TButton
        Left = 256
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 20
        Caption = '>|'
        Action = RigLast
      end
      object RigsPostButton: TButton
        Left = 338
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 21
        Caption = 'Post'
        Action = RigPost
      end
      object RigsCancelButton: TButton
        Left = 420
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 22
        Caption = 'Cancel'
        Action = RigCancel
      end
    end
    object StatisticsPage: TTabSheet
      Caption = 'Statistics'
      object SampleEditLabel: TLabel
        Left = 10
        Top = 16
        Width = 80
        Height = 16
        Caption = 'Sample'
      end
      object SampleEdit: TQEVLYRDbEdit
        Left = 120
        Top = 12
        Width = 120
        TabOrder = 0
        Height = 24
        DataSource = MeasurementSource
        DataField = 'sample'
      end
      object LengthEditLabel: TLabel
        Left = 10
        Top = 56
        Width = 80
        Height = 16
        Caption = 'Length'
      end
      object LengthEdit: TQEVDbFloatEdit
        Left = 120
        Top = 52
        Width = 120
        TabOrder = 1
        Height = 24
        DataSource = MeasurementSource
        DataField = 'length'
      end
      object StatsButton: TButton
        Left = 480
        Top = 12
        Width = 110
        Height = 25
        TabOrder = 2
        Caption = 'Recalculate'
        OnClick = ShowStatistics
      end
      object LengthStatsCaption: TLabel
        Left = 10
        Top = 100
        Width = 200
        Height = 16
        Caption = 'Description of the lengths'
      end
      object LengthStatsView: TLabel
        Left = 10
        Top = 122
        Width = 340
        Height = 250
        AutoSize = False
        WordWrap = True
      end
      object LengthTestCaption: TLabel
        Left = 370
        Top = 100
        Width = 200
        Height = 16
        Caption = 'Their mean against 10'
      end
      object LengthTestView: TLabel
        Left = 370
        Top = 122
        Width = 370
        Height = 250
        AutoSize = False
        WordWrap = True
      end
      object StatisticsFirstButton: TButton
        Left = 10
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 12
        Caption = '|<'
        Action = MeasurementFirst
      end
      object StatisticsPriorButton: TButton
        Left = 92
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 13
        Caption = '<'
        Action = MeasurementPrior
      end
      object StatisticsNextButton: TButton
        Left = 174
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 14
        Caption = '>'
        Action = MeasurementNext
      end
      object StatisticsLastButton: TButton
        Left = 256
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 15
        Caption = '>|'
        Action = MeasurementLast
      end
      object StatisticsPostButton: TButton
        Left = 338
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 16
        Caption = 'Post'
        Action = MeasurementPost
      end
      object StatisticsCancelButton: TButton
        Left = 420
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 17
        Caption = 'Cancel'
        Action = MeasurementCancel
      end
    end
    object BasesPage: TTabSheet
      Caption = 'Bases'
      object CustomEditLabel: TLabel
        Left = 10
        Top = 16
        Width = 100
        Height = 16
        Caption = 'Custom edit'
      end
      object CustomEdit: TQEVLYRCustomDbEdit
        Left = 120
        Top = 12
        Width = 200
        TabOrder = 0
        Height = 24
        DataSource = ProductSource
        DataField = 'note'
      end
      object BaseEditLabel: TLabel
        Left = 10
        Top = 56
        Width = 100
        Height = 16
        Caption = 'Base edit'
      end
      object BaseEdit: TQEVDbBaseEdit
        Left = 120
        Top = 52
        Width = 200
        TabOrder = 1
        Height = 24
        DataSource = ProductSource
        DataField = 'note'
      end
      object BaseNumericEditLabel: TLabel
        Left = 10
        Top = 96
        Width = 100
        Height = 16
        Caption = 'Numeric base'
      end
      object BaseNumericEdit: TQEVDbBaseNumericEdit
        Left = 120
        Top = 92
        Width = 200
        TabOrder = 2
        Height = 24
        DataSource = ProductSource
        DataField = 'weight'
      end
      object BaseCurrEditLabel: TLabel
        Left = 10
        Top = 136
        Width = 100
        Height = 16
        Caption = 'Money base'
      end
      object BaseCurrEdit: TQEVDbBaseCurrEdit
        Left = 120
        Top = 132
        Width = 200
        TabOrder = 3
        Height = 24
        DataSource = ProductSource
        DataField = 'price'
      end
      object BaseDateTimeEditLabel: TLabel
        Left = 10
        Top = 176
        Width = 100
        Height = 16
        Caption = 'Date-time base'
      end
      object BaseDateTimeEdit: TQEVBaseDateTimeEdit
        Left = 120
        Top = 172
        Width = 200
        TabOrder = 4
        Height = 24
      end
      object PanelLabel: TLabel
        Left = 10
        Top = 216
        Width = 100
        Height = 16
        Caption = 'Panel'
      end
      object Panel: TQEVCustomPanel
        Left = 120
        Top = 212
        Width = 200
        TabOrder = 5
        Height = 24
        Caption = 'A panel'
      end
      object SpeedButtonLabel: TLabel
        Left = 380
        Top = 16
        Width = 100
        Height = 16
        Caption = 'Speed button'
      end
      object SpeedButton: TQEVSpeedBtn
        Left = 490
        Top = 12
        Width = 200
        Height = 24
        Caption = 'Press'
      end
      object BasesFirstButton: TButton
        Left = 10
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 16
        Caption = '|<'
        Action = ProductFirst
      end
      object BasesPriorButton: TButton
        Left = 92
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 17
        Caption = '<'
        Action = ProductPrior
      end
      object BasesNextButton: TButton
        Left = 174
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 18
        Caption = '>'
        Action = ProductNext
      end
      object BasesLastButton: TButton
        Left = 256
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 19
        Caption = '>|'
        Action = ProductLast
      end
      object BasesPostButton: TButton
        Left = 338
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 20
        Caption = 'Post'
        Action = ProductPost
      end
      object BasesCancelButton: TButton
        Left = 420
        Top = 390
        Width = 76
        Height = 25
        TabOrder = 21
        Caption = 'Cancel'
        Action = ProductCancel
      end
    end
    object PlainEditsPage: TTabSheet
      Caption = 'Plain edits'
      object LYREditCaption: TLabel
        Left = 10
        Top = 14
        Width = 90
        Height = 16
        Caption = 'LYREdit'
      end
      object LYREdit: TQEVLYREdit
        Left = 105
        Top = 10
        Width = 140
        Height = 24
        TabOrder = 0
      end
      object IntEditCaption: TLabel
        Left = 10
        Top = 54
        Width = 90
        Height = 16
        Caption = 'IntEdit'
      end
      object IntEdit: TQEVIntEdit
        Left = 105
        Top = 50
        Width = 140
        Height = 24
        TabOrder = 1
      end
      object PosEditCaption: TLabel
        Left = 10
        Top = 94
        Width = 90
        Height = 16
        Caption = 'PosEdit'
      end
      object PosEdit: TQEVPosEdit
        Left = 105
        Top = 90
        Width = 140
        Height = 24
        TabOrder = 2
      end
      object FloatEditCaption: TLabel
        Left = 10
        Top = 134
        Width = 90
        Height = 16
        Caption = 'FloatEdit'
      end
      object FloatEdit: TQEVFloatEdit
        Left = 105
        Top = 130
        Width = 140
        Height = 24
        TabOrder = 3
      end
      object PosFloatEditCaption: TLabel
        Left = 10
        Top = 174
        Width = 90
        Height = 16
        Caption = 'PosFloatEdit'
      end
      object PosFloatEdit: TQEVPosFloatEdit
        Left = 105
        Top = 170
        Width = 140
        Height = 24
        TabOrder = 4
      end
      object PercentEditCaption: TLabel
        Left = 10
        Top = 214
        Width = 90
        Height = 16
        Caption = 'PercentEdit'
      end
      object PercentEdit: TQEVPercentEdit
        Left = 105
        Top = 210
        Width = 140
        Height = 24
        TabOrder = 5
      end
      object SciFloatEditCaption: TLabel
        Left = 10
        Top = 254
        Width = 90
        Height = 16
        Caption = 'SciFloatEdit'
      end
      object SciFloatEdit: TQEVSciFloatEdit
        Left = 105
        Top = 250
        Width = 140
        Height = 24
        TabOrder = 6
      end
      object IPEditCaption: TLabel
        Left = 10
        Top = 294
        Width = 90
        Height = 16
        Caption = 'IPEdit'
      end
      object IPEdit: TQEVIPEdit
        Left = 105
        Top = 290
        Width = 140
        Height = 24
        TabOrder = 7
      end
      object HexEditCaption: TLabel
        Left = 10
        Top = 334
        Width = 90
        Height = 16
        Caption = 'HexEdit'
      end
      object HexEdit: TQEVHexEdit
        Left = 105
        Top = 330
        Width = 140
        Height = 24
        TabOrder = 8
      end
      object CurrEditCaption: TLabel
        Left = 260
        Top = 14
        Width = 90
        Height = 16
        Caption = 'CurrEdit'
      end
      object CurrEdit: TQEVCurrEdit
        Left = 355
        Top = 10
        Width = 140
        Height = 24
        TabOrder = 9
      end
      object CurrencyEditCaption: TLabel
        Left = 260
        Top = 54
        Width = 90
        Height = 16
        Caption = 'CurrencyEdit'
      end
      object CurrencyEdit: TQEVCurrencyEdit
        Left = 355
        Top = 50
        Width = 140
        Height = 24
        TabOrder = 10
      end
      object LongCurrEditCaption: TLabel
        Left = 260
        Top = 94
        Width = 90
        Height = 16
        Caption = 'LongCurrEdit'
      end
      object LongCurrEdit: TQEVLongCurrEdit
        Left = 355
        Top = 90
        Width = 140
        Height = 24
        TabOrder = 11
      end
      object FractEditCaption: TLabel
        Left = 260
        Top = 134
        Width = 90
        Height = 16
        Caption = 'FractEdit'
      end
      object FractEdit: TQEVFractEdit
        Left = 355
        Top = 130
        Width = 140
        Height = 24
        TabOrder = 12
      end
      object FractionEditCaption: TLabel
        Left = 260
        Top = 174
        Width = 90
        Height = 16
        Caption = 'FractionEdit'
      end
      object FractionEdit: TQEVFractionEdit
        Left = 355
        Top = 170
        Width = 140
        Height = 24
        TabOrder = 13
      end
      object ComplexEditCaption: TLabel
        Left = 260
        Top = 214
        Width = 90
        Height = 16
        Caption = 'ComplexEdit'
      end
      object ComplexEdit: TQEVComplexEdit
        Left = 355
        Top = 210
        Width = 140
        Height = 24
        TabOrder = 14
      end
    end
    object PlainDatesPage: TTabSheet
      Caption = 'Plain dates'
      object DateEditCaption: TLabel
        Left = 10
        Top = 14
        Width = 90
        Height = 16
        Caption = 'DateEdit'
      end
      object DateEdit: TQEVDateEdit
        Left = 105
        Top = 10
        Width = 140
        Height = 24
        TabOrder = 0
      end
      object TimeEditCaption: TLabel
        Left = 10
        Top = 54
        Width = 90
        Height = 16
        Caption = 'TimeEdit'
      end
      object TimeEdit: TQEVTimeEdit
        Left = 105
        Top = 50
        Width = 140
        Height = 24
        TabOrder = 1
      end
      object DateTimeEditCaption: TLabel
        Left = 10
        Top = 94
        Width = 90
        Height = 16
        Caption = 'DateTimeEdit'
      end
      object DateTimeEdit: TQEVDateTimeEdit
        Left = 105
        Top = 90
        Width = 140
        Height = 24
        TabOrder = 2
      end
      object YearEditCaption: TLabel
        Left = 10
        Top = 134
        Width = 90
        Height = 16
        Caption = 'YearEdit'
      end
      object YearEdit: TQEVYearEdit
        Left = 105
        Top = 130
        Width = 140
        Height = 24
        TabOrder = 3
      end
      object MonthEditCaption: TLabel
        Left = 10
        Top = 174
        Width = 90
        Height = 16
        Caption = 'MonthEdit'
      end
      object MonthEdit: TQEVMonthEdit
        Left = 105
        Top = 170
        Width = 140
        Height = 24
        TabOrder = 4
      end
      object DOWEditCaption: TLabel
        Left = 10
        Top = 214
        Width = 90
        Height = 16
        Caption = 'DOWEdit'
      end
      object DOWEdit: TQEVDOWEdit
        Left = 105
        Top = 210
        Width = 140
        Height = 24
        TabOrder = 5
      end
      object IntSpinEditCaption: TLabel
        Left = 10
        Top = 254
        Width = 90
        Height = 16
        Caption = 'IntSpinEdit'
      end
      object IntSpinEdit: TQEVIntSpinEdit
        Left = 105
        Top = 250
        Width = 140
        Height = 24
        TabOrder = 6
      end
      object PosSpinEditCaption: TLabel
        Left = 10
        Top = 294
        Width = 90
        Height = 16
        Caption = 'PosSpinEdit'
      end
      object PosSpinEdit: TQEVPosSpinEdit
        Left = 105
        Top = 290
        Width = 140
        Height = 24
        TabOrder = 7
      end
      object FloatSpinEditCaption: TLabel
        Left = 10
        Top = 334
        Width = 90
        Height = 16
        Caption = 'FloatSpinEdit'
      end
      object FloatSpinEdit: TQEVFloatSpinEdit
        Left = 105
        Top = 330
        Width = 140
        Height = 24
        TabOrder = 8
      end
      object YearSpinEditCaption: TLabel
        Left = 260
        Top = 14
        Width = 90
        Height = 16
        Caption = 'YearSpinEdit'
      end
      object YearSpinEdit: TQEVYearSpinEdit
        Left = 355
        Top = 10
        Width = 140
        Height = 24
        TabOrder = 9
      end
      object MonthSpinEditCaption: TLabel
        Left = 260
        Top = 54
        Width = 90
        Height = 16
        Caption = 'MonthSpinEdit'
      end
      object MonthSpinEdit: TQEVMonthSpinEdit
        Left = 355
        Top = 50
        Width = 140
        Height = 24
        TabOrder = 10
      end
      object DOWSpinEditCaption: TLabel
        Left = 260
        Top = 94
        Width = 90
        Height = 16
        Caption = 'DOWSpinEdit'
      end
      object DOWSpinEdit: TQEVDOWSpinEdit
        Left = 355
        Top = 90
        Width = 140
        Height = 24
        TabOrder = 11
      end
      object CalcEditCaption: TLabel
        Left = 260
        Top = 134
        Width = 90
        Height = 16
        Caption = 'CalcEdit'
      end
      object CalcEdit: TQEVCalcEdit
        Left = 355
        Top = 130
        Width = 140
        Height = 24
        TabOrder = 12
      end
      object CurrCalcEditCaption: TLabel
        Left = 260
        Top = 174
        Width = 90
        Height = 16
        Caption = 'CurrCalcEdit'
      end
      object CurrCalcEdit: TQEVCurrCalcEdit
        Left = 355
        Top = 170
        Width = 140
        Height = 24
        TabOrder = 13
      end
      object CurrencyCalcEditCaption: TLabel
        Left = 260
        Top = 214
        Width = 90
        Height = 16
        Caption = 'CurrencyCalcEdit'
      end
      object CurrencyCalcEdit: TQEVCurrencyCalcEdit
        Left = 355
        Top = 210
        Width = 140
        Height = 24
        TabOrder = 14
      end
      object LongCurrCalcEditCaption: TLabel
        Left = 260
        Top = 254
        Width = 90
        Height = 16
        Caption = 'LongCurrCalcEdit'
      end
      object LongCurrCalcEdit: TQEVLongCurrCalcEdit
        Left = 355
        Top = 250
        Width = 140
        Height = 24
        TabOrder = 15
      end
    end
    object PlainListsPage: TTabSheet
      Caption = 'Plain lists'
      object ComboBoxCaption: TLabel
        Left = 10
        Top = 14
        Width = 90
        Height = 16
        Caption = 'ComboBox'
      end
      object ComboBox: TQEVComboBox
        Left = 105
        Top = 10
        Width = 140
        Height = 24
        TabOrder = 0
        Items.Strings = (
          'One'
          'Two'
          'Three')
      end
      object CountryComboBoxCaption: TLabel
        Left = 10
        Top = 54
        Width = 90
        Height = 16
        Caption = 'CountryComboBox'
      end
      object CountryComboBox: TQEVCountryComboBox
        Left = 105
        Top = 50
        Width = 140
        Height = 24
        TabOrder = 1
      end
      object MonthComboBoxCaption: TLabel
        Left = 10
        Top = 94
        Width = 90
        Height = 16
        Caption = 'MonthComboBox'
      end
      object MonthComboBox: TQEVMonthComboBox
        Left = 105
        Top = 90
        Width = 140
        Height = 24
        TabOrder = 2
      end
      object DOWComboBoxCaption: TLabel
        Left = 10
        Top = 134
        Width = 90
        Height = 16
        Caption = 'DOWComboBox'
      end
      object DOWComboBox: TQEVDOWComboBox
        Left = 105
        Top = 130
        Width = 140
        Height = 24
        TabOrder = 3
      end
      object TZComboBoxCaption: TLabel
        Left = 10
        Top = 174
        Width = 90
        Height = 16
        Caption = 'TZComboBox'
      end
      object TZComboBox: TQEVTZComboBox
        Left = 105
        Top = 170
        Width = 140
        Height = 24
        TabOrder = 4
      end
      object EMUComboBoxCaption: TLabel
        Left = 10
        Top = 214
        Width = 90
        Height = 16
        Caption = 'EMUComboBox'
      end
      object EMUComboBox: TQEVEMUComboBox
        Left = 105
        Top = 210
        Width = 140
        Height = 24
        TabOrder = 5
      end
      object TimeStatusLabelCaption: TLabel
        Left = 10
        Top = 254
        Width = 90
        Height = 16
        Caption = 'TimeStatusLabel'
      end
      object TimeStatusLabel: TQEVTimeStatusLabel
        Left = 105
        Top = 250
        Width = 140
        Height = 16
      end
    end
    object ToolsPage: TTabSheet
      Caption = 'Tools'
      object ToolsTitle: TQEVLYRLabel
        Left = 10
        Top = 10
        Width = 120
        Height = 20
        Caption = 'Workshop tools'
        LabelStyle = lsRaised
        Font.Height = -15
        Font.Style = [fsBold]
      end
      object ToolsNote: TQEVLYRLabel
        Left = 150
        Top = 12
        Width = 300
        Height = 16
        Caption = 'figures and conversions of the bench'
        LabelStyle = lsSunken
      end
      object ToolsLine: TQEVHLine
        Left = 10
        Top = 34
        Width = 780
      end
      object OffsetLabel: TLabel
        Left = 10
        Top = 64
        Width = 80
        Height = 16
        Caption = 'Offset'
      end
      object OffsetVector: TQEVLabelledVectorEdit
        Left = 90
        Top = 44
        TabOrder = 0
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
        Top = 100
        Width = 80
        Height = 16
        Caption = 'Direction'
      end
      object DirectionVector: TQEVVectorEdit
        Left = 90
        Top = 96
        TabOrder = 1
        CellWidth = 60
        Count = 2
        Decimals = 2
        Values = (
          '1'
          '0')
      end
      object TransformLabel: TLabel
        Left = 300
        Top = 48
        Width = 80
        Height = 16
        Caption = 'Transform'
      end
      object TransformMatrix: TQEVMatrixEdit
        Left = 380
        Top = 44
        TabOrder = 2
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
        Top = 44
        Height = 150
      end
      object ToolsCorner: TQEVDLine
        Left = 630
        Top = 44
        Width = 60
        Height = 60
      end
      object GravityCaption: TLabel
        Left = 10
        Top = 140
        Width = 80
        Height = 16
        Caption = 'Gravity'
      end
      object GravityLabel: TQEVMathLabel
        Left = 90
        Top = 140
        Value = 9.80665
        Decimals = 5
      end
      object CalibratedCaption: TLabel
        Left = 210
        Top = 140
        Width = 80
        Height = 16
        Caption = 'Calibrated'
      end
      object CalibratedLabel: TQEVDateTimeLabel
        Left = 290
        Top = 140
        Value = 45444.5
        FormatType = dtfCustom
        Format = 'yyyy-mm-dd hh:nn'
      end
      object ManualCaption: TLabel
        Left = 410
        Top = 140
        Width = 80
        Height = 16
        Caption = 'Manual'
      end
      object ManualLabel: TQEVUrlLabel
        Left = 490
        Top = 140
        Caption = 'example.com/bench'
      end
    end
  end
end
