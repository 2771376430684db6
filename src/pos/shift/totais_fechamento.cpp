#include "pos/shift/totais_fechamento.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "pos/station/pdv.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::pos {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;
using F = TFormaFechamento;

namespace {

struct TDescricaoForma
{
    F forma;
    const char *legenda;
    const char *campo;
};

// Captions as the screen shows them and the voucher's field names.
constexpr TDescricaoForma kFormas[] = {
    {F::Prazo, "Prazo R$", "Prazo"},
    {F::Credito, "Cartão de Crédito R$", "Credito"},
    {F::Debito, "Cartão de Débito R$", "Debito"},
    {F::Cheque, "Cheque R$", "Cheque"},
    {F::Dinheiro, "Dinheiro R$", "Dinheiro"},
    {F::ValeAlimentacao, "  Vale Alimentação R$", "ValeAlimentacao"},
    {F::ValeRefeicao, "Vale Refeição R$", "ValeRefeicao"},
    {F::ValePresente, "Vale Presente R$", "ValePresente"},
    {F::ValeCombustivel, "   Vale Combustível R$", "ValeCombustivel"},
    {F::TrocoSimples, "Troco Simples R$", "TrocoSimples"},
    {F::MercadoPago, "Mercado pago R$", "MercadoPago"},
    {F::Bancryp, "Bancryp R$", "Bancryp"},
    {F::Shipay, "ShiPay R$", "Shipay"},
    {F::DepBancario, "Depósito Bancário R$", "DepBancario"},
    {F::PIX, "Pagamento Instantâneo (PIX) R$", "PIX"},
    {F::TransfCartDigi, "Transf. bancária, Carteira Digital R$", "TransfCartDigi"},
    {F::FidelidadeCred, "Fidelidade, Créd. Virtual R$", "FidelidadeCred"},
    {F::CredLoja, "Crédito Loja R$", "CredLoja"},
    {F::Cashback, "Cashback R$", "Cashback"},
    {F::ConexaoItau, "Conexão Itaú(PIX) R$", "ConexaoItau"},
    {F::Condicional, "Condicional R$", "Condicional"},
    {F::Outros, "Outros R$", "Outros"},
};
static_assert(std::size(kFormas) == size_t(kFormasFechamento));

const TDescricaoForma &descricao(F forma)
{
    return kFormas[size_t(forma)];
}

Currency moeda(const Query &q, int coluna)
{
    return q.field(coluna).isNull() ? Currency() : q.field(coluna).asCurrency();
}

// Cancelled (101, 135, 151), voided or denied (102, 110, 301, 302, 303) NFC-e statuses.
const char *const kCondicaoPendentes =
    "(exists (select 1 from TB_NFE xf where xf.ID_NFVENDA = nv.ID_NFVENDA and xf.ID_REGISTRO > 0 and "
    "coalesce(xf.STATUS, '') not in ('101', '135', '151', '102', '110', '301', '302', '303')) or "
    "exists (select 1 from TB_SAT xs where xs.ID_NFVENDA = nv.ID_NFVENDA and xs.ID_REGISTRO > 0 and "
    "coalesce(xs.STATUS, '') not in ('07000', '00000')))";

// Authorised, in contingency, an active CF-e or a management document without NFC-e status.
const char *const kCondicaoAutorizados =
    "(exists (select 1 from TB_NFE xf where xf.ID_NFVENDA = nv.ID_NFVENDA and xf.ID_REGISTRO > 0 and "
    "(xf.STATUS = '100' or exists (select 1 from TB_NFCE_NFVENDA_CONTING xc where xc.ID_NFVENDA = "
    "xf.ID_NFVENDA))) or "
    "exists (select 1 from TB_SAT xs where xs.ID_NFVENDA = nv.ID_NFVENDA and xs.ID_REGISTRO > 0 and "
    "xs.STATUS = '06000') or "
    "(nv.NF_MODELO = 'GR' and not exists (select 1 from TB_NFE xg where xg.ID_NFVENDA = nv.ID_NFVENDA and "
    "coalesce(xg.STATUS, '') not in ('', '0'))))";

void leMovimento(Connection &conexao, Transaction *transacao, TTotaisFechamento &t)
{
    Query q(conexao,
            QStringLiteral("select ID_PDV, VLR_ABERTURA, VLR_SANGRIA, VLR_SUPRIMENTO, MOVIMENTA_CAIXA from "
                           "TB_PDV_MOV where ID_PDV_MOV = :MOV"),
            transacao);
    q.param(QStringLiteral("MOV")).setInteger(t.movimento);
    q.open();
    if (q.eof())
        return;
    t.idPdv = q.field(0).asInteger();
    t.Abertura = moeda(q, 1);
    t.Sangria = moeda(q, 2);
    t.Suprimento = moeda(q, 3);
    t.pdvMovimentaCaixaGeral = q.field(4).asString().trimmed() == QLatin1String("S");
}

void somaFormas(Connection &conexao, Transaction *transacao, const QString &condicao,
                const TOpcoesFechamento &opcoes, TTotaisFechamento &t)
{
    // The card-only change: a sale with change, a card payment and no cash payment gives its change once,
    // on its card payment with the lowest key.
    Query q(
        conexao,
        QStringLiteral(
            "select p.ID_FMANFCE, f.DESCRICAO, f.ID_NFCE, sum(p.VLR_PAGTO), sum(coalesce(s.VLR_SAQUE, 0)), "
            "sum(case when p.ID_FMANFCE in (3, 4) and coalesce(nv.VLR_TROCO, 0) > 0 and p.ID_NUMPAG = "
            "(select min(p2.ID_NUMPAG) from TB_NFVENDA_FMAPAGTO_NFCE p2 where p2.ID_NFVENDA = p.ID_NFVENDA "
            "and p2.ID_FMANFCE in (3, 4)) and not exists (select 1 from TB_NFVENDA_FMAPAGTO_NFCE p3 where "
            "p3.ID_NFVENDA = p.ID_NFVENDA and p3.ID_FMANFCE = 1) then nv.VLR_TROCO else 0 end) "
            "from TB_NFVENDA_FMAPAGTO_NFCE p "
            "join TB_PDV_VENDA pv on pv.ID_NFVENDA = p.ID_NFVENDA "
            "join TB_NFVENDA nv on nv.ID_NFVENDA = p.ID_NFVENDA "
            "left join TB_FORMA_PAGTO_NFCE f on f.ID_FMANFCE = p.ID_FMANFCE "
            "left join TB_NFVENDA_FMAPAGTO_NFCE_SAQUE s on s.ID_NUMPAG = p.ID_NUMPAG "
            "where pv.ID_PDV_MOV = :MOV and coalesce(nv.STATUS, '') not in ('C', 'X') and ") +
            condicao + QStringLiteral(" group by p.ID_FMANFCE, f.DESCRICAO, f.ID_NFCE order by p.ID_FMANFCE"),
        transacao);
    q.param(QStringLiteral("MOV")).setInteger(t.movimento);
    for (q.open(); !q.eof(); q.next()) {
        const F forma = ClassificaFormaFechamento(q.field(0).asInteger(), q.field(2).asString().trimmed(),
                                                  q.field(1).asString().trimmed());
        const Currency total = moeda(q, 3);
        if (forma != F::Nenhuma)
            t.formas[size_t(forma)] += total;
        if (forma == F::Credito || forma == F::Debito)
            t.cTotalTrocoCartao += moeda(q, 5);
        switch (TratamentoForma(forma)) {
        case TTratamentoForma::JaLancado:
            t.cTotalJaLancado += total;
            if (forma == F::Debito)
                t.cTotalSaque += moeda(q, 4);
            break;
        case TTratamentoForma::Gaveta:
            if (opcoes.desligadas.count(forma) && FormaDesligavel(forma))
                t.cTotalDesconsiderado += total;
            else
                t.cTotalLiquido += total;
            break;
        case TTratamentoForma::SoMostrada:
        case TTratamentoForma::Fora:
            break;
        }
        if (forma != F::Condicional)
            t.cTotalFormas += total;
    }
    t.formas[size_t(F::Dinheiro)] -= t.cTotalTrocoCartao;
}

void somaDepositosTrocoSimples(Connection &conexao, Transaction *transacao, TTotaisFechamento &t)
{
    Query q(
        conexao,
        QStringLiteral(
            "select sum(t.VALOR) from TB_NFVENDA_TROCO_SIMPLES t "
            "join TB_PDV_VENDA pv on pv.ID_NFVENDA = t.ID_NFVENDA "
            "where pv.ID_PDV_MOV = :MOV and t.TIPO_OPERACAO = 'D' and ("
            "exists (select 1 from TB_NFE xf where xf.ID_NFVENDA = t.ID_NFVENDA and xf.ID_REGISTRO > 0 and "
            "coalesce(xf.STATUS, '') not in ('102', '110', '101', '135', '151', '301', '302')) or "
            "exists (select 1 from TB_SAT xs where xs.ID_NFVENDA = t.ID_NFVENDA and xs.ID_REGISTRO > 0 and "
            "coalesce(xs.STATUS, '') not in ('07000', '00000')))"),
        transacao);
    q.param(QStringLiteral("MOV")).setInteger(t.movimento);
    q.open();
    t.cTotalDepositoTrocoSimples = moeda(q, 0);
}

void somaRecebimentos(Connection &conexao, Transaction *transacao, TTotaisFechamento &t)
{
    Query q(
        conexao,
        QStringLiteral("select sum(b.VLR_RECEB), sum(case when exists (select 1 from TB_BANCO_CTA bc where "
                       "bc.ID_CTAPLA = b.ID_CTAPLA) then b.VLR_RECEB else 0 end), sum(case when "
                       "b.ID_CTAPLA = :CREDITO then b.VLR_RECEB else 0 end) from TB_PDV_CTAREC_BAIXA pb join "
                       "TB_CTAREC_BAIXA b on b.ID_BAIXA = pb.ID_BAIXA where pb.ID_PDV_MOV = :MOV"),
        transacao);
    q.param(QStringLiteral("MOV")).setInteger(t.movimento);
    // the receipts taken from the customer's store credit settle on the customers' advances account
    bool definida = false;
    const int credito =
        shared::LeParametro(conexao, QStringLiteral("CTA_ADIANT_CLIENTE")).trimmed().toInt(&definida);
    q.param(QStringLiteral("CREDITO")).setInteger(definida ? credito : 76);
    q.open();
    t.Recebimentos = moeda(q, 0);
    t.RecBancos = moeda(q, 1);
    t.RecCredito = moeda(q, 2);
}

} // namespace

