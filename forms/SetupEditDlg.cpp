/*
 * Builds a setup edit dialog from an EditDef, with one line edit per field keyed by control
 * number, and leaves every decision to the CRecordEditor it owns. Run loads the row and fills the
 * edits from the editor's shown texts before executing the dialog. Typing in name and text fields
 * goes through the editor's Typed, and leaving the name field runs its LeaveName. OK gathers all
 * the texts into Ok and acts on the outcome. m_checking is shared by LeaveName and accept, so a
 * focus change caused by their message boxes does not start another check.
 */
#include "forms/SetupEditDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using setup::FieldDef;
using setup::FieldKind;

namespace {

// Wide enough for a 50-character name in the dialog's font, without making it huge.
constexpr int kNameColumns = 36;
constexpr int kNumberColumns = 12;

} // namespace

CSetupEditDlg::CSetupEditDlg(const setup::EditDef& def, CAppState& state, const CUnitPrefs& units,
                             QStringList listed, Refresh refresh, QWidget* parent,
                             const QString& source)
    : QDialog(parent), m_editor(def, state, units, std::move(listed), source),
      m_refresh(std::move(refresh)) {
    setObjectName(QString::number(def.dialogId));
    setWindowTitle(QString::fromUtf8(def.caption));
    BuildFields();
}

void CSetupEditDlg::BuildFields() {
    auto* layout = new QVBoxLayout(this);
    QGridLayout* grid = nullptr;
    QGroupBox* group = nullptr;
    int row = 0;
    // Every grid gives its labels the same width, so the fields line up across the group box.
    int labelWidth = 0;
    // Measured in the dialog's font over every field, before any grid exists.
    for (const FieldDef& f : m_editor.Def().fields)
        labelWidth =
            std::max(labelWidth, fontMetrics().horizontalAdvance(QString::fromUtf8(f.label)));
    for (const FieldDef& f : m_editor.Def().fields) {
        // Consecutive fields of one group share a group box; the others share plain grids.
        const bool inGroup = f.group != nullptr;
        // A new grid starts at the first field, on entering or leaving a group, or when the group
        // title changes. For example, a field with no group, two in "Size", then one with no group
        // give a plain grid, a group box, then a plain grid.
        if (!grid || inGroup != (group != nullptr) ||
            (group && group->title() != QString::fromUtf8(f.group))) {
            grid = new QGridLayout;
            group = nullptr;
            if (inGroup) {
                group = new QGroupBox(QString::fromUtf8(f.group), this);
                group->setLayout(grid);
                layout->addWidget(group);
            } else {
                layout->addLayout(grid);
            }
            row = 0;
        }
        QWidget* owner = group ? static_cast<QWidget*>(group) : this;
        QHBoxLayout* line = BuildField(f, owner);
        auto* label = new QLabel(QString::fromUtf8(f.label), owner);
        label->setBuddy(m_edits[f.controlId]);
        grid->addWidget(label, row, 0);
        grid->addLayout(line, row, 1);
        grid->setColumnMinimumWidth(0, labelWidth);
        ++row;
    }

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QString::number(setup::kOkButton));
    // As the default button, OK is pressed by Enter in a field, so that path also goes through
    // accept.
    m_ok->setDefault(true);
    m_cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QString::number(setup::kCancelButton));
    connect(buttons, &QDialogButtonBox::accepted, this, &CSetupEditDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSetupEditDlg::reject);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// One field with the unit and note that follow it; the name and text fields check what is typed.
