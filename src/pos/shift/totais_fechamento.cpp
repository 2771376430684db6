/*
 * Turns the rows of one register movement into the amounts of its closing. CalculaFechamento fills
 * a TTotaisFechamento through helpers that each read one source and write their own fields; the
 * sales are first classified into a form, and the form's treatment then decides which running
 * total they join. The Total methods, ValorLancamento and RetornoCaixaGeral only combine those
 * stored fields, so they need a filled structure and query nothing. The helpers pass on the
 * caller's transaction, so that a closing sees its own uncommitted writes.
 */
#include "pos/shift/totais_fechamento.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "pos/sale_data/le_vendas_movimento.h"
#include "pos/station/pdv.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::pos {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;
using F = TFormaFechamento;

namespace {

// `legenda` holds accented text and is decoded as UTF-8; `campo` is plain ASCII and goes through
// Latin-1.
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
// This checks the number of rows, not their order. descricao() indexes by the enum's value, so a
// new form must go at the same position in both lists or captions shift to the wrong form.
static_assert(std::size(kFormas) == size_t(kFormasFechamento));

// Must not be called with Nenhuma, whose value is one past the last row; LegendaForma and
// CampoForma answer an empty string for it first.
const TDescricaoForma &descricao(F forma)
{
    return kFormas[size_t(forma)];
}

// A movement without a row leaves the register, the fund amounts and the general-cash flag at
// their defaults.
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
    t.Abertura = q.field(1).asCurrency();
    t.Sangria = q.field(2).asCurrency();
    t.Suprimento = q.field(3).asCurrency();
    t.pdvMovimentaCaixaGeral = q.field(4).asString().trimmed() == QLatin1String("S");
}

// Each sales row goes to its form's line, to at most one of the drawer, already-posted or
// switched-off totals, and to cTotalFormas. For example, 200 in cash adds 200 to cTotalLiquido,
// while 150 on debit with a withdrawal of 50 adds 150 to cTotalJaLancado and 50 to cTotalSaque,
// which the drawer formulas later subtract.
void somaFormas(Connection &conexao, Transaction *transacao, const TOpcoesFechamento &opcoes,
                TTotaisFechamento &t)
{
    for (const TFormaVendasMovimento &v :
         FormasVendasMovimento(conexao, transacao, t.movimento, opcoes.consideraPendentes)) {
        const F forma = ClassificaFormaFechamento(v.idForma, v.codigoFiscal, v.descricao);
        const Currency total = v.total;
        // Nenhuma equals the array's size, so it has no line of its own; its amount still reaches
        // cTotalFormas below.
        if (forma != F::Nenhuma)
            t.formas[size_t(forma)] += total;
        if (forma == F::Credito || forma == F::Debito)
            t.cTotalTrocoCartao += v.trocoCartao;
        switch (TratamentoForma(forma)) {
        case TTratamentoForma::JaLancado:
            t.cTotalJaLancado += total;
            if (forma == F::Debito)
                t.cTotalSaque += v.saque;
            break;
        case TTratamentoForma::Gaveta:
            // Both tests are needed: a form such as Dinheiro placed in `desligadas` by mistake
            // still counts toward the drawer.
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
    // Done once after the loop, when the card change is complete. Cash of 200 with 10 of card
    // change shows 190, while cTotalLiquido keeps 200, because the total methods subtract the 10
    // themselves; lowering both would count it twice.
    t.formas[size_t(F::Dinheiro)] -= t.cTotalTrocoCartao;
}

void somaDepositosTrocoSimples(Connection &conexao, Transaction *transacao, TTotaisFechamento &t)
{
    t.cTotalDepositoTrocoSimples = DepositosTrocoCarteiraMovimento(conexao, transacao, t.movimento);
}

// One pass gives the total and two parts of it: receipts on an account linked to a bank account,
// and those on the customers' advances account. The `exists` test keeps a receipt from being
// counted twice when several bank accounts share its ledger account.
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
    // Text that is not a whole number falls back to account 76; a valid number is used as it
    // stands.
    q.param(QStringLiteral("CREDITO")).setInteger(definida ? credito : 76);
    q.open();
    t.Recebimentos = q.field(0).asCurrency();
    t.RecBancos = q.field(1).asCurrency();
    t.RecCredito = q.field(2).asCurrency();
}

} // namespace

