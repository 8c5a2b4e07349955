#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>
#include <optional>

class QButtonGroup;
class QKeyEvent;
class QLabel;
class QRadioButton;
class QScrollArea;
class QScrollBar;
class clsGlobalParam;
class ctlTabCombo;

namespace tv {

class MaskNumBox;

// What a row of a page's field table declares.
enum class FieldKind {
    Number,         // masked numeric box, bound to its column
    Text,           // text box (Tag "Z" unless told otherwise)
    Date,           // date box "__/__/____" (Tag "Z")
    Combo,          // list (Tag "cbo")
    Check,          // check box (Tag "chk")
    Memo,           // multi-line text box (Tag "Z"): Enter starts a new line
    Caption,        // line caption: regular, left-aligned, wraps
    LineNumber,     // line number such as "A-1": bold, centred
    Heading,        // section heading: bold, left-aligned
    ColumnHeading,  // column heading such as "Elementary": bold, centred
    Option,         // option button of a group: not bound, the page's rules read and set it
};

// One row of a page's field table. Bound fields are named "txt" + column; captions keep the
// name given. Positions and sizes are twips on the page's canvas; a width or height of 0
// sizes a caption to its text.
struct PageField {
    FieldKind kind = FieldKind::Number;
    QString name;        // bound fields: the column; captions: the control name
    QRect rect;          // twips
    QString tag;         // record binding kind and enabling words or grade codes
    QString toolTip;
    QString caption;     // captions, headings, check boxes; may hold "$year$" tokens
    QString format;      // numbers: display format
    int decimals = 2;
    int integerDigits = 7;
    bool allowNegative = true;
    bool enabled = true; // as designed; a Tag holding "disabled" is designed disabled too (unless
                         // the layout's tagDisables is false)
    int tabIndex = -1;   // order of Tab among the fields; -1 keeps the table's order
    int maxLength = 0;   // text boxes
    QStringList items;   // lists
    QString group;       // options: the group whose answers exclude each other
    bool bold = false;   // options: caption in bold
    bool edit = true;    // options: a click is the user's edit (PropChanged)

    static constexpr const char* kAmountFormat = "#,##0.00;(#,##0.00)";
    // A number box's decimals given as those its format shows.
    static constexpr int kFormatDecimals = -1;
    static constexpr const char* kCountFormat = "#,##0;(#,##0)";

    static PageField number(const QString& column, const QRect& twips, const QString& tag = {},
                            const QString& format = QString::fromLatin1(kAmountFormat), int decimals = 2,
                            int integerDigits = 7);
    static PageField text(const QString& column, const QRect& twips, const QString& tag = QStringLiteral("Z"));
    static PageField date(const QString& column, const QRect& twips, const QString& tag = QStringLiteral("Z"));
    static PageField combo(const QString& column, const QRect& twips, const QStringList& items,
                           const QString& tag = QStringLiteral("cbo"));
    static PageField check(const QString& column, const QRect& twips, const QString& caption,
                           const QString& tag = QStringLiteral("chk"));
    // maxLength counts a line break as two characters; 0: no limit.
    static PageField memo(const QString& column, const QRect& twips, int maxLength = 0,
                          const QString& tag = QStringLiteral("Z"));
    static PageField label(const QString& name, const QString& caption, const QRect& twips);
    static PageField lineNumber(const QString& name, const QString& caption, const QRect& twips);
    static PageField heading(const QString& name, const QString& caption, const QRect& twips);
    static PageField columnHeading(const QString& name, const QString& caption, const QRect& twips);
    // An option button named as given; a width or height smaller than its caption needs grows.
    static PageField option(const QString& name, const QString& caption, const QRect& twips, const QString& group);

