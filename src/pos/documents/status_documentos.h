#pragma once

#include <QColor>
#include <QString>

// The status groups of the consumer documents the point of sale issued (NFC-e, model "65"; CF-e SAT, model
// "59"), the words of the messages about them and the colour of a row of the issued-sales list. Plain
// functions of the status text: the lists are those of the NFC-e statuses (TFuncoesNFCe) and of the SAT
// object (TSat).
namespace tavil::pos {

// NFC-e: authorised "100"; cancelled "101", "135", "151"; voided or denied "102", "110", "301", "302",
// "303"; pending: none of these (an empty status too). The status is compared trimmed.
bool EhNFCeAutorizada(const QString &status);
bool EhNFCeCancelada(const QString &status);
bool EhNFCeInutilizadaDenegada(const QString &status);
bool EhNFCePendente(const QString &status);
// CF-e SAT: authorised "06000", cancelled "07000", voided or denied "00000"; pending: any other.
bool EhSATAutorizado(const QString &status);
bool EhSATCancelado(const QString &status);
bool EhSATInutilizadoDenegado(const QString &status);
bool EhSATPendente(const QString &status);

// "CFe SAT" for model "59", "NFCe" for "65", empty otherwise.
QString NomeDocumento(const QString &modelo);
// The gender ending: "a" for an NFC-e, "o" for a CF-e (otherwise empty). With `aposNenhum`, the form that
// follows "nenhum": "a" for an NFC-e, empty for a CF-e ("nenhuma NFCe", "nenhum CFe SAT").
QString SufixoGenero(const QString &modelo, bool aposNenhum = false);

// The text colour of a list row: green (authorised NFC-e or CF-e), red (cancelled), grey (voided or
// denied), $008691 for any other row issued in contingency, `corTexto` (the window-text colour) otherwise.
QColor CorLinhaVenda(const QString &status, bool contingencia, const QColor &corTexto);

// The captions of the list's popup menu for the current row's model.
struct TLegendasPopup
{
    QString enviar, cancelar, inutilizar, imprimir, alterar, clonar, clonarTodosPendentes;
    bool consultarVisivel = true;
};
TLegendasPopup LegendasPopup(const QString &modelo);

// The refusal of an action on a document cloned and never processed: "Opção não disponível para " +
// NomeDocumento + " clonad" + ending + " e não processad" + ending + "." + line break + "Use a opção "
// + the alter caption without "&" in quotation marks + ".".
QString MensagemClonadaNaoProcessada(const QString &modelo, const QString &legendaAlterar);

} // namespace tavil::pos
