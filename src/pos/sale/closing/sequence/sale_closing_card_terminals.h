#pragma once

#include <QString>

#include "platform/core/currency.h"

namespace tavil::shared::tef {
class TProcessoTEF;
}

// The station's card solutions the closing's card step takes its cards through.
namespace tavil::pos::fechamento {

struct TCartaoPOS;
struct TRespostaZoop;

// The card chooser and the forms of the terminals that take one card at a time (the POS form: typed, the
// acquirer's terminal or the POS-terminal server; the Zoop terminal). A card step handed none takes the
// mode "POS" without the chooser, stores no mode, and says "Ainda não disponível nesta versão" for a card
// row (the confirmation stops).
class ITerminaisCartao
{
public:
    virtual ~ITerminaisCartao() = default;
    // Whether the station has a card solution beyond the typed POS (the TEF folders, Zoop settings, the
    // acquirer's key, POS-terminal rows): without one the mode is "POS" and the chooser is not shown.
    virtual bool TemSolucoes() = 0;
    // The chooser: true on OK with the mode and, for "TEF", the client.
    virtual bool EscolheModo(QString &modo, QString &tipoTEF) = 0;
    // The mode chosen, kept in the station's file (FECHAMENTO/TIPOCARTAO).
    virtual void GravaTipoCartao(const QString &valor) = 0;
    // The POS form of one row: true on OK with the answer filled.
    virtual bool PagaPOS(TCartaoPOS &cartao) = 0;
    // The Zoop terminal for a value: true when approved, with the answer filled.
    virtual bool PagaZoop(platform::Currency valor, TRespostaZoop &resposta) = 0;
};

// The station's TEF: started for a client and finalised once the step is over. A card step handed none
// says "Ainda não disponível nesta versão" for the TEF mode, and the TEF cards are neither confirmed nor
// undone after the recording.
class ITefCartoes
{
public:
    virtual ~ITefCartoes() = default;
    // The running TEF when it is active; null when it is not (already finalised).
    virtual shared::tef::TProcessoTEF *Inicia(const QString &tipoTEF) = 0;
    virtual void Finaliza() = 0;
};

} // namespace tavil::pos::fechamento
