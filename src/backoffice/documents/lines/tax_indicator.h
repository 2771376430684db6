#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class ClientDataSet;
}

// The line's taxes from a tax indicator, the destination state's FCP rate and the ST values of the last
// purchase, without widgets. The line dataset is the invoice's line being edited (put into edit state).
namespace tavil::backoffice::items {

struct TContextoTributacao
{
    QString ufEmitente, ufCliente;
    bool cabecalhoEmEdicao = true;   // the invoice header is in edit or insert state
    bool transferenciaSaida = false; // the line is an exit transfer (the CFOP then stays)
    QString cfopMostrado;            // the CFOP the editor shows
    QStringList cfopsPermitidos;     // the editor's CFOP list
    bool naoContribuinte = false;    // the buyer is not an ICMS contributor
    bool produtoNaoEhServico = true;
    int casasDecPreco = 2;
};

// The customer's state as a column suffix: one of the 27 states, or empty (unknown, "EX" or anything else).
QString UFColuna(const QString &uf);

// POR_FCP_UF_DEST from the product's FCP rate for the customer's state (0 when there is no rate; nothing
// changes unless the header is being edited and the state is known and not "EX"). With `ctiPart` not
// empty only a product whose sharing rate is that one gets a rate.
void AtribuiFCPUFDestino(platform::db::Connection &conexao, platform::dataset::ClientDataSet &linha,
                         const TContextoTributacao &ctx, const QString &ctiPart);

// A rate class's row of TB_TAXA_UF (with its base and CST tables) for a sale: the ICMS base of
// DefineBaseCalculo (the state's own base left out for an unknown state or "EX"), the customer state's
// rate, and the CST of `ufCST` when the customer's state is known (empty when none).
struct TTaxaEstadoLinha
{
    bool encontrada = false;
    QVariant baseCalculada, aliquota;
    QString cst;
};
TTaxaEstadoLinha LeTaxaUF(platform::db::Connection &conexao, const QString &idCti, const QString &ufEmitente,
                          const QString &ufCliente, const QString &ufCST);

// The indicator's taxes on the line: indicator and relief reason, the CFOP with the indicator's operation
// (when allowed), FCP, MVA, rate class, CST/CSOSN by contributor, the state's ICMS rate, base and CST
// from TB_TAXA_UF, internal ST rate, IPI, PIS, COFINS and benefit codes. `indicador` holds the columns of
// V_INDICADORES_TRIBUTACAO.
void AplicaIndicadorTributacao(platform::db::Connection &conexao, platform::dataset::ClientDataSet &linha,
                               const QVariantMap &indicador, const TContextoTributacao &ctx);

// "Valores de ST da última compra": the ST base, value and destination rate of the product's last
// purchase with ST, scaled to the line's quantity. Messages go through the message hook.
enum class TResultadoSTCompra { CSTNaoPermite, SemNotaEntrada, FalhaConsulta, Aplicado };
TResultadoSTCompra AplicaSTUltimaCompra(platform::db::Connection &conexao,
                                        platform::dataset::ClientDataSet &linha, const QString &cstMostrado,
                                        const QString &csosnMostrado);

} // namespace tavil::backoffice::items