TFormaFechamento ClassificaFormaFechamento(int idFmaNfce, const QString &idNfce, const QString &descricao)
{
    static constexpr F porId[] = {F::Nenhuma,      F::Dinheiro,        F::Cheque,          F::Credito,
                                  F::Debito,       F::Prazo,           F::ValeAlimentacao, F::ValeRefeicao,
                                  F::ValePresente, F::ValeCombustivel, F::Outros,          F::TrocoSimples,
                                  F::MercadoPago,  F::Bancryp,         F::Shipay};
    if (idFmaNfce >= 1 && idFmaNfce < int(std::size(porId)))
        return porId[idFmaNfce];
    if (idNfce == QLatin1String("16"))
        return F::DepBancario;
    if (idNfce == QLatin1String("17"))
        return F::PIX;
    if (idNfce == QLatin1String("18"))
        return F::TransfCartDigi;
    if (descricao == QStringLiteral("Fidelidade, Créd. Virtual"))
        return F::FidelidadeCred;
    if (descricao == QStringLiteral("Crédito Loja"))
        return F::CredLoja;
    if (descricao == QStringLiteral("Cashback"))
        return F::Cashback;
    if (descricao == QStringLiteral("Conexão Itaú (PIX)"))
        return F::ConexaoItau;
    if (descricao == QStringLiteral("Condicional"))
        return F::Condicional;
    return F::Nenhuma;
}

