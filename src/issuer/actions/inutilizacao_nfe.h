#pragma once

#include <functional>

#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// The number voiding of Fiscor's "Inutilizar " window without widgets: the checks of "&Processar" and the
// loop of one-number requests.
namespace tavil::issuer {

// What the window holds.
struct TPedidoInutilizacao
{
    QString numeroInicial, numeroFinal, serie, modelo, justificativa;
};

// Where a refusal points the window.
enum class TCampoInutilizacao { Nenhum, NumeroFinal };

// The refusal of a request ("Preencha todos os campos antes de continuar!", "Justificativa
// inválida.\rMínimo 15 caracteres", "Número final não pode ser menor que número inicial!"), empty when it
// may go; `campo` the field to focus.
QString RecusaInutilizacao(const TPedidoInutilizacao &p, TCampoInutilizacao *campo = nullptr);

// Voids one number through fiscal::InutilizaNumeroNFe (the environment of the configuration; the routine
// stores it); the failure's text in `erro` (fiscal::MensagemInutilizacao).
bool InutilizaNumeracaoNFe(platform::db::Connection &conexao, int numero, int serie, int modelo,
                           const QString &justificativa, QString &erro);

// One request per number, ascending; a failure adds "Nota: <n> - Erro: <text>"; a failure saying that the
// number is above the next one stops the loop. `progresso(posicao, total)` before each request. Answers the
// failure lines (empty: every number voided). `inutiliza` replaces the call (default InutilizaNumeracaoNFe).
using TInutilizaNumero = std::function<bool(int numero, QString &erro)>;
QStringList InutilizaFaixa(const TPedidoInutilizacao &p, const TInutilizaNumero &inutiliza,
                           const std::function<void(int posicao, int total)> &progresso = {});

// The closing text: "Processo finalizado com sucesso." or the failures after "Algumas notas não puderam
// ser inutilizadas. Verifique: \r\r\n".
QString MensagemFimInutilizacao(const QStringList &falhas);

} // namespace tavil::issuer