TFormaFechamento ClassificaFormaFechamento(int idFmaNfce, const QString &idNfce, const QString &descricao)
{
    // Indexed directly by ID_FMANFCE, so the order matters: 5 gives Prazo and 10 gives Outros.
    // Entry 0 only fills the unused position, since the range test starts at 1.
    static constexpr F porId[] = {F::Nenhuma,      F::Dinheiro,        F::Cheque,          F::Credito,
                                  F::Debito,       F::Prazo,           F::ValeAlimentacao, F::ValeRefeicao,
                                  F::ValePresente, F::ValeCombustivel, F::Outros,          F::TrocoSimples,
                                  F::MercadoPago,  F::Bancryp,         F::Shipay};
    if (idFmaNfce >= 1 && idFmaNfce < int(std::size(porId)))
        return porId[idFmaNfce];
    // Reached only for ids outside 1 to 14. The code wins over the description, and the
    // descriptions must match exactly, accents and case included; callers trim them where needed.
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
    // Takes in Prazo, both cards, Troco Simples, the wallets, bank forms, PIX, fidelity and store
    // credit. A form newly added to the enum lands here too, and so stays out of the drawer until
    // it gets a case.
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
    // Only "N" excludes pending documents; other text keeps them. `desligadas` stays empty, as it
    // comes from the cashier's choices and not from a parameter.
    o.consideraPendentes =
        shared::LeParametro(conexao, QStringLiteral("NFCE_PENDENTES_FECHAMENTO")).trimmed() !=
        QLatin1String("N");
    return o;
}

// Receipts count only for the part that is neither on a bank account nor taken from store credit.
// With 500 net, opening 100, withdrawals 50, card change 10, receipts 80 of which 30 in banks,
// supplies 20, bleeds 200, deposits 5 and credit change 3, the drawer holds 418.
Currency TTotaisFechamento::TotalGaveta() const
{
    return cTotalLiquido + Abertura - cTotalSaque - cTotalTrocoCartao +
           (Recebimentos - RecBancos - RecCredito) + Suprimento - Sangria + cTotalDepositoTrocoSimples +
           cValorTrocoCredito;
}

// Receipts of accounts are left out here. With the amounts of the TotalGaveta example the result
// is 368 when the movement posts to the general cash book, and 448 when it does not, as opening,
// supplies and bleeds then drop out.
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

// In the same example this is 500 - 50 - 10 + 3 = 443.
Currency TTotaisFechamento::ValorLancamento() const
{
    return cTotalLiquido - cTotalSaque - cTotalTrocoCartao + cValorTrocoCredito;
}

// May be negative: opening 100 plus supplies 20 less bleeds 200 gives -80. Then 443 - 80 + 5 of
// deposits equals the 368 of TotalCaixaGeral, a balance to keep when changing any of the three
// formulas.
Currency TTotaisFechamento::RetornoCaixaGeral() const
{
    return pdvMovimentaCaixaGeral ? Abertura + Suprimento - Sangria : Currency();
}

QString CondicaoDocumentosFechamento(bool consideraPendentes)
{
    return CondicaoDocumentosMovimento(consideraPendentes);
}

// Movement 0 answers zeros without touching the database. `t.movimento` has to be set before the
// helpers run, since they take the key from it; they do not read each other's results.
TTotaisFechamento CalculaFechamento(Connection &conexao, int movimento, const TOpcoesFechamento &opcoes,
                                    Transaction *transacao)
{
    TTotaisFechamento t;
    t.movimento = movimento;
    if (movimento == 0)
        return t;
    const QString condicao = CondicaoDocumentosFechamento(opcoes.consideraPendentes);
    leMovimento(conexao, transacao, t);
    somaFormas(conexao, transacao, opcoes, t);
    somaDepositosTrocoSimples(conexao, transacao, t);
    somaRecebimentos(conexao, transacao, t);
    t.cValorTrocoCredito =
        TPdv::ValorTrocoCreditoMovimento(movimento, QStringLiteral(" and ") + condicao, &conexao, transacao);
    return t;
}

} // namespace tavil::pos
