/*
 * Answers questions about the issuing company, the recorded documents and the products, with a
 * fresh read for each call. Reads through PrimeiraLinha or a directly opened Query let database
 * errors out, while those through primeiroTexto or AbreConsulta turn a failed read into a default
 * answer. The Simples Nacional questions build on each other: OpcaoSimples interprets the stored
 * text, OpcaoSimplesEmitente adds the row lookup, and EmitenteOptanteSimples reduces the result to
 * yes or no. ExisteDocumentoGR also has a side effect, as it can switch on a shared flag.
 */
#include "shared/routines/business/issuer_facts.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/parameters/stock_write_off.h"
#include "shared/routines/references/referential_checks.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/text/documents.h"

namespace tavil::shared {

using platform::db::Connection;
using platform::db::Query;

namespace {

// The first row of a statement opened directly on the connection (errors reach the caller).
struct PrimeiraLinha
{
    // With a null connection the query uses the one ConexaoOuPrincipal supplies and reads in
    // TransacaoLeitura; a connection given by the caller gets no explicit transaction.
    PrimeiraLinha(Connection *conexao, const QString &sql)
        : query(ConexaoOuPrincipal(conexao), sql, conexao ? nullptr : TransacaoLeitura)
    {
        query.open();
    }
    QString texto(const char *campo) const
    {
        // Without a row there is no field to read, so the end test comes first and a missing
        // company gives an empty text.
        return query.eof() ? QString() : query.field(QLatin1String(campo)).asString().trimmed();
    }
    Query query;
};

// The document modules whose tables the last-used questions may read.
bool moduloDocumento(const QString &modulo)
{
    // UltimaNaturezaOperacao and UltimoProdRev build table and column names from the module.
    // Identifiers cannot be bound as parameters, so this test is what keeps other text out of
    // their SQL.
    return modulo == QLatin1String("NFVENDA") || modulo == QLatin1String("NFCOMPRA");
}

// Takes the first column of the first row, so the wanted value must come first in the select. A
// failed read and an empty result both give an empty text, and the caller cannot tell them apart.
QString primeiroTexto(const QString &sql, const VinculaParametros &vincula = {})
{
    const auto query = NovaQuery();
    return AbreConsulta(*query, sql, true, vincula) && !query->eof() ? query->field(0).asString() : QString();
}

} // namespace

QString UfEmitente(Connection *conexao)
{
    return PrimeiraLinha(conexao,
                         QStringLiteral("select first 1 sigla_uf as uf from tb_emitente te "
                                        "inner join tb_cidade_sis tcs on te.id_cidade = tcs.id_cidade"))
        .texto("UF");
}

QString NomeEmitente(Connection *conexao, bool usaRazaoSocial)
{
    const PrimeiraLinha linha(conexao, QStringLiteral("select nome, nome_fanta from tb_emitente"));
    const QString fantasia = linha.texto("NOME_FANTA");
    // A trade name made of blanks counts as empty here, because texto trims it. Without
    // `usaRazaoSocial` the answer then stays empty.
    return fantasia.isEmpty() && usaRazaoSocial ? linha.texto("NOME") : fantasia;
}

QString CnpjEmitente(Connection *conexao)
{
    return PrimeiraLinha(conexao, QStringLiteral("select cnpj from tb_emitente")).texto("CNPJ");
}

TOpcaoSimples OpcaoSimples(const QString &simples)
{
    // an option stored in lower case reads as the form writes it
    const QString texto = simples.trimmed().toUpper();
    if (texto == QLatin1String("S"))
        return TOpcaoSimples::Optante;
    if (texto == QLatin1String("N"))
        return TOpcaoSimples::NaoOptante;
    return TOpcaoSimples::NaoInformada;
}

TOpcaoSimples OpcaoSimplesEmitente(Connection &conexao, platform::db::Transaction *transacao)
{
    Query q(conexao, QStringLiteral("select first 1 SIMPLES from TB_EMITENTE"), transacao);
    q.open();
    if (q.eof())
        return TOpcaoSimples::SemEmpresa;
    // A missing row and a null column are kept apart: the first is SemEmpresa, the second
    // NaoInformada, the same as a text that is neither "S" nor "N".
    return q.field(0).isNull() ? TOpcaoSimples::NaoInformada : OpcaoSimples(q.field(0).asString());
}

bool EmitenteOptanteSimples(Connection &conexao, platform::db::Transaction *transacao)
{
    return OpcaoSimplesEmitente(conexao, transacao) == TOpcaoSimples::Optante;
}

bool TributacaoPeloSimples(TOpcaoSimples opcao, const QString &crt)
{
    return opcao == TOpcaoSimples::Optante && crt.trimmed() == QLatin1String("1");
}

QString RazaoSocialEmitente(Connection &conexao)
{
    platform::db::Query q(conexao, QStringLiteral("select first 1 NOME from TB_EMITENTE"));
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

QString FantasiaEmitente(Connection &conexao)
{
    platform::db::Query q(conexao, QStringLiteral("select NOME_FANTA from V_EMITENTE"));
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

bool UtilizaMultiEmpresa(Connection &conexao)
{
    platform::db::Query q(conexao,
                          QStringLiteral("select first 1 UTILIZA_MULTI_EMPRESA from TB_MULTI_CONFIG"));
    q.open();
    // A missing configuration row counts as not sharing.
    return !q.eof() && q.field(0).asString().trimmed() == QLatin1String("1");
}

bool UFPermiteNotaFormulario()
{
    const auto query = NovaQuery();
    // A failed read or an unregistered company answers true, so the forms are ruled out only when
    // one of the three states below was actually read.
    if (!AbreConsulta(*query, QStringLiteral("select VEM.* from V_EMITENTE VEM")) || query->eof())
        return true;
    const QString uf = query->field(QStringLiteral("UF")).asString().trimmed();
    return uf != QLatin1String("AL") && uf != QLatin1String("MS") && uf != QLatin1String("SC");
}

bool ExisteNFCeEmitidaSC()
{
    if (primeiroTexto(QStringLiteral("select UF from v_emitente")).trimmed() != QLatin1String("SC"))
        return false;
    // The count arrives as text. After a failed read the text is empty, which converts to 0 and so
    // answers false.
    return primeiroTexto(QStringLiteral("select count(1) as numero from tb_nfvenda nf "
                                        "where nf.nf_modelo = '65' and nf.status = 'E'"))
               .toLongLong() > 0;
}

bool ExisteNFCeEmitidaSC(Connection &conexao, platform::db::Transaction *transacao)
{
    Query uf(conexao, QStringLiteral("select first 1 UF from V_EMITENTE"), transacao);
    uf.open();
    if (uf.eof() || uf.field(0).asString().trimmed() != QLatin1String("SC"))
        return false;
    // Looks for one matching row instead of counting them all, so the answer is simply whether the
    // result is empty.
    Query nfce(conexao,
               QStringLiteral("select first 1 1 from TB_NFVENDA where NF_MODELO = '65' and STATUS = 'E'"),
               transacao);
    nfce.open();
    return !nfce.eof();
}

bool ExisteDocumentoGR(Connection *conexao)
{
    // rdb$database is Firebird's one-row system table, so the statement yields a single 'S' when
    // either exists holds and no row otherwise.
    const PrimeiraLinha linha(
        conexao,
        QStringLiteral("select first 1 'S' as PVG from rdb$database where "
                       "(exists (select first 1 id_nfvenda from tb_nfvenda where nf_modelo = 'GR')) or "
                       "(exists (select first 1 id_nfvenda from tb_gr_convertido))"));
    const bool existe = linha.texto("PVG") == QLatin1String("S");
    // The flag is switched on here but never off: a false answer leaves it as it was.
    if (existe)
        DefineDocumentosGRAtivos(true);
    return existe;
}

bool ExisteVendaModelo77(Connection *conexao)
{
    // The temporary lives until the end of the full expression, so its query is still open when
    // eof is read.
    return !PrimeiraLinha(conexao,
                          QStringLiteral("select first 1 id_nfvenda from tb_nfvenda where nf_modelo = '77'"))
                .query.eof();
}

bool ExisteSerieNFeAtiva(const QString &serie, const QString &modelo)
{
    QString sql =
        QStringLiteral("select (NVG.NF_SERIE ||'/'|| NVG.NF_MODELO) AS SERIEMODELO, NVG.* "
                       "from TB_NFVENDA_GEN_ID NVG where NVG.NF_STATUS = 'A' and NVG.NF_MODELO = :MODELO");
    // The condition is added under the same test that later binds SERIE; the two must change
    // together, or the statement and its parameters no longer match.
    if (!serie.isEmpty())
        sql += QStringLiteral(" and NVG.NF_SERIE = :SERIE");
    const auto query = NovaQuery();
    const bool aberta = AbreConsulta(*query, sql, true, [&](Query &q) {
        q.param(QStringLiteral("MODELO")).setString(modelo.isEmpty() ? QStringLiteral("55") : modelo);
        if (!serie.isEmpty())
            q.param(QStringLiteral("SERIE")).setString(serie);
    });
    // A failed read answers false at once, without looking at the environment setting.
    if (!aberta)
        return false;
    // The statement already filters by model, so this can hold only when model 55 was asked for,
    // by name or by default. A request for "65" goes on to the environment test even when it finds
    // an active series.
    if (!query->eof() && query->field(QStringLiteral("NF_MODELO")).asString() == QLatin1String("55"))
        return true;
    return LeParametro(ConexaoOuPrincipal(nullptr), QStringLiteral("NFE-AMBIENTE")) == QLatin1String("2");
}

QString UltimaNaturezaOperacao(const QString &modulo)
{
    if (!moduloDocumento(modulo))
        return QString();
    // The module names both the table and its key: "NFVENDA" gives TB_NFVENDA and ID_NFVENDA.
    // Documents without a matching nature of operation drop out in the join, so the newest
    // document that has one answers.
    QString sql = QStringLiteral("select first 1 TNO.DESCRICAO from TB_") + modulo +
                  QStringLiteral(" TNV join TB_NAT_OPERACAO TNO on TNO.ID_NATOPE = TNV.ID_NATOPE "
                                 "where TNO.ID_NATOPE > 0 ");
    if (modulo == QLatin1String("NFVENDA"))
        sql += QStringLiteral(" and TNV.ENT_SAI = 1");
    sql += QStringLiteral(" order by TNV.ID_") + modulo + QStringLiteral(" desc");
    return primeiroTexto(sql);
}

QString UltimoProdRev(const QString &modulo)
{
    if (!moduloDocumento(modulo))
        return QString();
    // No filter on the flag itself: when the newest document has it blank, the answer is blank and
    // no older document is consulted.
    QString sql = QStringLiteral("select first 1 TNV.PROD_REV from TB_") + modulo + QStringLiteral(" TNV ");
    if (modulo == QLatin1String("NFVENDA"))
        sql += QStringLiteral(" where TNV.ENT_SAI = 1");
    sql += QStringLiteral(" order by TNV.ID_") + modulo + QStringLiteral(" desc");
    return primeiroTexto(sql);
}

bool ProdutoNaoEhServico(int idEstoque)
{
    const auto query = NovaQuery();
    if (!AbreConsulta(*query, QStringLiteral("select ID_TIPOITEM from TB_ESTOQUE where ID_ESTOQUE = :ID"),
                      true, [idEstoque](Query &q) { q.param(QStringLiteral("ID")).setInteger(idEstoque); }) ||
        query->eof())
        return false;
    bool ok = false;
    const int tipo = query->field(0).asString().toInt(&ok);
    // A type that is null or not a number counts as 0, hence not a service: "9" and "09" answer
    // false, an empty type answers true.
    return (ok ? tipo : 0) != 9;
}

bool ProdutoTemMovimentos(int idIdentificador)
{
    struct Tabela
    {
        const char *tabela;
        const char *campo;
    };
    static const Tabela tabelas[] = {
        {"TB_NFC_ITEM", "ID_IDENTIFICADOR"}, {"TB_NFV_ITEM", "ID_IDENTIFICADOR"},
        {"TB_CUPOM_ITEM", "ID_IDENTIF"},     {"TB_PED_VENDA_ITEM", "ID_IDENTIFICADOR"},
        {"TB_OS_ITEM", "ID_IDENTIFICADOR"},  {"TB_PREVENDA_ITEM", "ID_IDENTIF"},
    };
    const QString valor = QString::number(idIdentificador);
    // The item tables name the identifier column differently, so each is paired with its own. The
    // search ends at the first table with a hit, and the later ones are then not read.
    for (const Tabela &t : tabelas) {
        const QString tabela = QString::fromLatin1(t.tabela);
        if (TemLancamentos(tabela, tabela, QString::fromLatin1(t.campo), valor, false))
            return true;
    }
    return false;
}

QString UrlConsultaCadastroUF(const QString &uf)
{
    // The text becomes a settings key only after it is found in the list of states: "SP" reads the
    // key SP, while "XX" reads NACIONAL.
    const QString chave = uf.isEmpty()                        ? QStringLiteral("CNPJ")
                          : EstadosBrasileiros().contains(uf) ? uf
                                                              : QStringLiteral("NACIONAL");
    return LeConfiguracaoInstalacao(QStringLiteral("CONSULTA_CADASTRO"), chave);
}

} // namespace tavil::shared
