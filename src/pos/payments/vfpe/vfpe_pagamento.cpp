#include "pos/payments/vfpe/vfpe_pagamento.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/payments/vfpe/cadastro_pos.h"
#include "pos/sat/pdv/tsat.h"

namespace tavil::pos::payments {

using platform::db::Query;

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
    linha.IDFila = idPagamento > 0 ? idPagamento : 0;
    linha.IDPagamentoLocal = idPagamento < 0 ? -idPagamento : 0;
    linha.TipoNumero = 1;
    linha.DescAutorizacao = QStringLiteral("POS-DIGITADO");
    linha.IDCadastroPOS = IdCadastroPOS(conexao, numeroSerie);
    sat::TSat sat(iCaixa, &conexao);
    return sat.GravaVFPe(linha);
}

std::vector<TPagamentoVFPe> ListaPagamentosVFPe(platform::db::Connection &conexao)
{
    Query q(
        conexao,
        QStringLiteral(
            "select v.ID, max(fp.ID_NFVENDA) as ID_NFVENDA, max(fp.VLR_PAGTO) as VLR_PAGTO, "
            "max(s.NUMERO_CFE) as "
            "NUMERO_CFE, max(v.DATA) as DATA, max(v.ID_FILA) as ID_FILA, max(v.ID_RESPOSTA_FISCAL) as "
            "ID_RESPOSTA_FISCAL, max(v.DESC_AUTORIZACAO) as DESC_AUTORIZACAO, max(case when v.ID_FILA is "
            "null "
            "then 'Envio sem internet' else 'Envio com internet' end) as TIPO_ENVIO_INTERNET, max(case when "
            "v.ID_CADASTRO_POS is null then 'TEF' else cp.NUMERO_SERIE end) as NUMERO_SERIE, "
            "sum(coalesce(icms.VLR_BC_ICMS, 0)) as TOT_ICMS from TB_VFPE v left join "
            "TB_NFVENDA_FMAPAGTO_NFCE fp "
            "on fp.ID_NUMPAG = v.ID_NUMPAG left join TB_NFV_ITEM it on it.ID_NFVENDA = fp.ID_NFVENDA left "
            "join "
            "TB_NFV_ITEM_ICMS icms on icms.ID_NFVITEM = it.ID_NFVITEM left join TB_SAT s on s.ID_NFVENDA = "
            "fp.ID_NFVENDA left join TB_CADASTRO_POS cp on cp.ID = v.ID_CADASTRO_POS where s.STATUS = "
            ":STATUS "
            "group by v.ID order by 2 desc, v.ID desc"));
    q.param(QStringLiteral("STATUS")).setString(sat::TSat::getStatusSAT_Autorizado().value(0));
    std::vector<TPagamentoVFPe> r;
    for (q.open(); !q.eof(); q.next()) {
        TPagamentoVFPe p;
        p.ID = int(q.field(QStringLiteral("ID")).asInteger());
        p.ID_NFVENDA = int(q.field(QStringLiteral("ID_NFVENDA")).asInteger());
        p.NUMERO_CFE = int(q.field(QStringLiteral("NUMERO_CFE")).asInteger());
        p.DATA = q.field(QStringLiteral("DATA")).asDateTime();
        p.VLR_PAGTO = q.field(QStringLiteral("VLR_PAGTO")).asCurrency();
        p.TOT_ICMS = q.field(QStringLiteral("TOT_ICMS")).asCurrency();
        p.TIPO_ENVIO_INTERNET = q.field(QStringLiteral("TIPO_ENVIO_INTERNET")).asString().trimmed();
        p.DESC_AUTORIZACAO = q.field(QStringLiteral("DESC_AUTORIZACAO")).asString();
        p.NUMERO_SERIE = q.field(QStringLiteral("NUMERO_SERIE")).asString();
        p.ID_RESPOSTA_FISCAL = q.field(QStringLiteral("ID_RESPOSTA_FISCAL")).asString();
        p.ID_FILA = int(q.field(QStringLiteral("ID_FILA")).asInteger());
        r.push_back(p);
    }
    return r;
}

void GravaFilaVFPe(platform::db::Connection &conexao, int id, int idFila)
{
    platform::db::Transaction t(conexao);
    Query q(conexao, QStringLiteral("update TB_VFPE set ID_FILA = :ID_FILA where ID = :ID"), &t);
    q.param(QStringLiteral("ID_FILA")).setInteger(idFila);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execute();
    t.commit();
}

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
