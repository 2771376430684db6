#pragma once

#include <vector>

#include <QString>

#include "shared/persistence/sharing/params_create_json.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared {

// A statement of a run that failed: its position in the run and the message.
struct TFalhaComando
{
    int indice;
    QString erro;
};

// Runs the received statements through their bound forms (traced as text with the trace switch on), in
// one transaction: a failing statement leaves nothing behind and does not stop the run nor undo the
// others. An update that finds no row counts as failed (its row never reached the
// table).
std::vector<TFalhaComando> ExecutarComandosRecebidos(const std::vector<TComandoRecebido *> &comandos,
                                                     platform::db::Connection &conexao);

// The change-log switch of received updates: without `gerarLog` a NAOGERARLOG set to null or 0 becomes 1;
// with it a null becomes 0. Applied to the bound value and to the statement's text; the text also loses
// its line breaks.
void aplicarNaoGerarLog(TComandoRecebido &comando, bool gerarLog);

} // namespace tavil::shared