QHBoxLayout* CSetupEditDlg::BuildField(const FieldDef& f, QWidget* owner) {
    auto* edit = new QLineEdit(owner);
    edit->setObjectName(QString::number(f.controlId));
    const QFontMetrics metrics(edit->font());
    const bool text = f.kind == FieldKind::Name || f.kind == FieldKind::Text;
    edit->setMinimumWidth(metrics.averageCharWidth() * (text ? kNameColumns : kNumberColumns));
    // The edit itself refuses characters past maxLength, while Typed shows the warning on reaching
    // it.
    if (f.maxLength > 0)
        edit->setMaxLength(f.maxLength);
    if (f.kind == FieldKind::Key) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    }
    m_edits[f.controlId] = edit;

    // The unit and the note follow the field closely, whatever the width of the others.
    auto* line = new QHBoxLayout;
    line->addWidget(edit);
    const QString unit = m_editor.UnitLabel(f);
    // A unit with its own control number shows in a read-only field five "m" wide; otherwise
    // non-empty unit text shows as a plain label.
    if (f.unitLabelId != 0) {
        auto* unitField = new QLineEdit(unit, owner);
        unitField->setObjectName(QString::number(f.unitLabelId));
        unitField->setReadOnly(true);
        unitField->setFocusPolicy(Qt::NoFocus);
        unitField->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("mmmmm")));
        line->addWidget(unitField);
    } else if (!unit.isEmpty()) {
        line->addWidget(new QLabel(unit, owner));
    }
    if (f.note)
        line->addWidget(new QLabel(QString::fromUtf8(f.note), owner));
    line->addStretch(1);

    // The lambda keeps a reference to the field definition, so the EditDef's fields must outlive
    // the dialog. textEdited fires only for user edits, so setText in OnTextEdited does not call
    // back here.
    if (f.kind == FieldKind::Name || f.kind == FieldKind::Text)
        connect(edit, &QLineEdit::textEdited, this, [this, &f, edit] { OnTextEdited(f, edit); });
    if (f.kind == FieldKind::Name) {
        m_name = edit;
        edit->installEventFilter(this);
    }
    return line;
}

bool CSetupEditDlg::Load() {
    if (m_editor.Load() != CRecordEditor::LoadResult::Ready)
        return false;
    // Runs only after Load returned Ready; Load gives every field a shown text, and Save later
    // compares against these texts.
    for (auto& [id, edit] : m_edits)
        edit->setText(m_editor.Shown(id));
    if (m_name) {
        m_name->setFocus();
        m_name->selectAll();
    }
    return true;
}

bool CSetupEditDlg::Run() {
    // A failed Load has already shown its message, and the dialog is never opened.
    return Load() && exec() == QDialog::Accepted;
}

void CSetupEditDlg::OnTextEdited(const FieldDef& field, QLineEdit* edit) {
    const QString typed = edit->text();
    const QString kept = m_editor.Typed(field, typed);
    if (kept == typed)
        return;
    // The cursor moves back by the number of characters removed. Typing ' after "O" in "OBrien"
    // gives "O'Brien" with the cursor at 2; the kept text is "OBrien" and the cursor returns to 1.
    const int cursor = edit->cursorPosition() - int(typed.size() - kept.size());
    edit->setText(kept);
    edit->setCursorPosition(std::clamp(cursor, 0, int(kept.size())));
}

// Leaving the name field checks it, except on the way to OK (which checks it itself) or Cancel,
// and except when a message box takes the focus away.
bool CSetupEditDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_name && event->type() == QEvent::FocusOut) {
        // Losing focus to another window, such as a message box, or to a popup does not count as
        // leaving the field.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* next = QApplication::focusWidget();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            next != m_ok && next != m_cancel)
            LeaveName();
    }
    return QDialog::eventFilter(watched, event);
}

// A refused name stays as typed and the focus goes back to it, to be corrected.
void CSetupEditDlg::LeaveName() {
    // Skipped while accept or an earlier LeaveName is checking, since the focus change from their
    // message box would otherwise start a second check.
    if (m_checking)
        return;
    m_checking = true;
    const bool accepted = m_editor.LeaveName(m_name->text());
    m_checking = false;
    // Once the focus has finished moving away.
    if (!accepted)
        QTimer::singleShot(0, m_name, [name = m_name] {
            // Runs only if the name edit still exists, because it is the timer's context object.
            name->setFocus();
            name->selectAll();
        });
}

void CSetupEditDlg::accept() {
    // Ignored while a check is running, so an OK pressed during one does not run Ok again.
    if (m_checking)
        return;
    CRecordEditor::Texts typed;
    for (auto& [id, edit] : m_edits)
        typed[id] = edit->text();
    m_checking = true;
    const CRecordEditor::OkOutcome outcome = m_editor.Ok(typed);
    m_checking = false;
    switch (outcome.action) {
    case CRecordEditor::OkOutcome::Accept:
        // The refresh callback runs before QDialog::accept closes the dialog.
        if (m_refresh)
            m_refresh();
        QDialog::accept();
        return;
    case CRecordEditor::OkOutcome::Reject:
        QDialog::reject();
        return;
    case CRecordEditor::OkOutcome::Stay:
        break;
    }
    // On Stay, the name field may receive a quote-free name, and focus returns to the field Ok
    // named, if that field exists.
    if (outcome.nameText && m_name)
        m_name->setText(*outcome.nameText);
    if (auto it = m_edits.find(outcome.focus); it != m_edits.end()) {
        it->second->setFocus();
        it->second->selectAll();
    }
}
