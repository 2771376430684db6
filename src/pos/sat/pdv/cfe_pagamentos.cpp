#include "pos/sat/pdv/cfe_pagamentos.h"

#include "pos/sat/cfe.h"
#include "shared/routines/text/code_tables.h"

namespace tavil::pos::sat {

int CodigoAdministradoraCFe(const QString &instituicao)
{
    const QString i = instituicao.trimmed().toUpper();
    if (i == QLatin1String("AMEX"))
        return 3;
    if (i == QLatin1String("CIELO"))
        return 12;
    if (i == QLatin1String("REDECARD"))
        return 25;
    if (i == QLatin1String("TECBAN"))
        return 31;
    return 999; // BANRISUL and any other
}

void PreenchePagamentosCFe(fscCFe::TCFe &cfe, const TDadosVendaPdv &venda)
{
    const QString carteiras = shared::NomeRedeTEF(QStringLiteral("CARDSE"));
    bool trocoLancado = false;
    for (const TPagamentoVendaPdv &pg : venda.pagamentos) {
        if (!pg.formaCadastrada)
            continue;
        fscCFe::TMPCollectionItem &mp = cfe.Pagto.New();
        const QString codigo = pg.codigoFiscal.trimmed();
        bool achou = false;
        mp.cMP = fscCFe::StrToCodigoMP(achou, codigo);
        if (!achou)
            mp.cMP = fscCFe::TfscCodigoMP::mpOutros;
        const QString bandeira = pg.cartao ? pg.cartao->bandeira : QString();
        if ((codigo == QLatin1String("03") || codigo == QLatin1String("04")) &&
            bandeira.trimmed() == carteiras)
            mp.cMP = fscCFe::TfscCodigoMP::mpOutros;
        mp.vMP = pg.valor;
        if (codigo == QLatin1String("01") && !trocoLancado) {
            mp.vMP += venda.cabecalho.troco;
            trocoLancado = true;
        }
        mp.cAdmC = CodigoAdministradoraCFe(pg.instituicaoFinanceira);
    }
}

} // namespace tavil::pos::sat
