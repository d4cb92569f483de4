// Runs on both engines.
#include "accounts/AccountsFixture.h"
#include "bank/BankPages.h"
#include "bank/NewTransactionPage.h"
#include "bank/PendingPage.h"
#include "controls/AccessibleNames.h"
#include "controls/HeaderSections.h"
#include "controls/ListPainting.h"
#include "controls/PaintedTexts.h"
#include "controls/RowTexts.h"
#include "controls/TNorvaDateEdit.h"
#include "controls/TNorvaList.h"
#include "controls/TNorvaNumberEdit.h"
#include "notice/NoticeFixture.h"
#include "support/FakeSound.h"
#include "support/RecordingMessageBox.h"
#include "support/SetClock.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace controls;
using Form = shell::Tm3TransaccionesPendientesForm;
namespace dt = core::dt;

// Registers both types with Qt's metatype system so they can be used as QTest data columns.
Q_DECLARE_METATYPE(QList<QRect>)
Q_DECLARE_METATYPE(std::vector<controls::PaintedRun>)

namespace {

// A stand-alone record shaped like a row of the installments grid, read back by the grid draw
// callback through RecordAs.
struct Installment : ListRecord {
    int giro = 0;
    double fecha = 0;
    double hora = 0;
    core::Currency monto;
};

// The record used by the two-line and card rows. tipo is passed to DocumentTypeName; type 1 reads
// as "Factura" in the expected row text.
struct Document : ListRecord {
    QString numero, descripcion;
    int tipo = 1;
    double vence = 0;
    core::Currency saldo;
};

// The three row layouts that PaintedList can paint, stored in test data as int and cast back.
enum class RowKind { Grid, TwoLine, Card };

// A list painted as one of the windows paints its rows.
struct PaintedList {
    // page is declared before header and list so that it exists when they are created as its
    // children, and it deletes both when it is destroyed.
    QWidget page;
    HeaderSections* header = new HeaderSections(&page);
    TNorvaList* list = new TNorvaList(&page);

