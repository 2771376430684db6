/*
 * Loads a quotation's items and supplier prices into memory, works out who offered the lowest
 * price per row and writes edited prices back. CarregaAnaliseCotacao reads the suppliers first,
 * because their order fixes the price columns: position j in fornecedores, precos and lidos means
 * the same supplier everywhere. Winners are not stored but derived from precos on each call, so an
 * edited price counts at once. GravaOfertas uses the difference between precos and lidos to choose
 * the rows to write, and makes them equal again after a commit.
 */
#include "backoffice/documents/purchasing/analise.h"

#include <QStringList>

#include "backoffice/documents/purchasing/ordem_dados.h"
#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"

namespace tavil::backoffice::purchasing {

using platform::db::Connection;
using platform::db::Query;

int VencedorLinha(const std::vector<Preco> &precos)
{
    // The starting value is also a limit: a price must be below 999999999 to win. An empty price
    // is skipped, while a price of zero takes part and can win.
    Currency menor(999999999);
    int vencedor = -1;
    for (std::size_t j = 0; j < precos.size(); ++j) {
        if (!precos[j])
            continue;
        if (*precos[j] < menor) {
            menor = *precos[j];
            vencedor = int(j);
        } else if (*precos[j] == menor) {
            // An equal price clears the winner but keeps the minimum, so a later, lower price can
            // still take over: 8, 8, 7 gives column 2, while 10, 8, 8 gives -1.
            vencedor = -1;
        }
    }
    return vencedor;
}

std::vector<int> EmpatesLinha(const std::vector<Preco> &precos)
{
    std::vector<int> colunas;
    if (VencedorLinha(precos) >= 0)
        return colunas;
    // VencedorLinha's -1 doesn't tell a tie from a row without prices, so the minimum is sought
    // again here. Prices 10, 8, 8 give columns 1 and 2; a row without prices gives an empty list.
    std::optional<Currency> menor;
    for (const Preco &p : precos)
        if (p && (!menor || *p < *menor))
            menor = p;
    if (!menor)
        return colunas;
    for (std::size_t j = 0; j < precos.size(); ++j)
        if (precos[j] && *precos[j] == *menor)
            colunas.push_back(int(j));
    return colunas;
}

QString SqlAnaliseCotacao(const std::vector<int> &ids)
{
    // Six fixed columns, 0 to 5, come before the prices. CarregaAnaliseCotacao reads by position,
    // so adding or removing one here means changing its offset of 6.
    QString sql = QStringLiteral("select ORI.ID_PED_COMPRA_COTACAO_ITEM, ORI.ID_IDENTIFICADOR, ORI.QTD_ITEM, "
                                 "ORI.MARCA, EST.DESCRICAO, -1 as VENCEDOR");
    // Each id fills both the supplier filter and the quoted column name. As a single-value
    // subquery it needs at most one offer per supplier and item; without an offer the price comes
    // back null and the item still appears.
    for (int id : ids)
        sql += QStringLiteral(
                   ", (select OFI.VALOR from TB_PED_COMPRA_ORCAM_FORNEC_I OFI where OFI.ID_FORNEC = %1 "
                   "and OFI.TB_PED_COMPRA_ORCAMENTO_ITEM = ORI.ID_PED_COMPRA_COTACAO_ITEM) as \"%1\"")
                   .arg(id);
    sql +=
        QStringLiteral(" from TB_PED_COMPRA_COTACAO_ITEM ORI join TB_EST_IDENTIFICADOR EID on "
                       "EID.ID_IDENTIFICADOR = ORI.ID_IDENTIFICADOR join TB_ESTOQUE EST on EST.ID_ESTOQUE = "
                       "EID.ID_ESTOQUE where ORI.TB_PED_COMPRA_COTACAO = :COTACAO order by "
                       "ORI.ID_PED_COMPRA_COTACAO_ITEM");
    return sql;
}

// The position found is also the supplier's index into each row's precos.
int TAnaliseCotacao::ColunaFornecedor(int idFornecedor) const
{
    for (std::size_t j = 0; j < fornecedores.size(); ++j)
        if (fornecedores[j].idFornecedor == idFornecedor)
            return int(j);
    return -1;
}

std::vector<int> TAnaliseCotacao::LinhasVencidas(int coluna, Currency *total) const
{
    std::vector<int> escolhidas;
    Currency soma;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const TLinhaAnalise &l = linhas[i];
        // The test on coluna must come first: a row without a winner also gives -1, so an unknown
        // supplier would otherwise match it and index precos with -1.
        if (coluna < 0 || VencedorLinha(l.precos) != coluna)
            continue;
        escolhidas.push_back(int(i));
        // The winning column always holds a price, so reading it needs no check. Three units at
        // 2.50 add 7.50.
        soma += Currency(l.qtdItem.units()) * *l.precos[std::size_t(coluna)];
    }
    if (total)
        *total = soma;
    return escolhidas;
}

