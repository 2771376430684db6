#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

namespace tavil::pos {

struct TContextoAcoes;

// The checks of "&Processar" of the voiding dialog on the typed texts, in order: every field filled, a
// justification of 15 characters once trimmed, the final number not below the initial one. The message,
// empty when the texts pass.
QString RecusaInutilizacao(const QString &numeroInicial, const QString &numeroFinal, const QString &serie,
                           const QString &modelo, const QString &justificativa);

// What a voiding run did: the numbers voided (with the sale that carried each), the line of each number
// refused ("Nota: 11 - Erro: …") and the error that ended the run, if any.
struct TResultadoInutilizacao
{
    QList<int> inutilizadas;
    QList<int> vendas; // the sale of each voided number (a placeholder sale for a number no sale carried)
    QStringList erros;
    QString erroFatal;
};

// Voids the numbers from `inicial` to `final` of series `serie`, one at a time in ascending order
// (TNFCe::InutilizarNFCe, messages off). `progresso` gets (position, count) before each number;
// `aposInutilizar` the sale of each voided number. A refusal is listed and the run goes on, except the
// refusal of a number above the next one, which ends it; anything raised ends it too (erroFatal), the
// numbers voided before it staying voided and listed.
TResultadoInutilizacao InutilizaFaixaNFCe(int inicial, int final, int serie, int modelo,
                                          const QString &justificativa, const QString &sAmbiente,
                                          TContextoAcoes &ctx,
                                          const std::function<void(int posicao, int total)> &progresso = {},
                                          const std::function<void(int idNFVenda)> &aposInutilizar = {});

// The summary shown after a run: empty when every number was voided; else "Algumas notas não puderam ser
// inutilizadas. Verifique: " with the refused lines, and, when the run was ended by an error, that error
// and the numbers voided before it.
QString ResumoInutilizacao(const TResultadoInutilizacao &r);

// "Aguarde. Processando NFCes: i/n".
QString TextoProgressoInutilizacao(int i, int n);

} // namespace tavil::pos