    // Sets up a 340×200 page with a 20-pixel header and the list below it, then installs a draw
    // callback for the chosen layout. The callbacks capture this, so the object has to stay where
    // it was built.
    explicit PaintedList(RowKind kind) {
        page.resize(340, 200);
        header->setGeometry(2, 0, 336, 20);
        list->setGeometry(2, 20, 336, 178);
        // Links the list to header; the draw callbacks then place cells using that header's
        // sections.
        list->FollowHeader(header);
        if (kind == RowKind::Grid) {
            // The last column is hidden: its text is painted nowhere.
            header->SetSections({{QStringLiteral("Cuota #"), 50},
                                 {QStringLiteral("Fecha Pago"), 80},
                                 {QStringLiteral("Hora"), 75},
                                 {QStringLiteral("Monto Cuota"), 110},
                                 {QStringLiteral("Oculta"), 0}});
            // Grid row: the callback paints the row, then one cell per column from the Installment
            // fields.
            list->SetOnDrawItem([this](QPainter& p, TNorvaList& l, int index, const QRect& rect,
                                       bool selected) {
                // The row is painted, and its cell rectangle taken, before the record check, so a
                // row with no Installment still gets its background but no text.
                QRect cell = DrawListRow(p, l, index, rect, selected, *header, QColor(GridText));
                const auto* g = l.RecordAs<Installment>(index);
                if (!g)
                    return;
                const QColor none;
                // Every cell gets an invalid colour (none); only the amount column passes true in
                // the second flag.
                DrawListCell(p, *header, l, selected, none, false, false, 0,
                             QString::number(g->giro), cell);
                DrawListCell(p, *header, l, selected, none, false, false, 1, DateTimeText(g->fecha),
                             cell);
                DrawListCell(p, *header, l, selected, none, false, false, 2, GridTimeText(g->hora),
                             cell);
                DrawListCell(p, *header, l, selected, none, false, true, 3,
                             GridAmountText(g->monto), cell);
                // Column 4 is zero wide, so "nunca" must not show up in the text read for the row
                // (see the grid row in rowReadsWhatItPaints_data).
                DrawListCell(p, *header, l, selected, none, false, false, 4,
                             QStringLiteral("nunca"), cell);
            });
        } else if (kind == RowKind::TwoLine) {
            // Two-line rows get 30 pixels, and three untitled sections share the width: 67, 168
            // and 80.
            list->SetItemHeight(30);
            header->SetSections({{QString(), 67}, {QString(), 168}, {QString(), 80}});
            list->SetOnDrawItem(
                [this](QPainter& p, TNorvaList& l, int index, const QRect& rect, bool selected) {
                    const auto* c = l.RecordAs<Document>(index);
                    TwoLineTexts texts;
                    if (c) {
                        texts.dueDate = ShortDateText(c->vence);
                        texts.number = c->numero;
                        texts.party = c->descripcion;
                        texts.typeName = DocumentTypeName(c->tipo);
                        texts.amount = GridAmountText(c->saldo);
                    }
                    // When the record is not a Document, null is passed so that the row is painted
                    // with no text.
                    DrawTwoLineRow(p, l, index, rect, selected, *header, c ? &texts : nullptr);
                });
        } else {
            // Cards are 43 pixels high and paint the description and an amount line. A row with no
            // Document is skipped entirely.
            list->SetItemHeight(43);
            list->SetOnDrawItem([](QPainter& p, TNorvaList& l, int index, const QRect& rect, bool) {
                const auto* c = l.RecordAs<Document>(index);
                if (!c)
                    return;
                DrawNoticeCard(p, rect, c->descripcion, nullptr, l,
                               QStringLiteral("Monto: ") + CardAmountText(c->saldo));
            });
        }
        // The page must be shown for the lists to paint and to expose accessible cells.
        page.show();
    }
};

// What a screen reader reads for row `row` of a list.
QString rowName(QWidget* list, int row) {
    // Cell (row, 0) of the list's accessible table stands for the whole row. The "<no table>" and
    // "<no cell>" markers make a failing comparison show which lookup failed.
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list);
    if (!view || !view->tableInterface())
        return QStringLiteral("<no table>");
    QAccessibleInterface* cell = view->tableInterface()->cellAt(row, 0);
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("<no cell>");
}

// The name a screen reader reads for w, or an empty string when w has no accessible interface.
QString nameOf(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The text of the label that labels `w` (its label relation), "" when none.
QString labelOf(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (!iface)
        return QString();
    // Only the first Label relation is read; an empty string means no label points at w.
    const auto labels = iface->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

// Counts as an input a line edit, drop-down, spin box or plain text edit. A line edit inside a
// drop-down or spin box is skipped, because its parent is counted instead.
bool isInput(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w))
        return !qobject_cast<const QComboBox*>(w->parentWidget()) &&
               !qobject_cast<const QAbstractSpinBox*>(w->parentWidget());
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}

} // namespace

class TstAccessibility : public QObject {
    Q_OBJECT
private slots:
    // Spanish formats make amounts read as "1.234,56" and dates as "05/03/2024" in the expected
    // texts.
    void initTestCase() { banktest::useSpanishFormats(); }

