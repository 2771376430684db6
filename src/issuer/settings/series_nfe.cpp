#include "issuer/settings/series_nfe.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::issuer {

using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionOptions;

QList<TSerieNFe> CarregaSeriesNFe(Connection &conexao)
{
    Transaction t(conexao, TransactionOptions::readOnlyCommitted());
    Query q(conexao,
            QStringLiteral("select ID_SERMOD, NF_SERIE, NF_MODELO, NF_PROXIMA, NF_TIPO, NF_STATUS "
                           "from TB_NFVENDA_GEN_ID where NF_MODELO = '55' and NF_SERIE not in ('99', '969') "
                           "order by NF_SERIE"),
            &t);
    q.open();
    QList<TSerieNFe> series;
    while (!q.eof()) {
        TSerieNFe s;
        s.idSermod = q.field(0).isNull() ? 0 : q.field(0).asInteger();
        s.serie = q.field(1).asString().trimmed();
        s.modelo = q.field(2).asString().trimmed();
        s.proxima = q.field(3).isNull() ? 0 : q.field(3).asInteger();
        s.tipo = q.field(4).asString();
        s.status = q.field(5).asString();
        series.append(s);
        q.next();
    }
    return series;
}

bool EmitenteIdentificadoPorCPF(Connection &conexao)
{
    Transaction t(conexao, TransactionOptions::readOnlyCommitted());
    Query q(conexao, QStringLiteral("select first 1 CNPJ from TB_EMITENTE order by ID_EMITENTE"), &t);
    q.open();
    return !q.eof() && shared::ApenasNumeros(q.field(0).asString()).size() == 11;
}

std::optional<QString> RecusaInclusaoSerie(const QString &ambiente)
{
    if (ambiente == QLatin1String("1"))
        return std::nullopt;
    return QStringLiteral(
        "Para incluir uma nova Série é necessário configurar o sistema em ambiente de Produção.");
}

QString SerieArmazenada(const QString &serie)
{
    const QString digitos = shared::ApenasNumeros(serie);
    if (digitos.isEmpty())
        return {};
    bool ok = false;
    const qlonglong n = digitos.toLongLong(&ok);
    return ok ? QString::number(n) : digitos;
}

std::optional<TRecusaSerie> ValidaSerieNFe(const TSerieNFe &s, bool emitenteCPF)
{
    if (s.serie.trimmed().isEmpty())
        return TRecusaSerie{QStringLiteral("Campo Série não preenchido."), TCampoSerie::Serie};
    bool numero = false;
    const qlonglong n = shared::ApenasNumeros(s.serie).toLongLong(&numero);
    if (emitenteCPF && (!numero || n < 920 || n > 968))
        return TRecusaSerie{QStringLiteral("A série deve estar dentro da faixa: 920 à 968."),
                            TCampoSerie::Serie};
    if (numero && n >= 890 && n <= 899)
        return TRecusaSerie{QStringLiteral("A série deve estar dentro da faixa: 0 à 889 e 900 à 999."),
                            TCampoSerie::Serie};
    if (s.proxima <= 0)
        return TRecusaSerie{QStringLiteral("Numeração da próxima nota não permitida!"), TCampoSerie::Proxima};
    if (!numero)
        return TRecusaSerie{QStringLiteral("Defina a série!"), TCampoSerie::Serie};
    return std::nullopt;
}

bool GravaSerieNFe(Connection &conexao, const TSerieNFe &s)
{
    try {
        Transaction t(conexao, TransactionOptions::readWrite());
        Query q(conexao, &t);
        if (s.idSermod == 0) {
            q.setSql(
                QStringLiteral("insert into TB_NFVENDA_GEN_ID (ID_SERMOD, NF_SERIE, NF_MODELO, NF_PROXIMA, "
                               "NF_TIPO, NF_STATUS) values (0, :NF_SERIE, :NF_MODELO, :NF_PROXIMA, "
                               ":NF_TIPO, :NF_STATUS)"));
            q.param(QStringLiteral("NF_SERIE")).setString(SerieArmazenada(s.serie));
            q.param(QStringLiteral("NF_MODELO")).setString(shared::ApenasNumeros(s.modelo));
            q.param(QStringLiteral("NF_TIPO")).setString(s.tipo);
        } else {
            q.setSql(QStringLiteral(
                "update TB_NFVENDA_GEN_ID set NF_PROXIMA = :NF_PROXIMA, NF_STATUS = :NF_STATUS "
                "where ID_SERMOD = :ID_SERMOD"));
            q.param(QStringLiteral("ID_SERMOD")).setInteger(s.idSermod);
        }
        q.param(QStringLiteral("NF_PROXIMA")).setInteger(s.proxima);
        q.param(QStringLiteral("NF_STATUS")).setString(s.status);
        q.execute();
        t.commit();
        return true;
    } catch (const platform::db::DbError &) {
        return false;
    }
}

