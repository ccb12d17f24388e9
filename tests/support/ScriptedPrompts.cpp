#include "tests/support/ScriptedPrompts.h"

using namespace platform;

ScriptedPrompts::ScriptedPrompts() : m_previous(&Prompts()) {
    SetPrompts(this);
}

ScriptedPrompts::~ScriptedPrompts() {
    SetPrompts(nullptr);
}

QStringList ScriptedPrompts::Texts() const {
    QStringList out;
    for (const auto& m : messages)
        out << m.text;
    return out;
}

MsgResult ScriptedPrompts::Message(const QString& text, const QString& caption, MsgIcon icon,
                                   MsgButtons buttons) {
    messages.append({text, caption, icon, buttons});
    if (!answers.empty()) {
        MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgResult::Yes;
    case MsgButtons::RetryCancel:
        return MsgResult::Retry;
    default:
        return MsgResult::Ok;
    }
}

std::optional<QString> ScriptedPrompts::NextFile(const QString& caption) {
    fileCaptions << caption;
    if (fileAnswers.empty())
        return std::nullopt;
    auto r = fileAnswers.front();
    fileAnswers.pop_front();
    return r;
}

std::optional<QString> ScriptedPrompts::OpenFileName(const QString& caption, const QString&,
                                                     const QString&) {
    return NextFile(caption);
}

std::optional<QString> ScriptedPrompts::SaveFileName(const QString& caption, const QString&,
                                                     const QString&) {
    return NextFile(caption);
}