    void captionName_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        // The accessible name drops the trailing colon or period, the mnemonic '&' (keeping one
        // '&' from "&&"), runs of blanks, dot leaders and outer blanks; text made only of these
        // marks gives an empty name.
        QTest::newRow("colon") << "Beneficiario:"
                               << "Beneficiario";
        QTest::newRow("mnemonic") << "S&iguiente"
                                  << "Siguiente";
        QTest::newRow("literal ampersand") << "Ruta && nombre:"
                                           << "Ruta & nombre";
        QTest::newRow("blanks run together") << "Refrescar datos cada            Hora(s)."
                                             << "Refrescar datos cada Hora(s)";
        QTest::newRow("dot leaders") << "Desactivar sonido de aviso......   "
                                     << "Desactivar sonido de aviso";
        QTest::newRow("leading blank") << " Nueva Transacción"
                                       << "Nueva Transacción";
        QTest::newRow("only marks") << " &: "
                                    << "";
    }
    void captionName() {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QCOMPARE(CaptionName(text), name);
    }

    void nameFromObjectName_data() {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("name");
        // The object name is split at capitals. A leading one-letter prefix and trailing digits or
        // "_2" are dropped, a lower-case start is capitalised, and digits alone give an empty
        // name.
        QTest::newRow("picture button") << "BBuscarSonido006"
                                        << "Buscar Sonido";
        QTest::newRow("one-letter prefix") << "CBanco"
                                           << "Banco";
        QTest::newRow("two words") << "EFechaDesde"
                                   << "Fecha Desde";
        QTest::newRow("lower-case start") << "fcImageBtn1"
                                          << "Fc Image Btn";
        QTest::newRow("capitals only") << "OK_2"
                                       << "OK";
        QTest::newRow("digits only") << "007"
                                     << "";
    }
    void nameFromObjectName() {
        QFETCH(QString, objectName);
        QFETCH(QString, name);
        QCOMPARE(NameFromObjectName(objectName), name);
    }

    // Fields at (77,15) 245x21 unless said; labels as the bank pages lay them.
    void captionIndex_data() {
        QTest::addColumn<QRect>("field");
        QTest::addColumn<QList<QRect>>("captions");
        QTest::addColumn<int>("index");
        // The default field covers x 77–322 and y 15–36.
        const QRect field(77, 15, 245, 21);
        QTest::newRow("left on the row") << field << QList<QRect>{QRect(5, 17, 68, 17)} << 0;
        // Both captions sit to the left on the row; the one ending at x 244, nearer the field's
        // left edge at 246, wins over the one ending at 78.
        QTest::newRow("nearest on the left")
            << QRect(246, 54, 90, 21) << QList<QRect>{QRect(8, 57, 70, 17), QRect(178, 57, 66, 17)}
            << 1;
        // A caption on the field's row to its left is chosen over one directly above it.
        QTest::newRow("left beats above")
            << field << QList<QRect>{QRect(77, 0, 100, 14), QRect(5, 17, 68, 17)} << 1;
        // A caption on another row, or to the right of the field, gives −1.
        QTest::newRow("another row") << field << QList<QRect>{QRect(5, 44, 68, 17)} << -1;
        QTest::newRow("on the right")
            << QRect(5, 15, 60, 21) << QList<QRect>{QRect(77, 17, 68, 17)} << -1;
        // A caption right above the field and overlapping it across is taken. The same caption
        // higher up, or one that does not reach across over the field, is not.
        QTest::newRow("just above")
            << QRect(10, 239, 280, 21) << QList<QRect>{QRect(10, 222, 150, 15)} << 0;
        QTest::newRow("too far above")
            << QRect(10, 239, 280, 21) << QList<QRect>{QRect(10, 200, 150, 15)} << -1;
        QTest::newRow("above, not across")
            << QRect(200, 239, 80, 21) << QList<QRect>{QRect(10, 222, 150, 15)} << -1;
        // The field lies over the blank end of the wide caption on its own row (index 1), which is
        // taken rather than the one further above.
        QTest::newRow("field over the blanks of its caption")
            << QRect(120, 109, 40, 21)
            << QList<QRect>{QRect(10, 80, 260, 15), QRect(10, 112, 200, 15)} << 1;
        // The second caption lies within the field's span, hidden under it, so the caption to the
        // left, index 0, is the answer.
        QTest::newRow("a caption under the field is none")
            << QRect(50, 23, 230, 21) << QList<QRect>{QRect(8, 26, 40, 17), QRect(150, 26, 36, 17)}
            << 0;
    }
    // CaptionIndex returns the index into captions, or −1 when none qualifies.
    void captionIndex() {
        QFETCH(QRect, field);
        QFETCH(QList<QRect>, captions);
        QFETCH(int, index);
        QCOMPARE(CaptionIndex(field, captions), index);
    }

    // The captions over the two-line rows: both rows of them, read in order;
    // the page's title further up is not one of them.
    void headingIndexes() {
        // Captions 1 to 5 sit in two rows just above the list's top at y 86. Caption 0 is the page
        // title at the top.
        const QRect list(2, 86, 336, 240);
        const QList<QRect> captions{QRect(0, 0, 340, 20),   QRect(6, 70, 60, 14),
                                    QRect(6, 56, 60, 14),   QRect(68, 56, 160, 14),
                                    QRect(68, 70, 160, 14), QRect(237, 56, 60, 14)};
        // The upper row (y 56) comes first, left to right: indexes 2, 3 and 5. The lower row (y
        // 70) follows: 1 and 4.
        QCOMPARE(HeadingIndexes(list, captions), (QList<int>{2, 3, 5, 1, 4}));
        // A list far below every caption has no headings.
        QCOMPARE(HeadingIndexes(QRect(2, 186, 336, 40), captions), QList<int>());
    }

    void readPaintedRuns_data() {
        QTest::addColumn<std::vector<PaintedRun>>("runs");
        QTest::addColumn<QString>("text");
        // Runs on one line are read left to right whatever their order in the vector, joined by ",
        // ", with leading blanks trimmed.
        QTest::newRow("cells in column order")
            << std::vector<PaintedRun>{{{140, 12}, 30, QStringLiteral("B")},
                                       {{2, 12}, 20, QStringLiteral("A")},
                                       {{300, 12}, 40, QStringLiteral("   1.234,56")}}
            << "A, B, 1.234,56";
        // "Pago " ends at 2 + 25.5 = 27.5, exactly where "Ωmega" starts, so both join into one
        // cell with no separator. "NP" starts at 80, after a gap, and becomes a cell of its own.
        QTest::newRow("one text in two scripts")
            << std::vector<PaintedRun>{{{2, 12}, 25.5, QStringLiteral("Pago ")},
                                       {{27.5, 12}, 20, QStringLiteral("Ωmega")},
                                       {{80, 12}, 20, QStringLiteral("NP")}}
            << "Pago Ωmega, NP";
        // Lines are ordered by y and joined with a newline, and a run of blanks is dropped.
        QTest::newRow("two lines, blanks dropped")
            << std::vector<PaintedRun>{{{0, 31}, 30, QStringLiteral("Monto: 5,00")},
                                       {{0, 14}, 30, QStringLiteral("Alquiler")},
                                       {{60, 31}, 10, QStringLiteral("  ")}}
            << "Alquiler\nMonto: 5,00";
        QTest::newRow("nothing") << std::vector<PaintedRun>{} << "";
    }
    void readPaintedRuns() {
        QFETCH(std::vector<PaintedRun>, runs);
        QFETCH(QString, text);
        QCOMPARE(ReadPaintedRuns(runs), text);
    }

    // A row reads as what it paints, through the list's accessible cells; its
    // item text stays empty and the empty list's "$" is not read aloud.
    void rowReadsWhatItPaints_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("grid row") << int(RowKind::Grid) << "7, 05/03/2024, 08:30 AM, 1.234,56";
        QTest::newRow("two-line row")
            << int(RowKind::TwoLine) << "05/03/2024, Cliente Uno, 1.234,56\n0001, Factura";
        QTest::newRow("notice card") << int(RowKind::Card) << "Cliente Uno\nMonto: 1.234,56";
    }
    void rowReadsWhatItPaints() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        // The kind comes through as int because RowKind is not registered as a metatype.
        PaintedList painted{RowKind(kind)};
        TNorvaList* list = painted.list;
        const RecordListModel& model = list->Model();
        // The placeholder row reads as a single blank rather than its painted text.
        list->ShowPlaceholder();
        QCOMPARE(model.data(model.index(0), Qt::AccessibleTextRole).toString(),
                 QStringLiteral(" "));
        // (Read through the accessible table only once the rows are in: with no
        // screen reader listening, the table is not told of model changes.)
        list->Clear();

        // The grid reads Installment records; the other two layouts read Document records.
        if (RowKind(kind) == RowKind::Grid) {
            auto g = std::make_shared<Installment>();
            g->giro = 7;
            g->fecha = dt::encodeDate(2024, 3, 5);
            g->hora = dt::encodeTime(8, 30);
            g->monto = core::Currency::fromDouble(1234.56);
            list->AddRecord(g);
        } else {
            auto c = std::make_shared<Document>();
            c->numero = QStringLiteral("0001");
            c->descripcion = QStringLiteral("Cliente Uno");
            c->vence = dt::encodeDate(2024, 3, 5);
            c->saldo = core::Currency::fromDouble(1234.56);
            list->AddRecord(c);
        }
        // The null record stands for a row of another type: every draw callback paints no text for
        // it.
        list->AddRecord(nullptr); // a row of another kind paints no text
        list->SetItemIndex(0);
        // The same text must come both from the accessible cell and from the model's
        // AccessibleTextRole.
        QCOMPARE(rowName(list, 0), text);
        QCOMPARE(model.data(model.index(0), Qt::AccessibleTextRole).toString(), text);
        // The painted text is only for screen readers; the display role and ItemText stay empty.
        QCOMPARE(model.data(model.index(0), Qt::DisplayRole).toString(), QString());
        QCOMPARE(list->ItemText(0), QString());
        // The row with no record reads as a blank, like the placeholder.
        QCOMPARE(rowName(list, 1), QStringLiteral(" "));
    }

    // Every enabled input of the module window (its pages, the configuration
    // page and the new-transaction page among them) and of the notice window
    // has a name, and none is named after another input's caption by mistake.
    void everyInputIsNamed() {
        CompanyFixture company(CompanyFixture::Kind::Demo);
        RecordingMessageBox boxes;
        banktest::Program p;
        int inputs = 0;
        // Both top-level windows are searched: the module window and the notice window.
        for (QWidget* window : {static_cast<QWidget*>(&p.module), static_cast<QWidget*>(&p.notice)})
            for (QWidget* w : window->findChildren<QWidget*>()) {
                // Children that are windows of their own, inputs that are not counted and disabled
                // inputs are skipped.
                if (w->window() != window || !isInput(w) || !w->isEnabled())
                    continue;
                ++inputs;
                // The object name is used as the failure message, so a failure names the unnamed
                // control.
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
                // Drop-downs read their chosen text as their name on this
                // platform and their caption through their label, when they
                // have one; the others read the caption.
                if (!qobject_cast<QComboBox*>(w))
                    QCOMPARE(nameOf(w), w->accessibleName());
                else if (!labelOf(w).isEmpty())
                    QCOMPARE(CaptionName(labelOf(w)), w->accessibleName());
            }
        // The lower bound proves that the loop really reached the windows' inputs, so the test
        // cannot pass with nothing checked.
        QVERIFY(inputs > 25);
    }

    void namedControls_data() {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("name");
        // The new-transaction page.
        QTest::newRow("beneficiary") << "CBeneficiarios"
                                     << "Beneficiario";
        QTest::newRow("total") << "EMonto"
                               << "Monto Total";
        QTest::newRow("count") << "EGiros"
                               << "Nro. Cuotas";
        QTest::newRow("period") << "CBPeriodos"
                                << "Períodos";
        QTest::newRow("time, second part") << "CHoraampm"
                                           << "Hora Aviso";
        QTest::newRow("bank selector") << "CBanco"
                                       << "Banco";
        // The search line of the date page.
        QTest::newRow("to date") << "EFechaHasta"
                                 << "Hasta";
        // The configuration page: fields inside their captions, check boxes
        // without their dot leaders, a picture button named by the page.
        QTest::newRow("inside the caption") << "ERefrescarDatos"
                                            << "Refrescar datos cada Hora(s)";
        QTest::newRow("unit after the field") << "ComboBMinHora"
                                              << "Tiempo de espera";
        QTest::newRow("below the caption") << "EPathSonido"
                                           << "Ruta del archivo de sonido";
        QTest::newRow("check box") << "CDesactivarSonido"
                                   << "Desactivar sonido de aviso";
        QTest::newRow("own name kept") << "BBuscarSonido006"
                                       << "Buscar archivo de sonido";
        // The lists: by the header above them.
        QTest::newRow("bank list") << "NorvaListTransPendiente"
                                   << "Descripcion, Beneficiario, # Cuotas";
        QTest::newRow("installments") << "NorvaListGiros"
                                      << "Cuota #, Fecha Pago, Hora, Monto Cuota";
    }
    void namedControls() {
        QFETCH(QString, objectName);
        QFETCH(QString, name);
        CompanyFixture company(CompanyFixture::Kind::Empty);
        RecordingMessageBox boxes;
        banktest::Program p;
        // A missing object name fails at QVERIFY before any name is compared.
        auto* w = p.module.findChild<QWidget*>(objectName);
        QVERIFY(w);
        QCOMPARE(w->accessibleName(), name);
        // Drop-downs are checked through their label, and through their editable line when they
        // have one; the other controls are checked through their accessible interface.
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // A drop-down's caption reaches the screen reader as its label.
            QCOMPARE(CaptionName(labelOf(combo)), name);
            if (combo->lineEdit())
                QCOMPARE(combo->lineEdit()->accessibleName(), name);
        } else {
            QCOMPARE(nameOf(w), name);
        }
    }

    // The search line's caption says "Banco" on the bank page and "Desde:" on
    // the date page; the selector of the accounts page serves customers and
    // suppliers. The names follow the captions by the time the field has the
    // focus or its caption is painted.
    void namesFollowTheirCaptions() {
        CompanyFixture company(CompanyFixture::Kind::Demo);
        RecordingMessageBox boxes;
        banktest::Program p;
        QWidget* from = p.module.EFechaDesde;
        // On the bank page the caption beside this field says "Banco", and the field takes that
        // name.
        QCOMPARE(from->accessibleName(), QStringLiteral("Banco")); // as laid out

        bank::PendingPage& page = banktest::openDatePage(p);
        QCOMPARE(page.LBusqueda->text(), QStringLiteral("Desde:"));
        // Giving the field focus makes it take the caption's new text, "Desde:", without the
        // colon.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(from, &focusIn);
        QCOMPARE(from->accessibleName(), QStringLiteral("Desde"));

        // Changing the caption text and repainting it is enough for the field's name to follow.
        page.LBusqueda->setText(QStringLiteral("Fecha:"));
        page.LBusqueda->repaint();
        QCOMPARE(from->accessibleName(), QStringLiteral("Fecha"));

        // Back on the bank page, after the caption is repainted, the bank selector's name is
        // "Banco" again.
        banktest::openBankPage(p);
        page.LBusqueda->repaint();
        QCOMPARE(p.module.CBanco->accessibleName(), QStringLiteral("Banco"));

        // A name the window sets itself is its own from then on.
        p.module.CBanco->setAccessibleName(QStringLiteral("Banco de la cuenta"));
        // Even an explicit refresh leaves a name that the window set itself untouched.
        controls::RefreshAccessibleNames(&p.module);
        QCOMPARE(p.module.CBanco->accessibleName(), QStringLiteral("Banco de la cuenta"));
    }

    // A control hidden until its page shows has stood nowhere yet: it takes
    // no caption by place (the page title at the top-left corner), but its
    // own name; the drop-down buttons of the edits say what they open.
    void hiddenControlsAndEditButtons() {
        CompanyFixture company(CompanyFixture::Kind::Empty);
        RecordingMessageBox boxes;
        banktest::Program p;
        bank::PendingPage& page = *p.module.Pending;
        // Before its page is shown the selector already has its own name, "Status", not the title
        // caption near the top-left.
        QCOMPARE(page.CBStatus->accessibleName(), QStringLiteral("Status"));
        // The title label is not made the selector's buddy either before or after the page shows.
        QVERIFY(!page.LTituloPendientes->buddy());
        banktest::openDatePage(p);
        QVERIFY(page.CBStatus->isVisible());
        QCOMPARE(page.CBStatus->accessibleName(), QStringLiteral("Status"));
        QVERIFY(!page.LTituloPendientes->buddy());

        // Each edit holds one button, found by findChild, whose accessible name says what it
        // opens.
        const QList<std::pair<QWidget*, QString>> buttons = {
            {static_cast<QWidget*>(p.module.NewTransaction->EMonto), QStringLiteral("Calculadora")},
            {static_cast<QWidget*>(p.module.EFechaHasta), QStringLiteral("Calendario")}};
        for (const auto& [edit, name] : buttons) {
            auto* button = edit->findChild<QAbstractButton*>();
            QVERIFY(button);
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(button);
            QVERIFY(read);
            QCOMPARE(read->text(QAccessible::Name), name);
        }
    }

    // One caption serves the customer and the supplier selectors, which
    // take turns on the same spot: the one showing has it as name and label.
    void sharedCaptionServesTheShowingSelector() {
        RecordingMessageBox boxes;
        accountstest::Program p;
        Form& m = *p.module;
        // Opening Payables gives the supplier selector the shared caption as name and label, and
        // leaves the customer selector unlabelled; Receivables reverses this.
        p.openPage(accountstest::Payables);
        QCOMPARE(m.CProveedores->accessibleName(), QStringLiteral("Proveedores"));
        QCOMPARE(labelOf(m.CProveedores), QStringLiteral("Proveedores:"));
        QCOMPARE(labelOf(m.CClientes), QString());
        p.openPage(accountstest::Receivables);
        QCOMPARE(m.CClientes->accessibleName(), QStringLiteral("Clientes"));
        QCOMPARE(labelOf(m.CClientes), QStringLiteral("Clientes:"));
        QCOMPARE(labelOf(m.CProveedores), QString());
    }

    // The demo company's bank list reads its transactions cell by cell.
    void windowRowsReadTheirCells() {
        CompanyFixture company(CompanyFixture::Kind::Demo);
        RecordingMessageBox boxes;
        banktest::Program p;
        bank::PendingPage& page = banktest::openBankPage(p);
        // The bank list shows only the chosen bank's transactions, so one is picked before rows
        // are read.
        banktest::chooseBank(p.module.CBanco, QStringLiteral("Banco de Venezuela"));
        TNorvaList* list = page.NorvaListTransPendiente;
        QVERIFY(list->Count() > 0);
        const auto* t = list->RecordAs<bank::TTransReg>(0);
        QVERIFY(t);
        // The first row reads description, beneficiary and number of installments, in that order
        // and separated by commas.
        QCOMPARE(rowName(list, 0),
                 QStringList({t->Descripcion, t->Beneficiario, QString::number(t->NroGiros)})
                     .join(QStringLiteral(", ")));
        QCOMPARE(list->ItemText(0), QString());
    }

    // A notice card reads its two lines; the list is named by the title bar
    // above it, and the name follows the title.
    void noticeCardReadsItsLines() {
        noticetest::useFormats();
        // The clock is fixed so that today's installment below falls due now.
        SetClock clock{2026, 3, 9, 9, 0};
        CompanyFixture company{CompanyFixture::Kind::Empty};
        noticetest::writeSettings(company, {});
        const qint64 t = noticetest::addTransaction(company, QStringLiteral("Alquiler"));
        // Installment number 2 of 1000.0 for today appears on the card as "Cuota #2" and "Monto:
        // 1.000,00".
        noticetest::addInstallment(company, t,
                                   {2, clock.today(), dt::encodeTime(8, 0), 1000.0, 0, 0, false});
        FakeSound sound;
        RecordingMessageBox boxes;
        noticetest::Program p;
        // The two timer handlers are called directly, module first, and after them the notice list
        // has to be visible.
        p.module.TimerEsperaTimer();
        p.notice.Timer2Timer();
        TNorvaList* list = p.notice.NorvaListAvisoPen;
        QVERIFY(list->isVisible());
        list->grab(); // painting the cards sets the title
        // The title label is painted as well, so its text is current before it is compared.
        p.notice.LTitulo->grab();
        QCOMPARE(rowName(list, 0), QStringLiteral("Alquiler - Cuota #2\nMonto: 1.000,00"));
        QCOMPARE(list->ItemText(0), QString());
        // The list's name is the caption form of the title bar's current text, and that text has
        // to begin with "Oper.: 1".
        QCOMPARE(list->accessibleName(), CaptionName(p.notice.LTitulo->text()));
        QVERIFY(list->accessibleName().startsWith(QStringLiteral("Oper.: 1")));
    }
};

// The tests show widgets, so a full GUI application object is created.
QTEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
