#pragma once

#include <QString>

#include "shared/routines/ui/custom_dialog.h"

class QDialog;

// Message dialogs whose buttons carry Portuguese captions, with the caption, help context and default
// button chosen by the caller, and the dialog with "Não mostrar esta mensagem novamente" that lets the
// user silence a recurring hint.
namespace tavil::shared {

// The button kind (TMsgDlgBtn) of a modal result: Yes 6, No 7, OK 1, Cancel 2, Abort 3, Retry 4,
// Ignore 5, All 12, No to all 13, Yes to all 14, Help 0, Close 8. Any other value is a programming error:
// throws std::logic_error "ModalResultToBtn: unknown modalresult " followed by the number.
TMsgDlgBtn ModalResultToBtn(int modalResult);
// The Portuguese caption of a button kind ("&Sim", "&Não", "OK", "Cancelar", "&Abortar", "&Retentar",
// "&Ignorar", "&Todos", "Não para Todos", "Sim para Todos", "&Ajuda", "&Fechar").
QString LegendaBotaoDialogo(TMsgDlgBtn botao);
// The modal result a button kind gives (Help 0: the button does not close the dialog).
int ResultadoBotaoDialogo(TMsgDlgBtn botao);

// The standard message dialog for the message, kind and buttons (a set of TMsgDlgBtn), before any
// relabelling: an icon, the text and the buttons in their creation order along the bottom, each a
// QPushButton with the property "ModalResult", placed by hand (no layout), 75 pixels wide, 8 apart. The
// caller owns it.
QDialog *CriaDialogoMensagem(const QString &mensagem, TMsgDlgType tipo, int botoes);

// Relabels and lays out a dialog made by CriaDialogoMensagem: the caption when `titulo` is not empty, the
// help context (property "HelpContext"), the default button (the one whose result is `resultadoPadrao`,
// also given the focus), each button's caption from the table, and the buttons given one common width
// (the largest of the first button's width and every caption's width plus 16), centred with their
// original gap; a dialog too narrow grows by twice the shortfall plus 16 and the buttons start at 8.
void PreparaDialogo(QDialog *dialogo, const QString &titulo, int contextoAjuda, int resultadoPadrao);

// With `naoMostrar` already set: answers `resultadoPadrao` without showing anything. Else shows the
// prepared dialog with the unchecked box "Não mostrar esta mensagem novamente" under it (left 16, the
// width less 32; the dialog grows by the box's height plus 8, and first widens when the box's caption
// would not fit), sets `naoMostrar` from the box and answers the modal result.
int MensagemComOpcaoNaoMostrar(const QString &titulo, const QString &mensagem, TMsgDlgType tipo, int botoes,
                               int resultadoPadrao, int contextoAjuda, bool &naoMostrar);

} // namespace tavil::shared