    // Fluent settings for table rows.
    PageField& tip(const QString& text) { toolTip = text; return *this; }
    PageField& tabAt(int index) { tabIndex = index; return *this; }
    PageField& disabled() { enabled = false; return *this; }
    PageField& noNegative() { allowNegative = false; return *this; }
    PageField& withTag(const QString& text) { tag = text; return *this; }
    PageField& maxChars(int n) { maxLength = n; return *this; }
    PageField& boldText() { bold = true; return *this; }
    // An option whose click only changes what the page shows, never a figure: no PropChanged.
    PageField& notAnEdit() { edit = false; return *this; }

    bool isBound() const { return kind <= FieldKind::Memo; }
};

// One row of a parameter page: a parameter shown twice, its frozen original beside its new
// value. It gives the caption, the row label ("A-1", bold, centred), a "$" mark where the row
// holds money, the Original Value box "txt" + column + "Actual" (grey, never editable, Tag
// "elem;disabled") and the New Value box "txt" + column (Tag "high"), both in the row's format.
// The record binding pairs the two boxes by their names (core/RecordBinding.h).
struct PairRow {
    QString label;
    QString caption;
    QString column;
    QString format;
    int decimals = -1;         // -1: as many as the format shows
    int integerDigits = 0;     // before the point; 0: as many as keep a typed figure exact (at most 9)
    int top = 0;               // the boxes
    int labelTop = -1;         // the caption, row label and "$" mark; -1: the boxes' top
    QSize captionSize;         // empty: the caption fits its text, wrapping before the row label
    int labelLeft = 6100;
    int originalLeft = 6820;
    int newLeft = 8440;
    QString captionTip;        // tool tips; empty: the caption
    QString originalTip;
    QString newTip;
    QRect dollar;              // the "$" mark: left and size (its top is the row's); empty: none
    int tabIndex = -1;         // of the New Value box; the Original Value box takes no focus

    static constexpr int kCaptionLeft = 180;
    static constexpr int kCaptionGap = 60;  // between a caption sized to its text and the row label
    static constexpr int kBoxWidth = 1500;
    static constexpr int kBoxHeight = 300;

    QVector<PageField> fields() const;
    // The column headings "Original Value" and "New Value" above the two box columns.
    static QVector<PageField> headings();
};

// Which enabling rule SetLEAType applies when a page does not replace it.
enum class LeaRule {
    None,    // nothing: the page keeps its designed state
    Words,   // "disabled", and "elem" / "high" against the district type; caption tokens
    ExactWords,  // as Words, but only the district types written exactly "Elem" and "high" close a column
    // As ExactWords with Tags read case-sensitively, but it only closes: a box stays as it was
    // unless its Tag says "disabled" or names the column the district type lacks.
    ClosingWords,
    Grades,  // grade codes in the Tag against the context's grade span; caption tokens
};

// A page declared as data.
struct PageLayout {
    QString name;              // the page control's name, e.g. "ctlATT_SD_1"
    QSize canvas;              // twips
    int frameTop = 0;          // twips from the page's top to its viewport
    QVector<PageField> fields;
    LeaRule rule = LeaRule::Words;
    double fontPointSize = 8.25;
    // False: the fields' designed state is their table's alone; a Tag holding "disabled" is
    // stored and inert (pages whose Tags were never read).
    bool tagDisables = true;
    // True: the canvas is as wide as its view where that is wider than declared, for texts that
    // take the room a wider window gives.
    bool fillsViewWidth = false;
};

// The entry page: builds a declared page (canvas in a scrolling viewport, fields, captions,
// focus sentinels, tab order) and carries the page contract: Enter as Tab, every focused box
// brought fully into view with its text selected, PropChanged on every user edit (and never on
// a write made by code), OnEnter and OnReachEnd from the sentinels, and SetLEAType. Pages
// subclass it with their table and their own rules only.
class EntryPage : public QWidget {
    Q_OBJECT

public:
    explicit EntryPage(const PageLayout& layout, QWidget* parent = nullptr);

    const PageLayout& pageLayout() const { return m_layout; }