QStringList TAnaliseCotacao::LinhasSemVencedor() const
{
    QStringList lista;
    for (const TLinhaAnalise &l : linhas) {
        // Covers both ties on the lowest price and rows where nobody gave a price.
        if (VencedorLinha(l.precos) >= 0)
            continue;
        if (lista.size() == 20)
            break;
        lista << QStringLiteral("%1 - %2").arg(l.idIdentificador).arg(l.descricao);
    }
    return lista;
}

// Takes the rows as given without asking who won them, so a supplier can receive a row it lost or
// tied. Positions outside the grid are skipped, and a repeated position gives a repeated line.
std::vector<TItemOrdem> TAnaliseCotacao::LinhasOrdem(int idFornecedor,
                                                     const std::vector<int> &escolhidas) const
{
    const int coluna = ColunaFornecedor(idFornecedor);
    std::vector<TItemOrdem> itens;
    for (int indice : escolhidas) {
        if (indice < 0 || std::size_t(indice) >= linhas.size())
            continue;
        const TLinhaAnalise &l = linhas[std::size_t(indice)];
        TItemOrdem i;
        i.idIdentificador = l.idIdentificador;
        i.qtdItem = l.qtdItem;
        i.prodServ = l.descricao;
        // Without a column or an offer the unit price keeps its default, and the line is still
        // added. The total is computed afterwards because it uses this price.
        if (coluna >= 0 && l.precos[std::size_t(coluna)])
            i.vlrUnit = *l.precos[std::size_t(coluna)];
        i.vlrTotal = TotalLinha(i.qtdItem, i.vlrUnit);
        i.statusGravacao = kLinhaNova;
        itens.push_back(i);
    }
    return itens;
}

TAnaliseCotacao CarregaAnaliseCotacao(Connection &conexao, int idCotacao)
{
    TAnaliseCotacao a;
    a.idCotacao = idCotacao;
    {
        Query q(conexao, QStringLiteral("select PCO.* from TB_PED_COMPRA_COTACAO PCO where "
                                        "PCO.ID_PED_COMPRA_COTACAO = :COTACAO"));
        q.param(QStringLiteral("COTACAO")).setInteger(idCotacao);
        q.open();
        // A quotation that isn't found leaves date, time and description at their defaults; the
        // reads below still run.
        if (!q.eof()) {
            a.dtCotacao = q.field(QStringLiteral("DT_COTACAO")).asDate();
            a.hrCotacao = q.field(QStringLiteral("HR_COTACAO")).asTime();
            a.descricao = q.field(QStringLiteral("DESCRICAO")).asString();
        }
    }
    {
        // distinct keeps a supplier registered twice in the quotation from getting two price
        // columns with the same name. Inactive suppliers stay in the analysis, marked by ativo.
        Query q(conexao,
                QStringLiteral("select distinct CCF.ID_FORNEC, TBF.NOME, TBF.STATUS from "
                               "TB_PED_COMPRA_COTACAO_FORNEC CCF join TB_FORNECEDOR TBF on TBF.ID_FORNEC = "
                               "CCF.ID_FORNEC where CCF.ID_PED_COMPRA_COTACAO = :COTACAO order by "
                               "TBF.NOME"));
        q.param(QStringLiteral("COTACAO")).setInteger(idCotacao);
        for (q.open(); !q.eof(); q.next())
            a.fornecedores.push_back(
                {q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString() == QLatin1String("A")});
    }
    std::vector<int> ids;
    for (const TFornecedorAnalise &f : a.fornecedores)
        ids.push_back(f.idFornecedor);
    Query q(conexao, SqlAnaliseCotacao(ids));
    q.param(QStringLiteral("COTACAO")).setInteger(idCotacao);
    for (q.open(); !q.eof(); q.next()) {
        TLinhaAnalise l;
        l.idItem = q.field(0).asInteger();
        l.idIdentificador = q.field(1).asInteger();
        l.qtdItem = q.field(2).asCurrency();
        l.marca = q.field(3).asString();
        l.descricao = q.field(4).asString();
        for (std::size_t j = 0; j < ids.size(); ++j) {
            // Prices start at position 6; position 5 is the constant VENCEDOR, which isn't read.
            // With two suppliers, fields 6 and 7 fill precos 0 and 1. Null stays an empty price,
            // distinct from zero.
            const platform::db::Field f = q.field(int(6 + j));
            l.precos.push_back(f.isNull() ? Preco() : Preco(f.asCurrency()));
        }
        // The baseline for alterada(): a row just loaded counts as unchanged.
        l.lidos = l.precos;
        a.linhas.push_back(l);
    }
    return a;
}

