/*
 * Shows messages and questions as modal Qt message boxes. Both kinds run through onGuiThread, so a
 * worker that asks is blocked until the user has answered. For a question, separate parts of the
 * flags select the icon, the buttons and the default button. The button list also serves to turn
 * the pressed button back into the answer number.
 */
#include "platform/ui/dialog_message_hook.h"

#include "platform/ui/gui_thread.h"

#include <QApplication>
#include <QMessageBox>

namespace tavil::platform {

namespace {

QString lines(const QString &text)
{
    QString t = text;
    // Pairs go first; otherwise "\r\n" would turn into two line breaks. "a\r\nb\rc" becomes
    // "a\nb\nc".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QMessageBox::Icon iconOfKind(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Information:
        break;
    }
    // Information ends here, and so would a value outside the listed kinds.
    return QMessageBox::Information;
}

QMessageBox::Icon iconOfFlags(int flags)
{
    // The icon is one value held in four bits, not a set of separate flags, so it is compared
    // whole. Flags of 0x124 give 0x20 here and 0x4 in buttonsOfFlags.
    switch (flags & 0xF0) {
    case MbIconError:
        return QMessageBox::Critical;
    case MbIconQuestion:
        return QMessageBox::Question;
    case MbIconWarning:
        return QMessageBox::Warning;
    case MbIconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

struct Button
{
    QMessageBox::StandardButton button;
    int answer;
};

// The order matters: ask picks the default button by its position and may fall back on the last
// entry.
std::vector<Button> buttonsOfFlags(int flags)
{
    switch (flags & 0xF) {
    case MbOkCancel:
        return {{QMessageBox::Ok, AnswerOk}, {QMessageBox::Cancel, AnswerCancel}};
    case MbAbortRetryIgnore:
        return {{QMessageBox::Abort, AnswerAbort},
                {QMessageBox::Retry, AnswerRetry},
                {QMessageBox::Ignore, AnswerIgnore}};
    case MbYesNoCancel:
        return {
            {QMessageBox::Yes, AnswerYes}, {QMessageBox::No, AnswerNo}, {QMessageBox::Cancel, AnswerCancel}};
    case MbYesNo:
        return {{QMessageBox::Yes, AnswerYes}, {QMessageBox::No, AnswerNo}};
    case MbRetryCancel:
        return {{QMessageBox::Retry, AnswerRetry}, {QMessageBox::Cancel, AnswerCancel}};
    // Unlisted values get a single OK, so the list is never empty and ask can rely on its last
    // entry.
    default:
        return {{QMessageBox::Ok, AnswerOk}};
    }
}

} // namespace

QString standardMessageCaption(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return QStringLiteral("Aviso");
    case MessageKind::Error:
        return QStringLiteral("Erro");
    case MessageKind::Information:
        break;
    }
    return QStringLiteral("Informação");
}

void DialogMessageHook::showMessage(const QString &text, MessageKind kind, const QString &caption)
{
    // The lambda may capture by reference because onGuiThread returns only after it has run.
    onGuiThread([&] {
        QMessageBox box(iconOfKind(kind), caption.isEmpty() ? standardMessageCaption(kind) : caption,
                        lines(text), QMessageBox::Ok, QApplication::activeWindow());
        box.exec();
        return 0;
    });
}

int DialogMessageHook::ask(const QString &text, const QString &caption, int flags)
{
    return onGuiThread([&] {
        QMessageBox box(iconOfFlags(flags), caption, lines(text), QMessageBox::NoButton,
                        QApplication::activeWindow());
        const std::vector<Button> buttons = buttonsOfFlags(flags);
        for (const Button &b : buttons)
            box.addButton(b.button);
        // The flag of the third button is tested first and wins if both are set. Without either
        // flag the first button is the default.
        const size_t defaultIndex = (flags & MbDefButton3) ? 2 : (flags & MbDefButton2) ? 1 : 0;
        // Asking for the third button of a Yes/No question gives index 2 in a list of 2; no
        // default is set then and the choice is left to Qt.
        if (defaultIndex < buttons.size())
            box.setDefaultButton(buttons[defaultIndex].button);
        const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
        for (const Button &b : buttons)
            if (b.button == pressed)
                return b.answer;
        // Closed with Esc or the title bar: the "cancel" button when there is one, else the last.
        for (const Button &b : buttons)
            if (b.answer == AnswerCancel)
                return b.answer;
        return buttons.back().answer;
    });
}

void installDialogMessageHook()
{
    installMessageHook(std::make_shared<DialogMessageHook>());
}

} // namespace tavil::platform