    // Page contract.
    // Enables fields for the LEA of the context. The default applies the layout's rule;
    // pages with rules of their own override it, usually calling the base first.
    virtual void SetLEAType(const clsGlobalParam& context);
    // Every control of the page, for the record binding: sentinels, frame, fields, captions.
    QList<QWidget*> Controls() const;
    // The shared residence pair, as decimal text ("0" until set).
    static QString RES_COUNTY_ID();
    static QString RES_SCHOOL_DISTRICT_ID();
    static void setResidence(int countyId, int schoolDistrictId);
    // The residence lines (labels LBLRESCOUNTYID, LBLRESCOUNTYNAME, LBLRESSCHOOLDISTID,
    // LBLRESSCHOOLDISTNAME, where the page has them): the codes, the county as "00", and the
    // open LEA's names of that county, district and report year. Empty texts blank the lines and
    // keep the shared pair; a number also becomes the shared pair. A name that cannot show whole
    // in the room the view gives ends in "…"; its hint and its name for a screen reader are
    // the whole name, and Tab reaches it (after the page's answers) to show it whole.
    void setResidenceLines(const QString& countyId, const QString& districtId, int reportYear);
    // Any other name label of the page (a SELPA's name beside its code) shown as the residence
    // names are: cut only where the view has no room, the whole name in its hint and its name for a
    // screen reader, and reached by Tab while it is cut. The label stands where it is to show.
    void showName(QLabel* label, const QString& name);

    // Fields. The column property: value() reads a numeric box's number (0 when empty),
    // setValue() writes it as code (no PropChanged).
    QWidget* field(const QString& column) const;
    MaskNumBox* numberBox(const QString& column) const;
    QWidget* control(const QString& name) const;  // any control by its name (first one)
    double value(const QString& column) const;
    void setValue(const QString& column, double value);
    QString fieldText(const QString& column) const;
    void setFieldText(const QString& column, const QString& text);
    QStringList columns() const;              // bound columns in table order
    QList<QWidget*> tabOrder() const;         // focusable fields in tab order
    bool hasEnabledField() const;             // a field the focus can reach
    // The control a Tab from the page's start reaches before its end (a box, an answer); none
    // when the Tab would pass the page by.
    QWidget* firstReachedByTab() const;

    // Option buttons. Each group is one Tab stop after the last field, before the end stop; the
    // arrows move within a group and Space chooses the answer that has the focus. An answer
    // that becomes chosen raises optionChosen, whether clicked or set by code; only a click is
    // the user's edit (PropChanged, first). A click on the chosen answer changes nothing. Setting
    // an answer false leaves its group with none chosen and raises nothing.
    QRadioButton* option(const QString& name) const;
    bool isOptionChosen(const QString& name) const;
    void setOptionChosen(const QString& name, bool chosen);
    // An option field made after the page's table (by a shared part of the page), behaving as
    // the table's own; it joins Controls and takes the Tab stop after the others.
    QRadioButton* addOption(const PageField& field);

    // Frame.
    QScrollArea* viewport() const { return m_picParent; }
    QWidget* canvas() const { return m_picChild; }
    QScrollBar* vScroll() const;
    QScrollBar* hScroll() const;
    QWidget* entrySentinel() const { return m_entry; }
    QWidget* exitSentinel() const { return m_exit; }
    // Scrolls so the whole control can be seen (as far as the viewport allows).
    void scrollIntoView(QWidget* control);
    // Puts the focus on the first enabled field; false when there is none.
    bool focusFirstField();