QList<TVendaHomologacao> VendasHomologacao(Connection &conexao)
{
    Transaction t(conexao, TransactionOptions::readOnlyCommitted());
    Query q(
        conexao,
        QStringLiteral("select ID_NFVENDA, NF_NUMERO, NF_SERIE from V_NFV where NF_SERIE in ('99', '969') "
                       "and NF_MODELO = '55' and coalesce(STATUS, '') <> 'C' order by ID_NFVENDA"),
        &t);
    q.open();
    QList<TVendaHomologacao> vendas;
    while (!q.eof()) {
        vendas.append(
            {q.field(0).asInteger(), q.field(1).asString().trimmed(), q.field(2).asString().trimmed()});
        q.next();
    }
    return vendas;
}

TResultadoProducao MudaAmbienteParaProducao(Connection &conexao, const QList<TVendaHomologacao> &vendas,
                                            int idFuncionario, TCancelaVenda cancela)
{
    TResultadoProducao r;
    try {
        Transaction t(conexao, TransactionOptions::readWrite());
        shared::GravaParametroTodasLinhas(conexao, t, QStringLiteral("NFE-AMBIENTE"), QStringLiteral("1"),
                                          QStringLiteral("0-Não utilizado 1-Produção  2-Homologação"));
        t.commit();
        r.ambienteGravado = true;
    } catch (const platform::db::DbError &) {
        return r;
    }
    if (!cancela)
        cancela = [&conexao, idFuncionario](int id) {
            return shared::CancelaNotaFiscal(id, QStringLiteral("NFVENDA"), idFuncionario, false, true,
                                             &conexao);
        };
    for (const TVendaHomologacao &v : vendas) {
        bool ok = false;
        QString motivo = QStringLiteral("o cancelamento não foi gravado");
        try {
            ok = cancela(v.idNFVenda);
        } catch (const std::exception &e) {
            motivo = QString::fromUtf8(e.what());
        }
        if (!ok)
            r.naoCanceladas.append({v, motivo});
    }
    return r;
}

QString MensagemConclusaoProducao(const TResultadoProducao &r)
{
    QString texto;
    if (!r.naoCanceladas.isEmpty()) {
        texto = QStringLiteral("As notas fiscais abaixo não puderam ser canceladas:\r");
        for (const TVendaNaoCancelada &n : r.naoCanceladas)
            texto +=
                QStringLiteral(" - Número %1, série %2: %3\r").arg(n.venda.numero, n.venda.serie, n.motivo);
        texto += QLatin1Char('\r');
    }
    return texto + QStringLiteral("Operação Concluída!\rInclua a Série da Nota que irá utilizar em Produção");
}

bool AjustaSerieHomologacaoCPF(Connection &conexao)
{
    if (!EmitenteIdentificadoPorCPF(conexao))
        return false;
    Transaction t(conexao, TransactionOptions::readWrite());
    Query q(conexao,
            QStringLiteral(
                "update TB_NFVENDA_GEN_ID set NF_SERIE = '969' where NF_MODELO = '55' and NF_SERIE = '99' "
                "and not exists (select 1 from TB_NFVENDA_GEN_ID G where G.NF_MODELO = '55' "
                "and G.NF_SERIE = '969')"),
            &t);
    q.execute();
    const bool mudou = q.rowsAffected() > 0;
    t.commit();
    return mudou;
}

bool GaranteSerieHomologacao(Connection &conexao)
{
    const QString serie = EmitenteIdentificadoPorCPF(conexao) ? QStringLiteral("969") : QStringLiteral("99");
    Transaction t(conexao, TransactionOptions::readWrite());
    Query existe(conexao,
                 QStringLiteral("select first 1 1 from TB_NFVENDA_GEN_ID where NF_MODELO = '55' and "
                                "NF_SERIE in ('99', '969')"),
                 &t);
    existe.open();
    if (!existe.eof()) {
        existe.close();
        t.commit();
        return false;
    }
    existe.close();
    Query q(
        conexao,
        QStringLiteral("insert into TB_NFVENDA_GEN_ID (ID_SERMOD, NF_SERIE, NF_MODELO, NF_PROXIMA, NF_TIPO, "
                       "NF_STATUS) values (0, :SERIE, '55', 1, 'E', 'A')"),
        &t);
    q.param(QStringLiteral("SERIE")).setString(serie);
    q.execute();
    t.commit();
    return true;
}

} // namespace tavil::issuer
