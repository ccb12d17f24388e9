/*
 * Builds the Ride Notes page: one group box holding a caption, a multi-line text box and a
 * read-only count field, laid out on a grid. The page's CRideNotes logic is built over Controls()
 * before any widget exists, and AttachControls is called last, once every control is in place.
 */
#include "rides/PropPgNotes.h"

#include "rides/FormBuilder.h"
#include "rides/RideControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace ride;

CPropPgNotes::CPropPgNotes(const CAppState& app, const CUnitPrefs& units, QWidget* parent)
    : CCranksheetPropPg(kNotesPage, parent), m_notes(Controls(), app, units) {
    auto* outer = new QVBoxLayout(this);
    QGridLayout* grid = nullptr;
    QGroupBox* group = Group(this, QStringLiteral("Ride Notes"), &grid);
    grid->addWidget(Caption(group, QStringLiteral("Notes Field - 1275 Characters Max.")), 0, 0, 1,
                    2);
    auto* text = new QPlainTextEdit(group);
    // The form's rule is that each control carries its number as its object name.
    text->setObjectName(QString::number(kNotesText));
    // Tab moves on to the next control instead of typing a tab character into the note.
    text->setTabChangesFocus(true);
    // The text spans three columns, while column 2 stretches, so the caption and count keep their
    // natural width.
    grid->addWidget(text, 1, 0, 1, 3);
    grid->addWidget(Caption(group, QStringLiteral("Current Character Count")), 2, 0);
    grid->addWidget(ReadOnlyField(group, kNotesCount, 6), 2, 1);
    grid->setColumnStretch(2, 1);
    outer->addWidget(group);
    AttachControls();
}