    // Enabling, for SetLEAType and the pages' own rules.
    void resetEnabling();                                   // designed state of every field
    void applyWordRule(const QString& districtType, bool exact);  // only disables
    // Decides every control tagged with grade codes (Tags "Z", "I", "cbo" and "chk" are left alone).
    void applyGradeRule(int lowestGrade, int highestGrade);
    // A page that changes its captions after it is shown calls this: the boxes' names follow them.
    void captionsChanged() { nameControls(); }
    void applyCaptionTokens(int reportYear);                // "$year$", "$pyear$", "$ppyear$"
    // Decides tagged controls by their Tag elements (split at ";"): true enables, false
    // disables, nullopt leaves the control as it is.
    void applyTagRule(const std::function<std::optional<bool>(const QStringList& elements, QWidget* control)>& rule);
    void setFieldEnabled(const QString& column, bool enabled);
    bool isFieldEnabled(const QString& column) const;
    static QStringList tagElements(const QWidget* control);

signals:
    void Change();
    void OnReachEnd();
    void OnEnter();
    void PropChanged();
    // The column the user just edited, for pages whose rules follow an answer.
    void fieldEdited(const QString& column);
    void optionChosen(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* createControl(const PageField& f);
    // An invisible tab stop at an end of the page, calling onFocus when Tab reaches it.
    QWidget* makeSentinel(const QString& name, std::function<void()> onFocus);
    void buildTabOrder();
    // Enter moves on as Tab does (not in a memo); true when the key was taken.
    bool enterAsTab(QWidget* control, const QKeyEvent* key);
    // A caption sized to its text that would run into the next control on its line (the
    // program's font is wider than the one the pages were laid out in) wraps short of it.
    void wrapCaptionsBeforeNeighbours();
    void layoutFrame();
    // Says that a text put into a box was cut to its limit, once the box has taken what fits.
    void tellTextCut(int limit, bool atWord);
    // A cut name takes Tab after the page's answers and shows its whole name beside it while it
    // has the focus.
    void fitName(QLabel* label);
    int namesWidth() const;  // pixels across the canvas the names need whole
    bool showsWholeName(QObject* watched, const QEvent* event);
    void connectEdits(QWidget* control, const QString& column);
    void keepFocusedFieldInView();
    // Names each box for a screen reader by its line's caption and code and its column heading.
    void nameControls();

    PageLayout m_layout;
    QScrollArea* m_picParent = nullptr;
    QWidget* m_picChild = nullptr;
    QWidget* m_picDummy = nullptr;
    int m_contentWidth = 0;  // pixels the fields need across the canvas, with a margin
    QWidget* m_entry = nullptr;
    QWidget* m_exit = nullptr;
    QList<QWidget*> m_controls;             // declared controls in table order
    QMap<QString, QWidget*> m_fieldsByColumn; // upper-cased column
    QList<QWidget*> m_tabOrder;
    QMap<QWidget*, int> m_declared;  // index into the layout's fields
    QMap<QString, QButtonGroup*> m_optionGroups;
    QList<QWidget*> m_addedOptions;
    QWidget* m_lastBeforeExit = nullptr;  // the last stop before the end stop
    bool m_codeWritesOption = false;
    QHash<QLabel*, QString> m_wholeNames;  // the name labels and the names they stand for
    QLabel* m_lastName = nullptr;           // the last of them in the Tab order
};

// The host's side of the contract: OnEnter sends one Tab into the page (only while enterWhen
// answers true, when given), OnReachEnd runs passOn (when given, else steps the strip to the next
// page), PropChanged marks the screen changed.
void connectPageToHost(EntryPage* page, ctlTabCombo* strip, const std::function<void()>& markDirty,
                       const std::function<bool()>& enterWhen = {}, const std::function<void()>& passOn = {});

// The host's layout: the strip at stripTopTwips across the form (less 20 twips), each page
// below it down to 20 twips above the bottom panel.
void layoutEntryPages(QWidget* host, ctlTabCombo* strip, const QList<QWidget*>& pages, int bottomPanelTop,
                      int stripTopTwips = 0);
// The host width at which that layout gives the strip stripWidth pixels.
int hostWidthForStrip(const QWidget* host, int stripWidth);

} // namespace tv