TTratamentoForma TratamentoForma(TFormaFechamento forma)
{
    switch (forma) {
    case F::Dinheiro:
    case F::Cheque:
    case F::ValeAlimentacao:
    case F::ValeRefeicao:
    case F::ValePresente:
    case F::ValeCombustivel:
        return TTratamentoForma::Gaveta;
    case F::Outros:
    case F::Cashback:
    case F::ConexaoItau:
    case F::Nenhuma:
        return TTratamentoForma::SoMostrada;
    case F::Condicional:
        return TTratamentoForma::Fora;
    default:
        return TTratamentoForma::JaLancado;
    }
}

bool FormaDesligavel(TFormaFechamento forma)
{
    return forma == F::ValeAlimentacao || forma == F::ValeRefeicao || forma == F::ValePresente ||
           forma == F::ValeCombustivel;
}

QString LegendaForma(TFormaFechamento forma)
{
    return forma == F::Nenhuma ? QString() : QString::fromUtf8(descricao(forma).legenda);
}

QString CampoForma(TFormaFechamento forma)
{
    return forma == F::Nenhuma ? QString() : QString::fromLatin1(descricao(forma).campo);
}

TOpcoesFechamento TOpcoesFechamento::DosParametros(Connection &conexao)
{
    TOpcoesFechamento o;
    o.consideraPendentes =
        shared::LeParametro(conexao, QStringLiteral("NFCE_PENDENTES_FECHAMENTO")).trimmed() !=
        QLatin1String("N");
    return o;
}

