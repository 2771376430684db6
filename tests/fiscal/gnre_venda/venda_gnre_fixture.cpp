#include "venda_gnre_fixture.h"

#include <stdexcept>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"

namespace tavil::testes::gnre_venda {

using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

void executa(Connection &c, const QString &sql, const QVariantList &valores = {})
{
    Transaction t(c);
    Query q(c, sql, &t);
    const QStringList nomes = q.paramNames();
    for (int i = 0; i < valores.size() && i < nomes.size(); ++i) {
        const QVariant &v = valores.at(i);
        if (v.typeId() == QMetaType::Int)
            q.param(nomes.at(i)).setInteger(v.toInt());
        else if (v.typeId() == QMetaType::Double)
            q.param(nomes.at(i)).setCurrency(platform::Currency::fromDouble(v.toDouble()));
        else
            q.param(nomes.at(i)).setString(v.toString());
    }
    q.execute();
    t.commit();
}

struct CidadeUF
{
    const char *uf;
    int id;
    const char *nome;
};

const CidadeUF kCidades[] = {
    {"SP", 3550308, "SAO PAULO"}, {"DF", 5300108, "BRASILIA"},     {"SC", 4205407, "FLORIANOPOLIS"},
    {"PE", 2611606, "RECIFE"},    {"MS", 5002704, "CAMPO GRANDE"}, {"AC", 1200401, "RIO BRANCO"},
    {"MT", 5103403, "CUIABA"},    {"RS", 4314902, "PORTO ALEGRE"}, {"MG", 3106200, "BELO HORIZONTE"},
};

} // namespace

void PreparaVendaGNRE(test::TestDatabase &tdb, const QString &uf, const QString &ambiente, bool comCNPJ,
                      bool semPartilha)
{
    Connection &c = tdb.connection();
    tavil::shared::ConexaoPrincipal = &c;
    tdb.emptyTables({"TB_NFV_ITEM_ICMS_PARTILHA", "TB_NFE", "TB_NFV_ITEM", "TB_NFVENDA", "TB_CLI_END_CMPL",
                     "TB_CLI_PF", "TB_CLI_PJ", "TB_CLIENTE", "TB_EMITENTE", "TB_CIDADE_SIS", "TB_PARAMETRO"});
    int idCidade = 0;
    for (const CidadeUF &cid : kCidades) {
        executa(
            c,
            QStringLiteral("insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (:ID, :NOME, :UF)"),
            {cid.id, QLatin1String(cid.nome), QLatin1String(cid.uf)});
        if (uf == QLatin1String(cid.uf))
            idCidade = cid.id;
    }
    if (idCidade == 0)
        throw std::runtime_error("state without a fixture city");
    executa(
        c,
        QStringLiteral(
            "insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME, NOME_FANTA, INSC_ESTAD, END_TIPO, END_LOGRAD, "
            "END_NUMERO, END_BAIRRO, END_CEP, ID_CIDADE, DDD_COMER, FONE_COMER, SIMPLES) values (1, "
            "'11.222.333/0001-81', 'EMPRESA DE TESTE LTDA', 'TESTE', '110.042.490.114', 'AVENIDA', "
            "'PAULISTA', '1000', 'BELA VISTA', '01310-100', 3550308, '11', '3333-4444', 'N')"));
    executa(c,
            QStringLiteral(
                "insert into TB_CLIENTE (ID_CLIENTE, NOME, END_TIPO, END_LOGRAD, END_NUMERO, ID_CIDADE) "
                "values (1, 'MARIA CONSUMIDORA', 'RUA', 'DAS FLORES', '12', :ID_CIDADE)"),
            {idCidade});
    executa(c, QStringLiteral("insert into TB_CLI_PF (ID_CLIENTE, CPF) values (1, '529.982.247-25')"));
    if (comCNPJ)
        executa(c,
                QStringLiteral("insert into TB_CLI_PJ (ID_CLIENTE, CNPJ) values (1, '11.444.777/0001-61')"));
    executa(c, QStringLiteral(
                   "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, CFOP, ID_CLIENTE) "
                   "values (100, 123, '1', '55', '6108', 1)"));
    executa(c, QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFE, ID_NFVENDA) values (1, :CHAVE, 100)"),
            {kChave});
    for (int item = 1; item <= 2; ++item)
        executa(c,
                QStringLiteral(
                    "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, QTD_ITEM, CFOP) values (:ID, 100, 1, "
                    "'6108')"),
                {item});
    if (!semPartilha) {
        executa(c,
                QStringLiteral("insert into TB_NFV_ITEM_ICMS_PARTILHA (ID_NFVITEM, VLR_ICMS_DEST, VLR_FCP, "
                               "VLR_ICMS_REMET) values (1, :DEST, :FCP, 0)"),
                {50.25, 12.10});
        executa(c,
                QStringLiteral("insert into TB_NFV_ITEM_ICMS_PARTILHA (ID_NFVITEM, VLR_ICMS_DEST, VLR_FCP, "
                               "VLR_ICMS_REMET) values (2, :DEST, :FCP, 0)"),
                {30.0, 8.0});
    }
    if (shared::GravaParametro(c, QStringLiteral("NFE-AMBIENTE"), ambiente, {}, 0, true))
        throw std::runtime_error("parameter not written");
}

void EntregaDaVendaGNRE(test::TestDatabase &tdb, const QString &uf, bool usada)
{
    Connection &c = tdb.connection();
    int idCidade = 0;
    for (const CidadeUF &cid : kCidades)
        if (uf == QLatin1String(cid.uf))
            idCidade = cid.id;
    if (idCidade == 0)
        throw std::runtime_error("state without a fixture city");
    executa(c,
            QStringLiteral("insert into TB_CLI_END_CMPL (ID_CLI_END_CMPL, ID_CLIENTE, END_CEP, END_TIPO, "
                           "END_NUMERO, END_LOGRAD, END_BAIRRO, ID_CIDADE, ID_TIPOEND) values (7, 1, "
                           "'30130-000', 'AVENIDA', '1500', 'AFONSO PENA', 'CENTRO', :ID_CIDADE, 2)"),
            {idCidade});
    executa(c,
            QStringLiteral("update TB_NFVENDA set ENDERECO_ENTREGA = :USADA, ID_END_CMPL = 7 where "
                           "ID_NFVENDA = 100"),
            {usada ? QStringLiteral("S") : QStringLiteral("N")});
}

QByteArray Executa(const QString &programa, const QStringList &argumentos, int *rc)
{
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(60000);
    if (rc)
        *rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

void GarantaGui()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char nome[] = "test_fiscal_gnre_venda";
    static char *argv[] = {nome, nullptr};
    new QGuiApplication(argc, argv);
}

} // namespace tavil::testes::gnre_venda
