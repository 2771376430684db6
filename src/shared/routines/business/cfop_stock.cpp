#include "shared/routines/business/cfop_stock.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/parameters/document_routines.h"
#include "shared/routines/parameters/stock_write_off.h"

#include <map>
#include <optional>

namespace tavil::shared {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

const QString kSqlCfop =
    QStringLiteral("select EST_BX, EST_BX_AMBOS, DEV_RET from TB_CFOP_SIS where CFOP = :CFOP");

// The CFOP's row through AbreConsulta: false when there is none or the read failed (reported there).
bool leCfop(NamedQuery &query, const QString &cfop)
{
    return AbreConsulta(query, kSqlCfop, true,
                        [&cfop](Query &q) { q.param(QStringLiteral("CFOP")).setString(cfop); }) &&
           !query.eof();
}

// Whether the CFOP's row marks a return, read directly on the connection (errors reach the caller).
bool devolucaoRetorno(Connection &banco, Transaction *transacao, const QString &cfop)
{
    Query query(banco, kSqlCfop, transacao);
    query.param(QStringLiteral("CFOP")).setString(cfop);
    query.open();
    return !query.eof() && query.field(QStringLiteral("DEV_RET")).asString() == QLatin1String("S");
}

// Digits 2 to 4 of the CFOP, when its first digit is one of `primeiros`.
bool operacaoEm(const QString &cfop, QStringView primeiros, std::initializer_list<const char *> operacoes)
{
    if (cfop.isEmpty() || !primeiros.contains(cfop.at(0)))
        return false;
    const QString operacao = cfop.mid(1, 3);
    for (const char *codigo : operacoes) {
        if (operacao == QLatin1String(codigo))
            return true;
    }
    return false;
}

// Digits 2 to 4 as a number, or -1 when they are not one.
int operacaoNumerica(const QString &cfop)
{
    if (cfop.size() < 3)
        return -1;
    bool ok = false;
    const int valor = cfop.mid(1, 3).toInt(&ok);
    return ok ? valor : -1;
}

// The quantity of an item in the stock unit: a unit with OPERACAO 1 divides by its factor, any other
// multiplies; a missing factor counts as 1.
QString quantidadeConvertida(const QString &item)
{
    return QStringLiteral("cast(case when UM.OPERACAO = 1 then %1.QTD_ITEM / coalesce(UM.CONVERSOR, 1) "
                          "else %1.QTD_ITEM * coalesce(UM.CONVERSOR, 1) end as numeric(18,4))")
        .arg(item);
}

QString sqlItensVenda(bool devolucao)
{
    return QStringLiteral("select I.ID_NFVITEM as ID_ITEM, I.ID_IDENTIFICADOR, I.CFOP, I.EST_BX, "
                          "I.ID_CTAREC_NFCE5949, ICMS.COD_BENEFICIO, ") +
           (devolucao ? quantidadeConvertida(QStringLiteral("I")) : QStringLiteral("I.QTD_ITEM")) +
           QStringLiteral(" as QTD_ITEM from TB_NFV_ITEM I "
                          "join TB_EST_PRODUTO EP on EP.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
                          "left join TB_NFV_ITEM_ICMS ICMS on ICMS.ID_NFVITEM = I.ID_NFVITEM "
                          "left join TB_UNI_MEDIDA UM on UM.UNIDADE = I.UNI_MEDIDA "
                          "where I.ID_NFVENDA = :ID_NFVENDA order by I.ID_NFVITEM");
}

// The items of the purchase invoice with the sale's number, series and model from a supplier named as
// the sale's customer.
QString sqlItensCompraEspelho()
{
    return QStringLiteral("select NCI.ID_NFCITEM as ID_ITEM, NCI.ID_IDENTIFICADOR, NCI.CFOP, NCI.EST_BX, ") +
           quantidadeConvertida(QStringLiteral("NCI")) +
           QStringLiteral(" as QTD_ITEM from TB_NFVENDA NV "
                          "join TB_CLIENTE CLI on CLI.ID_CLIENTE = NV.ID_CLIENTE "
                          "join TB_NFCOMPRA NC on NC.NF_NUMERO = NV.NF_NUMERO and NC.NF_SERIE = NV.NF_SERIE "
                          "and NC.NF_MODELO = NV.NF_MODELO "
                          "join TB_FORNECEDOR FORN on FORN.ID_FORNEC = NC.ID_FORNEC and FORN.NOME = CLI.NOME "
                          "join TB_NFC_ITEM NCI on NCI.ID_NFCOMPRA = NC.ID_NFCOMPRA "
                          "left join TB_UNI_MEDIDA UM on UM.UNIDADE = NCI.UNI_MEDIDA "
                          "where NV.ID_NFVENDA = :ID_NFVENDA order by NCI.ID_NFCITEM");
}

} // namespace