QString TextoTotalVencidos(int idFornecedor, Currency total)
{
    return QStringLiteral("Total dos itens vencidos pelo fornecedor %1: R$ %2")
        .arg(idFornecedor)
        .arg(platform::FormatFloat(QStringLiteral(",0.00"), total));
}

QString AvisoLinhasSemVencedor(const QStringList &linhas)
{
    return QStringLiteral("Pelo menos um item não será incluído, pois possui mais de um fornecedor com valor "
                          "menor ou em branco:\r") +
           linhas.join(QLatin1Char('\r'));
}

// Expects each row's precos to have an entry for every supplier, as CarregaAnaliseCotacao builds
// them. A changed row has all its columns gone through, not just the edited one.
bool GravaOfertas(Connection &conexao, TAnaliseCotacao &analise, qint16 idFuncionario, const QString &build,
                  QString *erro)
{
    try {
        platform::db::Transaction t(conexao);
        for (const TLinhaAnalise &l : analise.linhas) {
            if (!l.alterada())
                continue;
            for (std::size_t j = 0; j < analise.fornecedores.size(); ++j) {
                const int fornecedor = analise.fornecedores[j].idFornecedor;
                // Asks the database, not lidos, whether the offer exists, because a null in lidos
                // may be either a missing offer or an offer stored without a price. It runs in the
                // same transaction as the writes.
                Query existe(conexao,
                             QStringLiteral("select 1 from TB_PED_COMPRA_ORCAM_FORNEC_I where ID_FORNEC = "
                                            ":FORNEC and TB_PED_COMPRA_ORCAMENTO_ITEM = :ITEM"),
                             &t);
                existe.param(QStringLiteral("FORNEC")).setInteger(fornecedor);
                existe.param(QStringLiteral("ITEM")).setInteger(l.idItem);
                existe.open();
                const bool temOferta = !existe.eof();
                existe.close();
                // Emptying a price that has an offer goes on to the update and stores null; the
                // offer's row is not deleted.
                if (!temOferta && !l.precos[j])
                    continue;
                Query q(
                    conexao,
                    temOferta
                        ? QStringLiteral("update TB_PED_COMPRA_ORCAM_FORNEC_I set VALOR = :VALOR where "
                                         "ID_FORNEC = :FORNEC and TB_PED_COMPRA_ORCAMENTO_ITEM = :ITEM")
                        : QStringLiteral("insert into TB_PED_COMPRA_ORCAM_FORNEC_I "
                                         "(TB_PED_COMPRA_ORCAMENTO_ITEM, ID_FORNEC, VALOR) values (:ITEM, "
                                         ":FORNEC, :VALOR)"),
                    &t);
                q.param(QStringLiteral("FORNEC")).setInteger(fornecedor);
                q.param(QStringLiteral("ITEM")).setInteger(l.idItem);
                if (l.precos[j])
                    q.param(QStringLiteral("VALOR")).setCurrency(*l.precos[j]);
                else
                    q.param(QStringLiteral("VALOR")).setNull();
                q.execute();
            }
        }
        t.commit();
    } catch (const std::exception &e) {
        // The transaction object has already been destroyed without a commit when this handler
        // runs, and lidos is untouched, so the changed rows still count as changed and can be
        // saved again.
        return RegistraFalhaGravacao(conexao, e, build, idFuncionario, erro);
    }
    // Only after the commit do the current prices become the baseline; doing it earlier would make
    // a failed save look done.
    for (TLinhaAnalise &l : analise.linhas)
        l.lidos = l.precos;
    return true;
}

} // namespace tavil::backoffice::purchasing
