#pragma once

#include <QString>
#include <QStringList>

namespace tavil::shared {

// Kind of the standard message dialog.
enum TMsgDlgType : int { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons of the standard message dialog, in the order the dialog creates them.
enum TMsgDlgBtn : int {
    mbYes = 0x1,
    mbNo = 0x2,
    mbOK = 0x4,
    mbCancel = 0x8,
    mbAbort = 0x10,
    mbRetry = 0x20,
    mbIgnore = 0x40,
    mbAll = 0x80,
    mbNoToAll = 0x100,
    mbYesToAll = 0x200,
    mbHelp = 0x400,
    mbClose = 0x800
};

// Results of the buttons beyond platform/ui/modal_result.h (mrOk 1 ... mrNo 7, mrClose 8).
inline constexpr int mrHelp = 9;
inline constexpr int mrAll = 12;
inline constexpr int mrNoToAll = 13;
inline constexpr int mrYesToAll = 14;

// The standard message dialog for the message, kind and buttons (a set of TMsgDlgBtn), with `titulo` as
// its caption when it is not blank, whose buttons get the captions of `legendas` in their creation order
// (the first button the first caption, and so on while the list lasts); shown modally, returns the modal
// result of the button pressed (mrCancel when closed with Esc and a Cancel button exists).
int DialogoPersonalizado(const QString &mensagem, TMsgDlgType tipo, int botoes, const QString &titulo,
                         const QStringList &legendas);

} // namespace tavil::shared