bool ExisteCFOP(const QString &cfop)
{
    const auto query = NovaQuery();
    return leCfop(*query, cfop);
}

bool CFOPDevolucaoRetorno(const QString &cfop)
{
    const auto query = NovaQuery();
    return leCfop(*query, cfop) && query->field(QStringLiteral("DEV_RET")).asString() == QLatin1String("S");
}

bool CfopEhDevolucao(const QString &cfop)
{
    return devolucaoRetorno(ConexaoOuPrincipal(nullptr), TransacaoLeitura, cfop);
}

bool CfopEhDevolucao(Connection &conexao, Transaction *transacao, const QString &cfop)
{
    return devolucaoRetorno(conexao, transacao, cfop);
}

bool CFOPEntradaRemessaRetorno(const QString &cfop)
{
    return operacaoEm(cfop, u"12",
                      {"124", "125", "414", "415", "451", "452", "554", "664", "902", "904", "906", "907",
                       "909", "913", "914", "916", "921", "925"});
}

bool CFOPSaidaRemessaRetorno(const QString &cfop)
{
    return operacaoEm(cfop, u"56",
                      {"124", "125", "414", "415", "451", "452", "554", "664", "665", "902", "903", "904",
                       "906", "907", "909", "913", "914", "916", "925"});
}

bool CFOPSaidaTransferencia(const QString &cfop)
{
    return operacaoEm(cfop, u"56",
                      {"150", "151", "152", "153", "155", "156", "408", "409", "552", "557", "601", "602",
                       "605", "658", "659", "927"});
}

bool CFOPTransporte(const QString &cfop)
{
    const int operacao = operacaoNumerica(cfop);
    return (operacao >= 351 && operacao <= 356) ||
           (cfop.size() >= 3 && cfop.mid(1, 3) == QLatin1String("932"));
}

bool CFOPSubstituicaoTributaria(const QString &cfop)
{
    if (cfop.isEmpty() || !QStringView(u"1256").contains(cfop.at(0)))
        return false;
    const int operacao = operacaoNumerica(cfop);
    return operacao >= 401 && operacao <= 415;
}

bool MovimentaEstoqueItem(int idIdentificador, const QString &cfop, const QString &modulo,
                          const QString &modelo, Connection *conexao, const QString &tipoBaixa, int idItem,
                          Currency quantidade, Transaction *transacao,
                          std::optional<bool> permiteEstoqueNegativo, TFalhaBaixaEstoque *falha)
{
    return BaixaEstoquePorCFOP(ConexaoOuPrincipal(conexao), idIdentificador, cfop, quantidade, modulo, idItem,
                               tipoBaixa, transacao == nullptr, modelo, transacao, permiteEstoqueNegativo,
                               falha);
}

