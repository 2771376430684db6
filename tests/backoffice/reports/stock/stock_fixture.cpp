#include "stock_fixture.h"

#include <QString>

#include "platform/db/query.h"
#include "support/test_database.h"

namespace tavil::testes::estoque {

namespace {

void exec(platform::db::Connection &c, const QString &sql)
{
    platform::db::Query q(c, sql);
    q.execute();
}

void produto(platform::db::Connection &c, int id, const QString &descricao, double qtd, double custo,
             double medio, double venda, const QString &cst, int tipo)
{
    const int estoque = id - 1000;
    platform::db::Query e(c, QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, PRC_CUSTO, "
                                            "PRC_VENDA, ID_TIPOITEM, STATUS) values (:E, :D, 'UN', :C, :V, :T, 'A')"));
    e.param(QStringLiteral("E")).setInteger(estoque);
    e.param(QStringLiteral("D")).setString(descricao);
    e.param(QStringLiteral("C")).setDouble(custo);
    e.param(QStringLiteral("V")).setDouble(venda);
    e.param(QStringLiteral("T")).setInteger(tipo);
    e.execute();
    exec(c, QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, %2)")
                .arg(id)
                .arg(estoque));
    platform::db::Query p(c, QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_NCM, CST, "
                                            "PRC_MEDIO, COD_BARRA, REFERENCIA) values (:I, :Q, :N, :S, :M, :B, :R)"));
    p.param(QStringLiteral("I")).setInteger(id);
    p.param(QStringLiteral("Q")).setDouble(qtd);
    p.param(QStringLiteral("N")).setString(QStringLiteral("610910%1").arg(id % 100, 2, 10, QLatin1Char('0')));
    p.param(QStringLiteral("S")).setString(cst);
    p.param(QStringLiteral("M")).setDouble(medio);
    p.param(QStringLiteral("B")).setString(QStringLiteral("789%1").arg(id));
    p.param(QStringLiteral("R")).setString(QStringLiteral("REF-%1").arg(id));
    p.execute();
}

} // namespace

void CarregaEstoque(platform::db::Connection &c)
{
    test::TestDatabase::instance().emptyTables({"TB_INVENTARIO", "TB_EST_QTD_HISTORICO", "TB_NFC_ITEM", "TB_NFCOMPRA",
                                                "TB_NFV_ITEM", "TB_NFVENDA", "TB_EST_PRODUTO_LOCAIS", "TB_EST_PRODUTO", "TB_EST_IDENTIFICADOR",
                                                "TB_ESTOQUE", "TB_EMITENTE"});
    exec(c, QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, NOME, NOME_FANTA, CNPJ, INSC_ESTAD) values (1, "
                           "'Loja Modelo Ltda', 'Loja Modelo', '12.345.678/0001-95', '123456789')"));
    static const char *const csts[] = {"000", "020", "060"};
    for (int i = 1; i <= 60; ++i)
        produto(c, 1000 + i, QStringLiteral("PRODUTO %1").arg(i, 2, 10, QLatin1Char('0')), i, 10 + i, 5 + i, 20 + i,
                QLatin1String(csts[i % 3]), i % 2 ? 0 : 4);
    produto(c, 1061, QStringLiteral("PRODUTO ZERADO A"), 0, 5, 5, 9, QStringLiteral("000"), 0);
    produto(c, 1062, QStringLiteral("PRODUTO ZERADO B"), 0, 5, 5, 9, QStringLiteral("000"), 0);
    produto(c, 1063, QStringLiteral("PRODUTO NEGATIVO A"), -3, 5, 5, 9, QStringLiteral("000"), 0);
    produto(c, 1064, QStringLiteral("PRODUTO NEGATIVO B"), -1.5, 5, 5, 9, QStringLiteral("000"), 0);
    produto(c, 1065, QStringLiteral("PRESTAÇÃO DE SERVIÇO MUNICIPAL"), 10, 5, 5, 9, QStringLiteral("000"), 9);
}

} // namespace tavil::testes::estoque