Currency TTotaisFechamento::TotalGaveta() const
{
    return cTotalLiquido + Abertura - cTotalSaque - cTotalTrocoCartao +
           (Recebimentos - RecBancos - RecCredito) + Suprimento - Sangria + cTotalDepositoTrocoSimples +
           cValorTrocoCredito;
}

Currency TTotaisFechamento::TotalCaixaGeral() const
{
    if (pdvMovimentaCaixaGeral)
        return cTotalLiquido + Abertura - cTotalSaque - cTotalTrocoCartao + Suprimento - Sangria +
               cTotalDepositoTrocoSimples + cValorTrocoCredito;
    return cTotalLiquido - cTotalSaque - cTotalTrocoCartao + cTotalDepositoTrocoSimples + cValorTrocoCredito;
}

Currency TTotaisFechamento::TotalVendas() const
{
    return cTotalFormas - cTotalTrocoCartao;
}

Currency TTotaisFechamento::ValorLancamento() const
{
    return cTotalLiquido - cTotalSaque - cTotalTrocoCartao + cValorTrocoCredito;
}

Currency TTotaisFechamento::RetornoCaixaGeral() const
{
    return pdvMovimentaCaixaGeral ? Abertura + Suprimento - Sangria : Currency();
}

QString CondicaoDocumentosFechamento(bool consideraPendentes)
{
    return QString::fromLatin1(consideraPendentes ? kCondicaoPendentes : kCondicaoAutorizados);
}

TTotaisFechamento CalculaFechamento(Connection &conexao, int movimento, const TOpcoesFechamento &opcoes,
                                    Transaction *transacao)
{
    TTotaisFechamento t;
    t.movimento = movimento;
    if (movimento == 0)
        return t;
    const QString condicao = CondicaoDocumentosFechamento(opcoes.consideraPendentes);
    leMovimento(conexao, transacao, t);
    somaFormas(conexao, transacao, condicao, opcoes, t);
    somaDepositosTrocoSimples(conexao, transacao, t);
    somaRecebimentos(conexao, transacao, t);
    t.cValorTrocoCredito =
        TPdv::ValorTrocoCreditoMovimento(movimento, QStringLiteral(" and ") + condicao, &conexao, transacao);
    return t;
}

} // namespace tavil::pos
