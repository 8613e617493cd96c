// The export dialog's fields as people type them: full-width digits from a
// Japanese input method, the smallest width, and a dialog that keeps its
// width while the lines below the fields change.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "desktop/export_colour_box.h"
#include "desktop/export_dialog.h"
#include "desktop/program_settings.h"
#include "paint/automatic_palette.h"
#include "paint/region_palette.h"
#include "tests/desktop/window_fixture.h"
#include "tests/support/test_window.h"
#include "ui/control_ids.h"

namespace {

// The sample face opened in a headless window.
struct LoadedWindow {
    LoadedWindow() {
        w.host.QueueAnswer(VORNEL_SOURCE_DIR "/samples/face-130x150.bmp");
        w->SendCommand(ids::kOpenImage);
    }
    TestWindow w;
};

}  // namespace

class ExportDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        SetUpTestApplication();
        QVERIFY(settings_.Start());
    }
    void init() { TestSettings::Clear(); }

    void readsFullWidthDigitsAndRefusesNarrowSolids() {
        LoadedWindow loaded;
        ExportDialog dialog(loaded.w->Relief());
        const QString kNarrow = QStringLiteral("幅は5 mm以上にしてください");
        const struct {
            const char* typed;
            double width;  // 0: refused
            QString reason;
        } cases[] = {
            {"１００", 100.0, {}},
            {"１２．５", 12.5, {}},
            {"12.5", 12.5, {}},
            {"\u3000８０\u3000", 80.0, {}},  // ideographic blanks around it
            {"＋２０", 20.0, {}},
            {"5", 5.0, {}},
            {"－５", 0.0, QStringLiteral("幅には0より大きい数を入力してください")},
            {"−５", 0.0, QStringLiteral("幅には0より大きい数を入力してください")},
            {"４．５", 0.0, kNarrow},
            {"4.999", 0.0, kNarrow},
            {"0.001", 0.0, kNarrow},
            {"１００ｍｍ", 0.0, QStringLiteral("幅には数を入力してください")},
        };
        for (const auto& c : cases) {
            dialog.WidthField()->setText(QString::fromUtf8(c.typed));
            const bool accepted = c.width > 0.0;
            QVERIFY2(dialog.OkButton()->isEnabled() == accepted, c.typed);
            QVERIFY2(dialog.ReasonLabel()->text() == c.reason, c.typed);
            if (accepted) {
                dialog.accept();
                QVERIFY2(dialog.Size().widthMm == c.width, c.typed);
            }
        }
        // The other fields read full-width digits as well.
        dialog.WidthField()->setText(QStringLiteral("１００"));
        dialog.DepthScaleField()->setText(QStringLiteral("０．５"));
        dialog.BaseField()->setText(QStringLiteral("３"));
        dialog.accept();
        QCOMPARE(dialog.Size().depthScale, 0.5);
        QCOMPARE(dialog.Size().baseMm, 3.0);
    }

    void aRememberedWidthBelowTheSmallestIsNotUsed() {
        QSettings(QStringLiteral("Vornel"), QStringLiteral("Vornel"))
            .setValue(QStringLiteral("export/widthMm"), 0.001);
        LoadedWindow loaded;
        ExportDialog dialog(loaded.w->Relief());
        QCOMPARE(dialog.WidthField()->text(), QStringLiteral("100"));
    }

    void keepsItsWidthWhileTyping() {
        LoadedWindow loaded;
        ExportDialog dialog(loaded.w->Relief());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const int width = dialog.width();
        // Short and long reasons, a long summary, an empty line.
        for (const char* typed : {"abc", "", "4", "10001", "9999.75", "1", "100"}) {
            dialog.WidthField()->setText(QString::fromUtf8(typed));
            dialog.DepthScaleField()->setText(QStringLiteral("1000"));
            QCoreApplication::processEvents();
            QVERIFY2(dialog.width() == width, typed);
            QVERIFY2(dialog.sizeHint().width() <= width, typed);
        }
    }

    void threeMfColoursArePaintedWithTheChosenFilamentsAndRemembered() {
        LoadedWindow loaded;
        Rgb8 first;
        {
            ExportDialog dialog(loaded.w->Relief());
            ExportColourBox* colours = dialog.ColourBox();
            QVERIFY(colours->isHidden());  // STL first: no colours to choose
            dialog.FormatBox()->setCurrentText(QStringLiteral("3MF"));
            QVERIFY(!colours->isHidden());
            QVERIFY(!dialog.Paint());  // 写真の色 at first
            colours->ChoiceButton(ExportColours::Filaments)->setChecked(true);
            QCOMPARE(colours->CountBox()->value(), 4);
            QCOMPARE(colours->Swatches().size(), std::size_t{4});
            colours->CountBox()->setValue(3);
            QCOMPARE(colours->Swatches().size(), std::size_t{3});

            // A filament twice is refused; a colour of one's own is taken.
            first = colours->Palette().colours[0];
            colours->SetColour(2, first);
            QVERIFY(!dialog.OkButton()->isEnabled());
            QCOMPARE(dialog.ReasonLabel()->text(),
                     QStringLiteral("同じ色のフィラメントが 2 本あります"));
            const Rgb8 own{0x12, 0x34, 0x56};
            colours->SetColour(2, own);
            QVERIFY(dialog.OkButton()->isEnabled());
            const std::optional<PaintOptions> paint = dialog.Paint();
            QVERIFY(paint.has_value());
            QCOMPARE(paint->palette.Count(), 3);
            QVERIFY(paint->palette.colours[2] == own);
            QVERIFY(paint->palette.colours[0] == first);
            dialog.accept();
        }
        // The next export starts from the same choice and palette; another
        // format shows no colours and paints nothing.
        ExportDialog next(loaded.w->Relief());
        QCOMPARE(next.Format(), ExportFormat::ThreeMf);
        QVERIFY(next.ColourBox()->ChoiceButton(ExportColours::Filaments)->isChecked());
        QCOMPARE(next.Paint()->palette.Count(), 3);
        QVERIFY(next.Paint()->palette.colours[2] == (Rgb8{0x12, 0x34, 0x56}));
        next.FormatBox()->setCurrentText(QStringLiteral("PLY、頂点色付き"));
        QVERIFY(next.ColourBox()->isHidden());
        QVERIFY(!next.Paint());
    }

    // 固有色で塗る is on at first: the automatic palette is chosen by region
    // from the own colours, asked for once and only then; off, from the
    // photograph's colours and painted from them; kept for the next export.
    void ownColoursChooseThePaletteByRegionAndAreRemembered() {
        // Photograph: half light, half dark grey. Own colours: a skin tone
        // with a darker shade, brown brows, a blue background.
        const std::vector<Rgb8> photo = [] {
            std::vector<Rgb8> colours(400, Rgb8{200, 200, 200});
            std::fill(colours.begin() + 200, colours.end(), Rgb8{60, 60, 60});
            return colours;
        }();
        PersonColours own;
        const auto add = [&own](Rgb8 colour, PaintRegion region, int points) {
            own.colours.insert(own.colours.end(), static_cast<std::size_t>(points), colour);
            own.regions.insert(own.regions.end(), static_cast<std::size_t>(points), region);
        };
        add({224, 172, 140}, PaintRegion::Skin, 200);
        add({64, 44, 32}, PaintRegion::Brows, 40);
        add({90, 120, 160}, PaintRegion::Background, 160);
        int asked = 0;
        const OwnColoursSource source = [&] {
            ++asked;
            return std::optional<PersonColours>(own);
        };
        {
            ExportColourBox colours(photo, source);
            QCOMPARE(asked, 0);  // 写真の色 at first: no palette needed yet
            QVERIFY(colours.OwnColoursBox()->isChecked());
            QVERIFY(!colours.OwnColoursBox()->isEnabled());
            colours.ChoiceButton(ExportColours::Filaments)->setChecked(true);
            QVERIFY(colours.OwnColoursBox()->isEnabled());
            colours.CountBox()->setValue(3);
            QCOMPARE(asked, 1);
            QVERIFY(colours.Paint()->paintFrom == PaintSource::Own);
            QVERIFY(colours.Paint()->palette.colours ==
                    ChooseFilamentsByRegion(own.colours, own.regions, 3).colours);
            colours.AutomaticButton()->click();
            QCOMPARE(asked, 1);

            colours.OwnColoursBox()->setChecked(false);
            QVERIFY(colours.Paint()->paintFrom == PaintSource::Photo);
            QVERIFY(colours.Paint()->palette.colours == ChooseFilaments(photo, 3).colours);
            QSettings settings = ProgramSettings();
            colours.Remember(settings);
        }
        ExportColourBox next(photo, source);
        QVERIFY(!next.OwnColoursBox()->isChecked());
        QVERIFY(next.Paint()->paintFrom == PaintSource::Photo);
    }

    // A photograph of one colour gives one filament, told in the note, and
    // is painted with it rather than with the photograph's colours.
    void aOneColourPhotographIsPaintedWithOneFilament() {
        const Rgb8 grey{0x80, 0x80, 0x80};
        ExportColourBox colours(std::vector<Rgb8>(200, grey));
        colours.ChoiceButton(ExportColours::Filaments)->setChecked(true);
        colours.CountBox()->setValue(4);
        const std::optional<PaintOptions> paint = colours.Paint();
        QVERIFY(paint.has_value());
        QCOMPARE(paint->palette.Count(), 1);
        QVERIFY(paint->palette.colours[0] == grey);
        QVERIFY(colours.Refusal().isEmpty());
        bool told = false;
        for (const QLabel* label : colours.findChildren<QLabel*>())
            told = told || label->text() ==
                               QStringLiteral("写真の色が少ないので、フィラメントは 1 本です。");
        QVERIFY(told);
    }

    void colourlessThreeMfIsTheShapeAloneAndRemembered() {
        LoadedWindow loaded;
        {
            ExportDialog dialog(loaded.w->Relief());
            dialog.FormatBox()->setCurrentText(QStringLiteral("3MF"));
            QVERIFY(!dialog.Options().colourless);  // 写真の色 at first
            QRadioButton* none = dialog.ColourBox()->ChoiceButton(ExportColours::None);
            QCOMPARE(none->text(), QStringLiteral("色なし(&L)"));
            none->setChecked(true);
            QVERIFY(dialog.Options().colourless);
            QVERIFY(!dialog.Options().paint);
            QVERIFY(!dialog.ColourBox()->CountBox()->isEnabled());
            QVERIFY(dialog.OkButton()->isEnabled());
            dialog.accept();
        }
        ExportDialog next(loaded.w->Relief());
        QVERIFY(next.ColourBox()->ChoiceButton(ExportColours::None)->isChecked());
        QVERIFY(next.Options().colourless);
        // Only a 3MF is written without colours.
        next.FormatBox()->setCurrentText(QStringLiteral("STL"));
        QVERIFY(!next.Options().colourless);
    }

    void theFinenessLineFollowsWhatIsTypedAndIsRemembered() {
        LoadedWindow loaded;
        {
            ExportDialog dialog(loaded.w->Relief());
            QCOMPARE(dialog.CellField()->text(), QStringLiteral("0.2"));
            QVERIFY(!dialog.PointCellsBox()->isChecked());
            // 130 x 150 points; 100 mm wide is 100 / 129 = 0.775 mm between them.
            // N cuts: the top 2 x 129N x 149N triangles, the walls 2 per edge of
            // the rim (2 x (129N + 149N) edges) and the back a fan over the rim
            // (its edges less 2): N = 1 makes 40108, N = 4 makes 621742.
            const struct {
                const char* width;
                const char* cell;
                bool pointCells;
                QString line;  // "": refused
            } cases[] = {
                {"100", "0.2", false,
                 QStringLiteral("細かさ 0.194 mm（点の間を 4 分割）、三角形 621742 個")},
                {"50", "0.2", false, QStringLiteral("細かさ 0.194 mm（点の間を 2 分割）、三角形 ")},
                {"100", "1", false,
                 QStringLiteral("細かさ 0.775 mm（点の間を 1 分割）、三角形 40108 個")},
                {"100", "０．１", false,
                 QStringLiteral("細かさ 0.097 mm（点の間を 8 分割）、三角形 ")},
                {"100", "abc", true,
                 QStringLiteral("細かさ 0.775 mm（点の間を 1 分割）、三角形 40108 個")},
                {"100", "abc", false, {}},
                {"100", "0", false, {}},
            };
            for (const auto& c : cases) {
                dialog.WidthField()->setText(QString::fromUtf8(c.width));
                dialog.PointCellsBox()->setChecked(c.pointCells);
                dialog.CellField()->setText(QString::fromUtf8(c.cell));
                QVERIFY2(dialog.CellField()->isEnabled() == !c.pointCells, c.cell);
                const QString shown = dialog.FinenessLabel()->text();
                QVERIFY2(dialog.OkButton()->isEnabled() == !c.line.isEmpty(), c.cell);
                if (c.line.isEmpty())
                    QVERIFY2(shown.isEmpty() && !dialog.ReasonLabel()->text().isEmpty(), c.cell);
                else
                    QVERIFY2(shown.startsWith(c.line), qPrintable(shown));
            }
            dialog.PointCellsBox()->setChecked(false);
            dialog.CellField()->setText(QStringLiteral("０．１"));
            dialog.accept();
            QCOMPARE(dialog.Options().cellMm, 0.1);
        }
        {
            ExportDialog dialog(loaded.w->Relief());
            QCOMPARE(dialog.CellField()->text(), QStringLiteral("0.1"));
            dialog.PointCellsBox()->setChecked(true);
            dialog.accept();
            QCOMPARE(dialog.Options().cellMm, kPointCells);
        }
        ExportDialog dialog(loaded.w->Relief());
        QVERIFY(dialog.PointCellsBox()->isChecked());
        QCOMPARE(dialog.CellField()->text(), QStringLiteral("0.1"));
    }

    // The line counts what the chosen format makes and agrees with OK: at
    // 0.05 mm the 130 x 150 points 100 mm wide are cut 16-fold (0.775 / 0.05
    // = 15.5), 2065 x 2385 vertices: 2 x 2064 x 2384 = 9841152 triangles,
    // beyond the solids' limit, but a height map well within 8192 pixels. At
    // 0.01 mm (78-fold) the height map is 149 x 78 + 1 = 11623 pixels high,
    // beyond its own.
    void theFinenessLineFollowsTheFormat() {
        LoadedWindow loaded;
        ExportDialog dialog(loaded.w->Relief());
        const struct {
            const char* format;
            const char* cell;
            QString line;    // "": refused
            QString reason;  // the start of the refusal
        } cases[] = {
            {"PNG 高さマップ",
             "0.05",
             QStringLiteral("細かさ 0.048 mm（点の間を 16 分割）、画素 2065 × 2385"),
             {}},
            {"STL", "0.05", {}, QStringLiteral("三角形が")},
            {"3MF", "0.05", {}, QStringLiteral("三角形が")},
            {"PNG 高さマップ", "0.01", {}, QStringLiteral("高さマップの一辺が11623")},
            {"PNG 高さマップ",
             "1",
             QStringLiteral("細かさ 0.775 mm（点の間を 1 分割）、画素 130 × 150"),
             {}},
            {"OBJ、テクスチャ付き",
             "1",
             QStringLiteral("細かさ 0.775 mm（点の間を 1 分割）、三角形 40108 個"),
             {}},
        };
        for (const auto& c : cases) {
            dialog.FormatBox()->setCurrentText(QString::fromUtf8(c.format));
            dialog.CellField()->setText(QString::fromUtf8(c.cell));
            const QString context = QString::fromUtf8(c.format) + QStringLiteral(" ") + c.cell;
            QVERIFY2(dialog.OkButton()->isEnabled() == !c.line.isEmpty(), qPrintable(context));
            QCOMPARE(dialog.FinenessLabel()->text(), c.line);
            QVERIFY2(dialog.ReasonLabel()->text().startsWith(c.reason),
                     qPrintable(dialog.ReasonLabel()->text()));
        }
    }

private:
    TestSettings settings_;
};

QTEST_MAIN(ExportDialogTest)
#include "export_dialog_test.moc"
