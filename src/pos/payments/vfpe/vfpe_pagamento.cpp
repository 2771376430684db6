/*
 * Holds the rules and the database access behind the payment forms: checking the typed
 * confirmation, turning it into a TB_VFPE row and telling what a stored row still lacks. The sign
 * of idPagamento links the two ends: GravaPagamentoPOSVFPe leaves the queue id at 0 for a negative
 * one, SituacaoVFPe reads 0 as sent without internet, and GravaFilaVFPe later fills in the real
 * id.
 */
#include "pos/payments/vfpe/vfpe_pagamento.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/payments/vfpe/cadastro_pos.h"
#include "pos/sat/pdv/tsat.h"

namespace tavil::pos::payments {

using platform::db::Query;

// Returns the index of the first blank field with its message, or -1 with the message cleared.
// Callers use the index to find the input, so the order of the table is part of the contract. Only
// presence is checked: spaces count as blank, but a Bin of "12" passes.
int ConfereConfirmacao(const TConfirmacaoVFPe &c, QString &mensagem)
{
    const std::pair<const QString *, const char *> campos[] = {
        {&c.CodigoAutorizacao, "Informe o código de autorização presente no comprovante do POS."},
        {&c.Bin, "Informe os 6 primeiros dígitos do cartão."},
        {&c.DonoCartao, "Informe o dono do cartão."},
        {&c.DataExpiracao, "Informe a data de validade do cartão."},
        {&c.UltimosQuatro, "Informe os 4 últimos dígitos do cartão."},
        {&c.Nsu, "Informe o NSU (Número Sequencial Único) da transação."},
    };
    for (int i = 0; i < int(std::size(campos)); ++i)
        if (campos[i].first->trimmed().isEmpty()) {
            mensagem = QString::fromUtf8(campos[i].second);
            return i;
        }
    mensagem.clear();
    return -1;
}

// Gives the instalments without the down payment: N_PARCELAS 4 yields 3 with a down payment and 4
// when ENTRADA is "N". Every value other than "N" counts as a down payment, a blank one included.
// An unknown plan yields 0.
int ParcelasVFPe(platform::db::Connection &conexao, const QString &plano)
{
    Query q(conexao,
            QStringLiteral("select first 1 N_PARCELAS, ENTRADA from TB_PARCELAMENTO where DESCRICAO = :D"));
    q.param(QStringLiteral("D")).setString(plano);
    q.open();
    if (q.eof())
        return 0;
    const int n = int(q.field(QStringLiteral("N_PARCELAS")).asInteger());
    return q.field(QStringLiteral("ENTRADA")).asString() != QLatin1String("N") ? n - 1 : n;
}

QStringList PlanosCartaoCE(platform::db::Connection &conexao, bool bEntrada)
{
    Query q(conexao,
            QStringLiteral("select DESCRICAO from TB_PARCELAMENTO where ID_FMAPGTO = 4 and STATUS = 'A' and "
                           "ENTRADA = :ENTRADA order by DESCRICAO"));
    q.param(QStringLiteral("ENTRADA")).setString(bEntrada ? QStringLiteral("S") : QStringLiteral("N"));
    QStringList r;
    for (q.open(); !q.eof(); q.next())
        r << q.field(QStringLiteral("DESCRICAO")).asString();
    return r;
}

int GravaPagamentoPOSVFPe(platform::db::Connection &conexao, int iCaixa, const TConfirmacaoVFPe &c,
                          const QString &administradora, const QString &plano, platform::Currency valor,
                          int idPagamento, const QString &numeroSerie)
{
    sat::TSat::TLinhaVFPe linha;
    linha.CodigoAutorizacao = c.CodigoAutorizacao.trimmed();
    linha.Bin = c.Bin.trimmed();
    linha.DonoCartao = c.DonoCartao.trimmed();
    linha.DataExpiracao = c.DataExpiracao.trimmed();
    linha.InstituicaoFinanceira = administradora.trimmed();
    linha.Parcelas = ParcelasVFPe(conexao, plano);
    linha.UltimosQuatroDigitos = c.UltimosQuatro.trimmed().left(4).toInt();
    linha.ValorPagamento = valor;
    linha.CodigoPagamento = c.Nsu.trimmed();
    // The sign picks the column and the other one gets 0: 57 goes to IDFila as 57, while -12 goes
    // to IDPagamentoLocal as 12.
    linha.IDFila = idPagamento > 0 ? idPagamento : 0;
    linha.IDPagamentoLocal = idPagamento < 0 ? -idPagamento : 0;
    linha.TipoNumero = 1;
    linha.DescAutorizacao = QStringLiteral("POS-DIGITADO");
    linha.IDCadastroPOS = IdCadastroPOS(conexao, numeroSerie);
    sat::TSat sat(iCaixa, &conexao);
    return sat.GravaVFPe(linha);
}

// Here id is the key of the TB_VFPE row and idFila the validator's number; both are plain int, so
// a swapped call would still compile.
void GravaFilaVFPe(platform::db::Connection &conexao, int id, int idFila)
{
    platform::db::Transaction t(conexao);
    Query q(conexao, QStringLiteral("update TB_VFPE set ID_FILA = :ID_FILA where ID = :ID"), &t);
    q.param(QStringLiteral("ID_FILA")).setInteger(idFila);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execute();
    t.commit();
}

// The queue id is tested first: a payment that never reached the validator has to be sent before a
// fiscal answer can be asked for, whatever the answer column holds.
TSituacaoVFPe SituacaoVFPe(const TPagamentoVFPe &p)
{
    if (p.ID_FILA == 0)
        return TSituacaoVFPe::SemInternet;
    if (p.ID_RESPOSTA_FISCAL.trimmed().isEmpty())
        return TSituacaoVFPe::SemVinculoFiscal;
    return TSituacaoVFPe::Finalizado;
}

QString AcaoVFPe(TSituacaoVFPe s)
{
    switch (s) {
    case TSituacaoVFPe::SemInternet:
        return QStringLiteral("Enviar Pagamento");
    case TSituacaoVFPe::SemVinculoFiscal:
        return QStringLiteral("Enviar Confirmação");
    case TSituacaoVFPe::Finalizado:
        return QStringLiteral("Pagamento Ok");
    }
    return {};
}

} // namespace tavil::pos::payments
