/*
 * Sets up a CMainFrame built on a CAppState and CUnitPrefs, shown and active, next to a temporary
 * environment and scripted prompts. AddType registers a document type whose views are
 * RecordingViews, which count each ReloadLists, Recompute and Redraw and log the ids of the
 * commands they answer. Open opens a window of a type and returns its view. The shared ride edit
 * state is cleared before each frame is built and again after it is destroyed.
 */
#pragma once
// A main frame on the offscreen platform with temporary settings, scripted prompts, and document
// types whose views record what the frame asks of them.

#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "core/AppState.h"
#include "core/Document.h"
#include "core/DocumentView.h"
#include "core/RideEditState.h"
#include "core/UnitPrefs.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempEnvironment.h"

#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

struct ViewCalls {
    int reloadLists = 0;
    int recompute = 0;
    int redraw = 0;
    std::vector<int> commands;
};

class RecordingView final : public QWidget, public CDocumentView {
public:
    RecordingView(CDocument& doc, QWidget* parent) : QWidget(parent), CDocumentView(doc) {}
    QWidget* ViewWidget() override { return this; }
    void ReloadLists() override { ++calls.reloadLists; }
    void Recompute() override { ++calls.recompute; }
    void Redraw() override { ++calls.redraw; }
    // Answers a command, enabled while *enabled (always when null).
    void Answer(int id, const bool* enabled = nullptr) {
        // The lambda keeps the pointer and reads it at every enabled check, so the caller can flip
        // the flag later; the bool must outlive the view.
        AnswerCommand(
            id, [this, id] { calls.commands.push_back(id); },
            enabled ? CCommandMap::EnabledTest([enabled] { return *enabled; })
                    : CCommandMap::EnabledTest());
    }
    ViewCalls calls;
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        RideEditState().Clear();
        frame = std::make_unique<CMainFrame>(state, units);
        frame->show();
        // Shown, activated and with its events processed, so the frame is the active window before
        // any test starts.
        frame->activateWindow();
        QApplication::processEvents();
    }
    void TearDown() override {
        // Destroys the frame before the edit state is cleared and before the members it was built
        // on go.
        frame.reset();
        RideEditState().Clear();
    }

    // A document type whose views record their calls; views answer the given commands.
    CDocumentTemplate& AddType(int resourceId, const QString& viewClass,
                               std::vector<int> answers = {}) {
        return frame->Documents().CreateType(
            resourceId, QStringLiteral("CTestDoc"), viewClass,
            [] { return std::make_unique<CDocument>(); },
            [answers](CDocument& doc, QWidget* parent) {
                auto* view = new RecordingView(doc, parent);
                for (int id : answers)
                    view->Answer(id);
                return view;
            });
    }

    RecordingView* Open(CDocumentTemplate& type) {
        CChildFrame* child = frame->Documents().OpenNewWindow(type);
        QApplication::processEvents();
        // The cast holds because every type in these tests makes RecordingViews; when no window
        // could be made, this gives nullptr.
        return child ? static_cast<RecordingView*>(child->View()) : nullptr;
    }

    TempEnvironment env;
    ScriptedPrompts prompts;
    CAppState state;
    CUnitPrefs units;
    // Declared last, so it is destroyed before the state and units it was given.
    std::unique_ptr<CMainFrame> frame;
};