std::vector<TEstoqueRecusado> MovimentaEstoqueNFVenda(int idNFVenda, bool negativa, bool usaTipoItens,
                                                      const QString &modulo, Connection *conexao,
                                                      Transaction *transacao, bool reportaFalhas,
                                                      std::optional<bool> permiteEstoqueNegativo,
                                                      const std::set<int> &itensSemEstoque)
{
    std::vector<TEstoqueRecusado> recusados;
    Connection &banco = ConexaoOuPrincipal(conexao);
    std::optional<Transaction> propria;
    if (!transacao)
        propria.emplace(banco, platform::db::TransactionOptions::readWrite());
    Transaction *emUso = transacao ? transacao : &*propria;

    const auto porId = [idNFVenda](Query &query) {
        query.param(QStringLiteral("ID_NFVENDA")).setInteger(idNFVenda);
        query.open();
    };

    Query convertida(banco,
                     QStringLiteral("select ID_NFVENDA from TB_GR_CONVERTIDO where ID_NFVENDA = :ID_NFVENDA"),
                     emUso);
    porId(convertida);
    if (!convertida.eof() && !usaTipoItens)
        return recusados;

    Query nota(banco, QStringLiteral("select CFOP, NF_MODELO from V_NFV where ID_NFVENDA = :ID_NFVENDA"),
               emUso);
    porId(nota);
    const QString cfopNota = nota.eof() ? QString() : nota.field(QStringLiteral("CFOP")).asString();
    const QString modelo = nota.eof() ? QString() : nota.field(QStringLiteral("NF_MODELO")).asString();

    const bool devolucao = devolucaoRetorno(banco, emUso, cfopNota);

    // The items are moved as they are read, in one transaction: an error part-way leaves nothing moved.
    Query itens(banco, sqlItensVenda(devolucao), emUso);
    porId(itens);
    if (!itens.eof() && RemessaCFOP5949Beneficiada(itens))
        return recusados;
    QString moduloItens = modulo;
    if (itens.eof()) {
        // The mirrored purchase's item keys are ID_NFCITEM: their write-off kind is stamped on them.
        itens.setSql(sqlItensCompraEspelho());
        porId(itens);
        moduloItens = QStringLiteral("NFCOMPRA");
    }
    const bool permiteNegativo =
        permiteEstoqueNegativo ? *permiteEstoqueNegativo : PermiteEstoqueNegativo(banco, emUso);
    // What the earlier items of the invoice moved of each product: a refusal tells the stock the invoice
    // found, before its own items took from it.
    std::map<int, Currency> movido;
    for (; !itens.eof(); itens.next()) {
        const Currency quantidade = itens.field(QStringLiteral("QTD_ITEM")).asCurrency();
        const int idIdentificador = itens.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
        const int idItem = itens.field(QStringLiteral("ID_ITEM")).asInteger();
        if (moduloItens == modulo && itensSemEstoque.count(idItem))
            continue;
        TFalhaBaixaEstoque falha;
        const Currency movimento = negativa ? -quantidade : quantidade;
        if (MovimentaEstoqueItem(idIdentificador, itens.field(QStringLiteral("CFOP")).asString(), moduloItens,
                                 modelo, &banco,
                                 usaTipoItens ? itens.field(QStringLiteral("EST_BX")).asString() : QString(),
                                 idItem, movimento, emUso, permiteNegativo, &falha))
            movido[idIdentificador] += movimento;
        if (reportaFalhas && falha.erroBanco)
            throw *falha.erroBanco;
        if (falha.saldoInsuficiente)
            recusados.push_back(
                {idIdentificador, idItem, *falha.saldoInsuficiente - movido[idIdentificador]});
    }
    itens.close();
    if (propria)
        propria->commit();
    return recusados;
}

std::set<int> LinhasDeCupomNFVenda(Connection &conexao, Transaction &transacao, int idNFVenda)
{
    Query q(conexao,
            QStringLiteral("select I.ID_NFVITEM from TB_NFV_ITEM I where I.ID_NFVENDA = :ID_NFVENDA "
                           "and trim(I.EST_BX) = 'N' and exists (select 1 from TB_CUPOM_NFVENDA L "
                           "where L.ID_NFVENDA = I.ID_NFVENDA)"),
            &transacao);
    q.param(QStringLiteral("ID_NFVENDA")).setInteger(idNFVenda);
    std::set<int> linhas;
    for (q.open(); !q.eof(); q.next())
        linhas.insert(q.field(0).asInteger());
    return linhas;
}

void TrataVendaConvertida(int idNFVenda, Transaction *transacao)
{
    // the caller's transaction brings its own connection
    Connection &banco = transacao ? transacao->connection() : ConexaoOuPrincipal(nullptr);
    if (NotaConvertidaDeCupom(banco, idNFVenda))
        MovimentaEstoqueNFVenda(idNFVenda, false, true, QStringLiteral("NFVENDA"), &banco, transacao);
}

} // namespace tavil::shared
