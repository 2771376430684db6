#pragma once

#include <QString>

#include <functional>

#include "issuer/list/lista_nfe.h"

namespace tavil::platform::db {
class Connection;
}

// The correction letter and the cancellation of the NF-e selected in Fiscor's list, as the events window
// sends them (no widgets; messages through the message hook).
namespace tavil::issuer {

enum class TDesfechoEventoNFe {
    Recusado,      // refused before any call (the row, or the text: then the memo takes the focus)
    TextoInvalido, // the text's length is out of its limits
    NaoConfirmado, // the authority did not register it
    Falhou,        // the call failed (its error shown): the page stays as it was, the text kept for a retry
    Gravado        // registered and recorded
};

// "&Processar" of "Enviar CC-e": an authorised row only; 15 to 1000 characters after the special ones are
// turned into blanks; the event carries the cleaned text, the issuer's 14 (or, for a CPF issuer, 11) digits
// of the key, the next sequence of the key's letters and the batch of the value drawn from GEN_TB_NFE_CCE_ID.
// 135 or 155: a TB_NFE_CCE row with that drawn value as ID_CORRECAO and the text as typed, "Concluído!".
// Another status: "Carta de Correção Eletrônica não confirmada." with the answer, nothing written. Errors of
// the component reach the caller.
TDesfechoEventoNFe EnviaCartaCorrecao(platform::db::Connection &conexao, const TLinhaNFe &linha,
                                      const QString &correcao);

// The supervisor's password prompt the cancellation asks when NFE_SENHA_CANCELAMENTO is "S".
using TSenhaSupervisor = std::function<bool()>;

// "&Processar" of "Enviar Cancelamento": an authorised row only; 15 to 255 characters after the special ones
// are turned into blanks; the supervisor (NFE_SENHA_CANCELAMENTO "S"); CancelaNFe with the text as typed,
// then the sale's optical prescriptions released; a certificate password error shown as "Senha do certificado
// informada é inválida! Verifique!", any other error with its own text (Falhou). After an accepted
// cancellation the situation query brings the row up to date (status 101).
TDesfechoEventoNFe ProcessaCancelamento(platform::db::Connection &conexao, const TLinhaNFe &linha,
                                        const QString &justificativa,
                                        const TSenhaSupervisor &senhaSupervisor);

} // namespace tavil::issuer
