/*
 * Looks up the national and import rate of each listed product's fiscal code and returns the
 * result as report rows. ConfereNCMIBPT runs two parameterised queries per identifier inside one
 * read-only transaction: the first yields the code and the kind of item, and both of these feed
 * the second, on the rates table. The remaining functions turn a finished row into display text
 * without touching the database, and rely on the tipo, ncmNbs and aliqEncont values set there.
 */
#include "backoffice/registrations/taxdata/ncm_ibpt_check.h"

#include "backoffice/registrations/taxdata/imendes_client.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::backoffice {

std::vector<TLinhaConferenciaIBPT> ConfereNCMIBPT(platform::db::Connection &conexao,
                                                  const QList<int> &identificadores,
                                                  bool apenasNaoEncontrados)
{
    std::vector<TLinhaConferenciaIBPT> linhas;
    // Both queries share this transaction, so it has to be declared before them and outlive their
    // use.
    platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    platform::db::Query produto(conexao, &t);
    produto.setSql(
        QStringLiteral("select tes.DESCRICAO, tes.ID_TIPOITEM, tep.COD_NCM, tep.EXTIPI, tse.COD_NBS from "
                       "TB_EST_IDENTIFICADOR tei "
                       "join TB_ESTOQUE tes on tes.ID_ESTOQUE = tei.ID_ESTOQUE "
                       "left join TB_EST_PRODUTO tep on tep.ID_IDENTIFICADOR = tei.ID_IDENTIFICADOR "
                       "left join TB_EST_SERVICO tse on tse.ID_IDENTIFICADOR = tei.ID_IDENTIFICADOR "
                       "where tei.ID_IDENTIFICADOR = :ID"));
    platform::db::Query ibpt(conexao, &t);
    ibpt.setSql(QStringLiteral("select first 1 ALIQNAC, ALIQIMP from TB_ALIQUOTAS_IBPT "
                               "where CODIGO = :CODIGO and TABELA = :TABELA"));
    for (int id : identificadores) {
        produto.param(QStringLiteral("ID")).setInteger(id);
        produto.open();
        // An identifier without a row is left out of the result, so the list returned can be
        // shorter than the one passed in.
        if (produto.eof()) {
            produto.close();
            continue;
        }
        TLinhaConferenciaIBPT l;
        l.codigo = id;
        l.descricao = produto.field(0).asString();
        // A null item type counts as goods. The flag then selects the column the code comes from
        // and, as tipo 0 or 1, the TABELA value of the rate search.
        const bool servico = produto.field(1).asInteger() == 9 && !produto.field(1).isNull();
        l.tipo = servico ? 1 : 0;
        l.ncmNbs = servico ? produto.field(4).asString() : produto.field(2).asString();
        l.exTipi = servico ? QString() : produto.field(3).asString();
        produto.close();
        bool achou = false;
        // A blank code is not searched at all; the row keeps aliqEncont "N" and counts as not
        // found, so it stays in the filtered report.
        if (!l.ncmNbs.trimmed().isEmpty()) {
            ibpt.param(QStringLiteral("CODIGO")).setString(l.ncmNbs);
            ibpt.param(QStringLiteral("TABELA")).setInteger(l.tipo);
            ibpt.open();
            if (!ibpt.eof()) {
                achou = true;
                l.aliqEncont = QStringLiteral("S");
                l.aliqNac = ibpt.field(0).asCurrency();
                l.aliqImp = ibpt.field(1).asCurrency();
            }
            ibpt.close();
        }
        if (apenasNaoEncontrados && achou)
            continue;
        linhas.push_back(l);
    }
    t.commit();
    return linhas;
}

QString TipoConferenciaIBPT(const TLinhaConferenciaIBPT &linha)
{
    return linha.tipo == 0 ? QStringLiteral("Produto") : QStringLiteral("Serviço");
}

QString CodigoConferenciaIBPT(const TLinhaConferenciaIBPT &linha)
{
    return linha.ncmNbs.trimmed().isEmpty() ? QStringLiteral("Não Cadastrado") : linha.ncmNbs;
}

// Decides by aliqEncont and not by the rate, so a code found with a rate of zero prints as a
// number and not as missing.
QString AliquotaNacionalConferenciaIBPT(const TLinhaConferenciaIBPT &linha)
{
    return linha.aliqEncont == QLatin1String("S") ? NumeroLocalIMendes(linha.aliqNac)
                                                  : QStringLiteral("Não encontrada na tabela do IBPT");
}

} // namespace tavil::backoffice
